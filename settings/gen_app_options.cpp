/*
 * Holds the option tables shared with the other desktop programs (the database encodings, the
 * entity types, the coordinate system names) and loads and stores TGenApplicationOptions through
 * TSettingsKey. ReadSettings visits the machine-wide key and then the per-user key, and any value
 * found in the second overwrites the first, so the per-user copy decides. WriteSettings puts every
 * field into the per-user key only. Every value is stored as text: numbers in decimal, AutoConnect
 * through BoolToText, and the password through ScrambleToHex with LogonPasswordKey.
 */
#include "gen_app_options.h"

#include "errors.h"
#include "genutils.h"
#include "settings_store.h"

const QString GeneralSettingsKey = QStringLiteral("Software/Tevra/General");

const char *const DatabaseEncodingNames[DatabaseEncodingCount] = {
    "Default encoding defined by the locale",
    "Greek ISO encoding (ISO-8859-7)",
    "Latin ISO encoding (ISO-8859-1)",
    "Cyrillic ISO encoding (ISO-8859-5)",
};

// Kept in the same order as DatabaseEncodingNames, so one DatabaseEncoding index picks both the
// shown name and the identifier.
const char *const DatabaseEncodingIds[DatabaseEncodingCount] = {"UTF-8", "ISO_8859_7", "ISO_8859_1", "ISO_8859_5"};

const char *const EntityTypeNames[EntityTypeCount] = {
    "dams",   "pumps_generators", "stations",   "water_treatment_plants", "reservoirs",
    "boreholes", "springs",       "aqueducts",  "river_segments",         "basins",
    "irrig_areas", "cities",      "wastewater_treatment_plants", "industries",
};

// Index 3 gives "WGS84 UTM Zone 31" (3 + 28) and index 15 gives "ED50 Mean Europe Zone 2". Any
// index outside 0..19, negative ones included, raises EListError.
QString CoordinateSystemName(int index)
{
    if (index == 0)
        return QStringLiteral("Greek Reference System 1987");
    if (index >= 1 && index <= 9)
        return QStringLiteral("WGS84 UTM Zone %1").arg(index + 28);
    if (index == 10)
        return QStringLiteral("ED50 Cyprus Zone 6");
    if (index == 11)
        return QStringLiteral("ED50 Greece Zone 4");
    if (index == 12)
        return QStringLiteral("ED50 Greece Zone 5");
    if (index >= 13 && index <= 19)
        return QStringLiteral("ED50 Mean Europe Zone %1").arg(index - 13);
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

int32_t DecimalTextToInt(const QString &text)
{
    bool ok = false;
    // Base 10 only. Text out of the int range, such as "3000000000", also leaves ok false and
    // raises.
    const int32_t value = text.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

// The other fields take their defaults from the in-class initializers. These defaults stay in
// place when neither key holds a value.
TGenApplicationOptions::TGenApplicationOptions() : LastLogonServer(QStringLiteral("localhost")) {}

void TGenApplicationOptions::ReadSettings()
{
    // Machine first, then User: a value present in both is assigned twice, and the per-user one
    // remains.
    for (const TSettingsRoot root : {TSettingsRoot::Machine, TSettingsRoot::User}) {
        const auto key = TSettingsKey::OpenReadOnly(root, GeneralSettingsKey);
        // A root without the key file is skipped. This is not an error.
        if (!key)
            continue;
        // Only values present in the key are assigned, so absent ones keep the default or the
        // machine-wide value. An exception from ReadString (non-text value, unreadable file) or
        // from DecimalTextToInt leaves the whole ReadSettings and keeps what was assigned before
        // it.
        auto text = [&key](const char *name, auto &&assign) {
            const QString valueName = QString::fromLatin1(name);
            if (key->ValueExists(valueName))
                assign(key->ReadString(valueName));
        };
        text("LastLogonUser", [this](const QString &v) { LastLogonUser = v; });
        text("LastLogonService", [this](const QString &v) { LastLogonService = v; });
        text("LastLogonServer", [this](const QString &v) { LastLogonServer = v; });
        text("LastLogonPassword", [this](const QString &v) { LastLogonPassword = UnscrambleFromHex(v, LogonPasswordKey); });
        text("LastLogonPort", [this](const QString &v) { LastLogonPort = DecimalTextToInt(v); });
        // Kept modulo 256, as the stored byte was.
        text("LocalCoordinateSystem", [this](const QString &v) { LocalCoordinateSystem = uint8_t(DecimalTextToInt(v)); });
        text("DatabaseEncoding", [this](const QString &v) { DatabaseEncoding = uint8_t(DecimalTextToInt(v)); });
        text("AutoConnect", [this](const QString &v) { AutoConnect = TextToBool(v); });
    }
}

void TGenApplicationOptions::WriteSettings()
{
    auto key = TSettingsKey::OpenForWriting(GeneralSettingsKey);
    // OpenForWriting yields nothing when the per-user folder cannot be made or the key path is
    // taken by something other than a file.
    if (!key)
        throw EAssertionFailed(QStringLiteral("genopts"));
    // Each WriteString saves the file at once. A failure on a later value throws with the earlier
    // values already on disk.
    key->WriteString(QStringLiteral("LastLogonUser"), LastLogonUser);
    key->WriteString(QStringLiteral("LastLogonService"), LastLogonService);
    key->WriteString(QStringLiteral("LastLogonServer"), LastLogonServer);
    key->WriteString(QStringLiteral("LastLogonPassword"), ScrambleToHex(LastLogonPassword, LogonPasswordKey));
    // Written in decimal so that DecimalTextToInt reads it back.
    key->WriteString(QStringLiteral("LastLogonPort"), QString::number(LastLogonPort));
    key->WriteString(QStringLiteral("AutoConnect"), BoolToText(AutoConnect));
    key->WriteString(QStringLiteral("LocalCoordinateSystem"), QString::number(LocalCoordinateSystem));
    key->WriteString(QStringLiteral("DatabaseEncoding"), QString::number(DatabaseEncoding));
}
