#pragma once
// The main window under test: a fresh window per test, scripted dialogs, and
// HOME and the XDG folders pointed at a temporary folder so that nothing of
// the real home is read or written.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "field_widgets.h"
#include "file_association.h"
#include "frm_main_form.h"
#include "scripted_dialogs.h"
#include "test_helpers.h"

// Points HOME and XDG_* at one temporary folder for the whole run.
inline void UseTemporaryHome()
{
    static QTemporaryDir home;
    static bool done = false;
    if (done)
        return;
    done = true;
    const QByteArray path = QFile::encodeName(home.path());
    qputenv("HOME", path);
    qputenv("XDG_CONFIG_HOME", path + "/.config");
    qputenv("XDG_DATA_HOME", path + "/.local/share");
    qputenv("XDG_CACHE_HOME", path + "/.cache");
    qputenv("XDG_RUNTIME_DIR", path + "/runtime");
    qputenv("XDG_CONFIG_DIRS", path + "/etc-xdg");
    qputenv("XDG_DATA_DIRS", path + "/usr-share");
    QDir().mkpath(home.path() + QStringLiteral("/runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                         | QFileDevice::ExeOwner);
}

// Before main, so that not even the application object sees the real home.
inline const bool TemporaryHomeReady = (UseTemporaryHome(), true);

class MainFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        UseTemporaryHome();
        // The test program is already the registered opener of bhd files in
        // the temporary home, so the start-up check has nothing to say.
        static const bool registered = (RegisterFileType(BhdExtension, BhdContentType, BhdFileTypeName,
                                                         BhdTypeDescription(), QCoreApplication::applicationFilePath()),
                                        true);
        (void)registered;
    }

    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        Form = std::make_unique<TFrmMainForm>();
    }

    void TearDown() override
    {
        // Closing must not ask anything the test did not script.
        Form->SetModified(false);
        Form.reset();
    }

    QString PathOf(const QString &name) const { return Folder.filePath(name); }

    TEditField *Edit(const QString &name) const
    {
        return dynamic_cast<TEditField *>(Form->Document().FindDataComponent(name));
    }
    TPickListField *Pick(const QString &name) const
    {
        return dynamic_cast<TPickListField *>(Form->Document().FindDataComponent(name));
    }

    // Runs the menu item `name` as the user would.
    void Trigger(const char *name) { Form->Action(QString::fromLatin1(name))->trigger(); }

    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir Folder;
    TScriptedDialogs Dialogs;
    std::unique_ptr<TFrmMainForm> Form;
};
