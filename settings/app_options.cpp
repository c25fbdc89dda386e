/*
 * Reads and writes the two association-check switches under ProgramSettingsKey, after the shared
 * options handle their own. Writing the whole set or a single switch opens the key for writing,
 * and throws EAssertionFailed when it cannot be opened. ApplicationOptions is the one instance of
 * these settings.
 */
#include "app_options.h"

#include "errors.h"
#include "settings_store.h"

const QString ProgramSettingsKey = QStringLiteral("Software/Tevra/Stratavel2");

TApplicationOptions ApplicationOptions;

void TApplicationOptions::ReadSettings()
{
    TGenApplicationOptions::ReadSettings();
    // The user root is read after the machine root, so a user value overrides a machine-wide one;
    // a switch missing from both keeps its current value.
    for (const TSettingsRoot root : {TSettingsRoot::Machine, TSettingsRoot::User}) {
        const auto key = TSettingsKey::OpenReadOnly(root, ProgramSettingsKey);
        if (!key)
            continue;
        if (key->ValueExists(QStringLiteral("CheckExtension")))
            CheckExtension = key->ReadInteger(QStringLiteral("CheckExtension")) != 0;
        if (key->ValueExists(QStringLiteral("CheckFileOpener")))
            CheckFileOpener = key->ReadInteger(QStringLiteral("CheckFileOpener")) != 0;
    }
}

void TApplicationOptions::WriteSettings()
{
    TGenApplicationOptions::WriteSettings();
    auto key = TSettingsKey::OpenForWriting(ProgramSettingsKey);
    if (!key)
        throw EAssertionFailed(QStringLiteral("AppOpts"));
    key->WriteInteger(QStringLiteral("CheckExtension"), CheckExtension ? 1 : 0);
    key->WriteInteger(QStringLiteral("CheckFileOpener"), CheckFileOpener ? 1 : 0);
}

// Writes only the named switch and leaves the other one and the shared options untouched.
void TApplicationOptions::WriteFlag(const QString &name, bool value)
{
    auto key = TSettingsKey::OpenForWriting(ProgramSettingsKey);
    if (!key)
        throw EAssertionFailed(QStringLiteral("AppOpts"));
    key->WriteInteger(name, value ? 1 : 0);
}

void TApplicationOptions::WriteCheckExtension() const { WriteFlag(QStringLiteral("CheckExtension"), CheckExtension); }

void TApplicationOptions::WriteCheckFileOpener() const { WriteFlag(QStringLiteral("CheckFileOpener"), CheckFileOpener); }
