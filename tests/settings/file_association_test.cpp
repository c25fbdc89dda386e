/*
 * Tests how the program registers its data file type with a desktop that follows the shared MIME
 * database and desktop entry conventions, all inside a temporary home. Each test writes
 * system-wide files under usr-share, runs CheckFileAssociation or RegisterFileType, and then
 * inspects the files written under data and config and the questions asked through
 * TCheckBoxDialogs. Start stands for a later program start: it reads the options afresh before the
 * check, so one test can follow a user's answer over several starts. Dialogs.Messages is never
 * cleared between starts, so the sizes the tests expect add up across the whole test.
 */
#include <QCoreApplication>
#include <QStandardPaths>

#include "errors.h"
#include "file_association.h"
#include "settings_fixture.h"

namespace {

// Also records the check box as each question offered it.
class TCheckBoxDialogs : public TScriptedDialogs {
public:
    // The caption of each check-box question, in the order asked; one entry per call to
    // MessageWithCheckBox.
    QStringList Captions;
    // Whether the box was ticked when it was offered, taken before the base class sees the flag.
    QList<bool> InitialStates;

    // Records the caption and the offered state, then hands the call to the scripted base, which
    // gives the answer. Recording first keeps the state as the code under test offered it, even
    // when the call leaves checked changed.
    TAnswer MessageWithCheckBox(const QString &text, TMessageIcon icon, TMessageButtons buttons,
                                const QString &caption, bool &checked) override
    {
        Captions << caption;
        InitialStates << checked;
        return TScriptedDialogs::MessageWithCheckBox(text, icon, buttons, caption, checked);
    }
};

// Each test gets a temporary home, and a PATH that holds no desktop tools.
class FileAssociationTest : public TemporaryHomeTest {
protected:
    void SetUp() override
    {
        TemporaryHomeTest::SetUp();
        // The desktop tools are left out unless a test asks for them: the
        // registration must stand without them.
        SavedPath = qgetenv("PATH");
        // PATH names a folder under the temporary home, so tools such as update-mime-database are
        // not found unless a test sets PATH itself.
        qputenv("PATH", QFile::encodeName(Path(QStringLiteral("no-tools"))));
    }
    void TearDown() override
    {
        // PATH is restored even for tests that changed it themselves, such as the installed-entry
        // and cache-refresh tests.
        qputenv("PATH", SavedPath);
        TemporaryHomeTest::TearDown();
    }

    QString Program() const { return Path(QStringLiteral("opt/stratavel/bin/stratavel")); }

    // The next start: the options read afresh, then the check.
    void Start(const QString &program)
    {
        // Defaults first, then the settings file. A choice made by the previous check only
        // survives into the next start if it was written to the per-user settings, and several
        // tests depend on exactly that.
        ApplicationOptions = TApplicationOptions();
        ApplicationOptions.ReadSettings();
        CheckFileAssociation(program);
    }

    // *.bhd known machine-wide as another program's type.
    void InstallOtherOpener()
    {
        // globs2 lines take the form weight:type:pattern. The comment line must be passed over
        // when *.bhd is looked up.
        Write(QStringLiteral("usr-share/mime/globs2"), "# comment\n50:application/x-other-bhd:*.bhd\n");
        Write(QStringLiteral("usr-share/applications/other.desktop"),
              "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\nMimeType=application/x-other-bhd;\n");
    }

    QByteArray SavedPath;
    TCheckBoxDialogs Dialogs;
};

} // namespace

TEST_F(FileAssociationTest, AnUnknownTypeIsRegisteredWithANoticeAndNoQuestion)
{
    // Nothing in the fresh temporary home knows the extension yet.
    EXPECT_FALSE(IsExtensionRegistered(BhdExtension));
    ApplicationOptions.CheckExtension = false; // the notice turns both checks back on
    CheckFileAssociation(Program());
    // Registering a type nobody claims shows one information notice and no question.
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Dialogs.Messages[0].Text, RegisteredNotice());
    EXPECT_EQ(Dialogs.Messages[0].Icon, TMessageIcon::Information);
    EXPECT_TRUE(ApplicationOptions.CheckExtension);
    EXPECT_TRUE(ApplicationOptions.CheckFileOpener);

    const QString package = QString::fromUtf8(Read(QStringLiteral("data/mime/packages/Stratavel.bhd.xml")));
    EXPECT_TRUE(package.contains(QStringLiteral("<mime-type type=\"text/vnd.nimbrel.Stratavel\">")));
    EXPECT_TRUE(package.contains(QStringLiteral("<glob pattern=\"*.bhd\"")));
    EXPECT_TRUE(package.contains(QStringLiteral("<comment>Stratavel data file</comment>")));
    const QString entry = QString::fromUtf8(Read(QStringLiteral("data/applications/Stratavel.bhd.desktop")));
    EXPECT_TRUE(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=") + Program() + QStringLiteral(" %f\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=text/vnd.nimbrel.Stratavel;\n")));
    // No icon file near this program: the theme's name.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=" STRATAVEL_APP_ID "\n"))) << entry.toStdString();
    // A new mimeapps.list holds only the Default Applications group, pointing our type at our own
    // entry.
    EXPECT_EQ(Read(QStringLiteral("config/mimeapps.list")),
              QByteArray("[Default Applications]\ntext/vnd.nimbrel.Stratavel=Stratavel.bhd.desktop;\n"));

    EXPECT_TRUE(IsExtensionRegistered(BhdExtension));
    EXPECT_EQ(GetExtensionFileType(BhdExtension), BhdFileTypeName);
    EXPECT_EQ(GetFileTypeOpenCommand(BhdFileTypeName), Program() + QStringLiteral(" %f"));

    // With the registration in place, a second start shows nothing, so the count stays at 1.
    Start(Program());
    EXPECT_EQ(Dialogs.Messages.size(), 1) << "the next start finds nothing to do";
}

TEST_F(FileAssociationTest, AnotherOpenerIsTakenOverOnlyWhenTheUserSaysSo)
{
    InstallOtherOpener();
    EXPECT_TRUE(IsExtensionRegistered(BhdExtension));
    EXPECT_EQ(GetExtensionFileType(BhdExtension), QStringLiteral("other"));

    // No, and do not ask again: nothing is written but the switch.
    Dialogs.Answers.enqueue(TAnswer::No);
    Dialogs.CheckBoxStates.enqueue(false);
    Start(Program());
    // Another program's type leads to a single yes/no question that carries the check box.
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Dialogs.Messages[0].Text, TakeoverQuestion());
    EXPECT_EQ(Dialogs.Messages[0].Icon, TMessageIcon::Question);
    EXPECT_EQ(Dialogs.Messages[0].Buttons, TMessageButtons::YesNo);
    EXPECT_EQ(Dialogs.Captions, QStringList{CheckBoxCaption()});
    // The box starts ticked.
    EXPECT_EQ(Dialogs.InitialStates, QList<bool>{true});
    EXPECT_FALSE(ApplicationOptions.CheckExtension);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("data/mime/packages/Stratavel.bhd.xml"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("config/mimeapps.list"))));
    // Unticking the box is saved as a dword 0 in the per-user settings. No MIME package and no
    // mimeapps.list are written on No.
    EXPECT_TRUE(Read(QStringLiteral("config/Tevra/Stratavel2.conf")).contains("\"CheckExtension\"=dword:00000000"));

    // Start reads that 0 back, so no question is asked at all.
    Start(Program());
    EXPECT_EQ(Dialogs.Messages.size(), 1) << "no question at later starts, not even about another copy";

    // The box ticked again by hand: Yes takes the type over for good.
    Write(QStringLiteral("config/Tevra/Stratavel2.conf"), "\"CheckExtension\"=dword:00000001\n");
    Dialogs.Answers.enqueue(TAnswer::Yes);
    // The settings now hold 1 again, so the takeover question comes back; Yes makes our file type
    // the one found for *.bhd.
    Start(Program());
    ASSERT_EQ(Dialogs.Messages.size(), 2);
    EXPECT_EQ(Dialogs.Messages[1].Text, TakeoverQuestion());
    EXPECT_TRUE(ApplicationOptions.CheckExtension);
    EXPECT_EQ(GetExtensionFileType(BhdExtension), BhdFileTypeName);
    // The takeover writes only the user's files; the system-wide globs2 keeps the other program's
    // type.
    EXPECT_TRUE(Read(QStringLiteral("usr-share/mime/globs2")).contains("x-other-bhd")) << "the other program's files stay";

    Start(Program());
    EXPECT_EQ(Dialogs.Messages.size(), 2);
}

TEST_F(FileAssociationTest, AnOpenCommandOfAnotherCopyIsRepairedOnYes)
{
    const QString old = Path(QStringLiteral("old place/Stratavel"));
    // Registers with a program path under a folder whose name has a space.
    RegisterFileType(BhdExtension, BhdContentType, BhdFileTypeName, BhdTypeDescription(), old);
    EXPECT_EQ(GetFileTypeOpenCommand(BhdFileTypeName), OpenCommandOf(old));

    // Only the letter case differs: still another program file.
    Dialogs.Answers.enqueue(TAnswer::No);
    // The registered command and the started path differ only in letter case. That still counts as
    // another copy, so the repair question is asked.
    Start(Path(QStringLiteral("old place/stratavel")));
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Dialogs.Messages[0].Text, RepairQuestion());
    EXPECT_TRUE(ApplicationOptions.CheckFileOpener) << "the box was left ticked";
    EXPECT_EQ(GetFileTypeOpenCommand(BhdFileTypeName), OpenCommandOf(old));

    Dialogs.Answers.enqueue(TAnswer::Yes);
    Start(Program());
    ASSERT_EQ(Dialogs.Messages.size(), 2);
    EXPECT_EQ(Dialogs.Messages[1].Text, RepairQuestion());
    EXPECT_EQ(GetFileTypeOpenCommand(BhdFileTypeName), Program() + QStringLiteral(" %f"));
    // The repair replaces the default line rather than adding a second one.
    EXPECT_EQ(Read(QStringLiteral("config/mimeapps.list")).count("Stratavel.bhd.desktop"), 1);
    // The command now matches Program(), so there is nothing to repair and no further question.
    Start(Program());
    EXPECT_EQ(Dialogs.Messages.size(), 2);

    // No with the box cleared: the old command stays and nobody asks again.
    Dialogs.Answers.enqueue(TAnswer::No);
    Dialogs.CheckBoxStates.enqueue(false);
    // Starting the old copy finds the command pointing at Program(), so the question is asked
    // again. No with the box cleared sets CheckFileOpener off, and since Start rereads the
    // options, the second start asks nothing.
    Start(old);
    EXPECT_EQ(Dialogs.Messages.size(), 3);
    Start(old);
    EXPECT_EQ(Dialogs.Messages.size(), 3);
    EXPECT_FALSE(ApplicationOptions.CheckFileOpener);
}

// What a package installs: the type and an entry of its own name in the
// system's folders, Exec naming the program as found on the PATH.
TEST_F(FileAssociationTest, AnInstalledEntryThatStartsThisProgramCountsAsOurs)
{
    // An owner-executable script, so the file counts as a program both on PATH and through a link.
    const auto program = [this](const QString &relative) {
        Write(relative, "#!/bin/sh\n");
        QFile(Path(relative)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return Path(relative);
    };
    const QString installed = program(QStringLiteral("usr/bin/stratavel"));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("usr/local/bin"))));
    // A symbolic link to the installed program, to check that starting through a link resolves to
    // the same program.
    ASSERT_TRUE(QFile::link(installed, Path(QStringLiteral("usr/local/bin/stratavel"))));
    Write(QStringLiteral("usr-share/mime/globs2"), "50:text/vnd.nimbrel.Stratavel:*.bhd\n");
    Write(QStringLiteral("usr-share/applications/" STRATAVEL_APP_ID ".desktop"),
          "[Desktop Entry]\nType=Application\nName=Stratavel\nExec=stratavel %f\nIcon=" STRATAVEL_APP_ID
          "\nMimeType=text/vnd.nimbrel.Stratavel;\n");
    // Only usr/bin is on PATH, so the entry's bare "stratavel" resolves to the installed script.
    qputenv("PATH", QFile::encodeName(Path(QStringLiteral("usr/bin"))));

    // Started as installed, from the PATH's folder or through a link to it:
    // no notice, no question, nothing written for the user.
    for (const QString &started : {installed, Path(QStringLiteral("usr/local/bin/stratavel"))}) {
        Start(started);
        EXPECT_TRUE(Dialogs.Messages.isEmpty()) << started.toStdString();
    }
    // Nothing is written under data or config when the system entry already starts this program.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("data/mime"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("data/applications"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("config/mimeapps.list"))));

    // The same entry under another name is ours too, as long as it starts this program.
    Write(QStringLiteral("usr-share/applications/" STRATAVEL_APP_ID ".desktop"),
          "[Desktop Entry]\nType=Application\nName=Stratavel\nHidden=true\n");
    // The entry of the application id is now Hidden. This entry has a different name, a quoted
    // absolute Exec and %F, yet it still counts as ours.
    Write(QStringLiteral("usr-share/applications/borehole-editor.desktop"),
          QStringLiteral("[Desktop Entry]\nType=Application\nName=Stratavel\nExec=\"%1\" %F\n"
                         "MimeType=text/vnd.nimbrel.Stratavel;\n")
              .arg(installed)
              .toUtf8());
    Start(installed);
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
    // Puts the first entry back and removes the second one, so the build-tree case starts from the
    // plain installation.
    Write(QStringLiteral("usr-share/applications/" STRATAVEL_APP_ID ".desktop"),
          "[Desktop Entry]\nType=Application\nName=Stratavel\nExec=stratavel %f\nIcon=" STRATAVEL_APP_ID
          "\nMimeType=text/vnd.nimbrel.Stratavel;\n");
    QFile::remove(Path(QStringLiteral("usr-share/applications/borehole-editor.desktop")));

    // A copy in a build tree is another copy: the repair question, and on
    // Yes the user's own entry, with the icon found beside that copy.
    const QString built = program(QStringLiteral("build/bin/stratavel"));
    // An icon beside the copy, under bin/icons, where the registration looks for one.
    Write(QStringLiteral("build/bin/icons/" STRATAVEL_APP_ID ".svg"), "<svg/>");
    Dialogs.Answers.enqueue(TAnswer::Yes);
    Start(built);
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Dialogs.Messages[0].Text, RepairQuestion());
    EXPECT_EQ(GetExtensionFileType(BhdExtension), BhdFileTypeName);
    // The user's entry names the icon file by its absolute path instead of the theme name.
    EXPECT_TRUE(Read(QStringLiteral("data/applications/Stratavel.bhd.desktop"))
                    .contains("\nIcon=" + QFile::encodeName(Path(QStringLiteral("build/bin/icons/" STRATAVEL_APP_ID ".svg"))) + "\n"));
    // The repair is done, so the build copy is not asked again.
    Start(built);
    EXPECT_EQ(Dialogs.Messages.size(), 1);
}

TEST_F(FileAssociationTest, ExecQuotesOnlyPathsThatNeedItAndReadsBackTheSame)
{
    // The Exec rules. A plain path stays unquoted. A space forces quotes. Inside quotes, $ and
    // backslash get a backslash each: /opt/a$b\c becomes "/opt/a\$b\\c". A % is doubled and needs
    // no quotes.
    const struct {
        const char *Path;
        const char *Exec;
    } cases[] = {
        {"/usr/bin/stratavel", "/usr/bin/stratavel %f"},
        {"/opt/My Apps/stratavel", "\"/opt/My Apps/stratavel\" %f"},
        {"/opt/a$b\\c/stratavel", "\"/opt/a\\$b\\\\c/stratavel\" %f"},
        {"/opt/100%/stratavel", "/opt/100%%/stratavel %f"},
    };
    for (const auto &c : cases) {
        const QString path = QString::fromUtf8(c.Path);
        EXPECT_EQ(OpenCommandOf(path), QString::fromUtf8(c.Exec)) << c.Path;
        RegisterFileType(BhdExtension, BhdContentType, BhdFileTypeName, BhdTypeDescription(), path);
        // Reading the command back undoes the file's escaping and gives exactly what OpenCommandOf
        // built.
        EXPECT_EQ(GetFileTypeOpenCommand(BhdFileTypeName), OpenCommandOf(path)) << c.Path;
    }
    // The file holds the key-file escapes on top of the quoting.
    EXPECT_TRUE(Read(QStringLiteral("data/applications/Stratavel.bhd.desktop")).contains("\nExec=/opt/100%%/stratavel %f\n"));
    // The loop left the % case in the file, so case 2 is registered again. In the key file each
    // backslash of "/opt/a\$b\\c" is doubled once more, which gives \\$ and \\\\.
    RegisterFileType(BhdExtension, BhdContentType, BhdFileTypeName, BhdTypeDescription(), QString::fromUtf8(cases[2].Path));
    EXPECT_TRUE(Read(QStringLiteral("data/applications/Stratavel.bhd.desktop"))
                    .contains("\nExec=\"/opt/a\\\\$b\\\\\\\\c/stratavel\" %f\n"));
}

TEST_F(FileAssociationTest, TheUsersOtherDefaultsStayInMimeappsList)
{
    // Our type's line is matched without regard to case (TEXT/...) and rewritten in lower case in
    // its place. The other groups and their order stay as they were.
    Write(QStringLiteral("config/mimeapps.list"),
          "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
          "image/png=viewer.desktop;\nTEXT/vnd.nimbrel.Stratavel=old.desktop;\n\n[Removed Associations]\n"
          "text/html=browser.desktop;\n");
    RegisterFileType(BhdExtension, BhdContentType, BhdFileTypeName, BhdTypeDescription(), Program());
    EXPECT_EQ(Read(QStringLiteral("config/mimeapps.list")),
              QByteArray("[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
                         "image/png=viewer.desktop;\ntext/vnd.nimbrel.Stratavel=Stratavel.bhd.desktop;\n\n"
                         "[Removed Associations]\ntext/html=browser.desktop;\n"));

    // When there is no Default Applications group, one is added after a blank line.
    Write(QStringLiteral("config/mimeapps.list"), "[Added Associations]\ntext/plain=gedit.desktop;\n");
    RegisterFileType(BhdExtension, BhdContentType, BhdFileTypeName, BhdTypeDescription(), Program());
    EXPECT_EQ(Read(QStringLiteral("config/mimeapps.list")),
              QByteArray("[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
                         "text/vnd.nimbrel.Stratavel=Stratavel.bhd.desktop;\n"));
}

TEST_F(FileAssociationTest, TheDesktopToolsRefreshTheirCachesWhereInstalled)
{
    // The real PATH, so the desktop tools can be found; the test is skipped when
    // update-mime-database is missing.
    qputenv("PATH", SavedPath);
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    RegisterFileType(BhdExtension, BhdContentType, BhdFileTypeName, BhdTypeDescription(), Program());
    // The compiled database knows the type, so the package was valid.
    EXPECT_TRUE(Read(QStringLiteral("data/mime/globs2")).contains(":text/vnd.nimbrel.Stratavel:*.bhd"))
        << Read(QStringLiteral("data/mime/globs2")).toStdString();
    if (!QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty()) {
        // update-desktop-database is optional. Its cache is checked only when the tool exists.
        EXPECT_TRUE(Read(QStringLiteral("data/applications/mimeinfo.cache")).contains("Stratavel.bhd.desktop"));
    }
    EXPECT_EQ(GetExtensionFileType(BhdExtension), BhdFileTypeName);
}

TEST_F(FileAssociationTest, AFileThatCannotBeWrittenEndsTheCheckWithItsName)
{
    // A plain file named data blocks the data folder from being created, so writing the MIME
    // package fails.
    Write(QStringLiteral("data"), "a file where the data folder should be");
    const QString package = Path(QStringLiteral("data/mime/packages/Stratavel.bhd.xml"));
    // The check ends with an error that names the MIME package, and no dialog is shown.
    EXPECT_EQ(MessageOf<EError>([&] { CheckFileAssociation(Program()); }),
              QStringLiteral("Failed to set data for '%1'").arg(package));
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

TEST_F(FileAssociationTest, MimeappsListKeepsEveryByteOfTheUsersLinesAndOneDefaultWins)
{
    const struct {
        const char *Name;
        QByteArray Before;
        QByteArray After;
    } cases[] = {
        // The desktop merges a repeated group, the later line winning: ours must be the only one.
        {"repeated group",
         "[Default Applications]\nimage/png=viewer.desktop;\ntext/vnd.nimbrel.Stratavel=old.desktop;\n\n"
         "[Added Associations]\ntext/plain=gedit.desktop;\n\n"
         "[Default Applications]\ntext/vnd.nimbrel.Stratavel=other.desktop;\ntext/html=browser.desktop;\n",
         "[Default Applications]\nimage/png=viewer.desktop;\ntext/vnd.nimbrel.Stratavel=Stratavel.bhd.desktop;\n\n"
         "[Added Associations]\ntext/plain=gedit.desktop;\n\n"
         "[Default Applications]\ntext/html=browser.desktop;\n"},
        // Bytes that are no UTF-8, CRLF line ends and no final line end.
        {"foreign bytes and CRLF",
         QByteArray("# caf\xe9 \xff\r\n[Default Applications]\r\nimage/png=viewer.desktop;"),
         QByteArray("# caf\xe9 \xff\r\n[Default Applications]\r\nimage/png=viewer.desktop;\r\n"
                    "text/vnd.nimbrel.Stratavel=Stratavel.bhd.desktop;\r\n")},
    };
    // Each case starts from its own Before bytes, and the whole file is compared byte for byte.
    for (const auto &c : cases) {
        Write(QStringLiteral("config/mimeapps.list"), c.Before);
        RegisterFileType(BhdExtension, BhdContentType, BhdFileTypeName, BhdTypeDescription(), Program());
        EXPECT_EQ(Read(QStringLiteral("config/mimeapps.list")), c.After) << c.Name;
    }

    // Read the way the desktop reads it: in a repeated group the later default wins.
    Write(QStringLiteral("usr-share/applications/other.desktop"),
          "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\nMimeType=text/vnd.nimbrel.Stratavel;\n");
    // Two Default Applications groups each give a default; GetExtensionFileType follows the later
    // one, other.desktop.
    Write(QStringLiteral("config/mimeapps.list"),
          "[Default Applications]\ntext/vnd.nimbrel.Stratavel=Stratavel.bhd.desktop;\n"
          "[Default Applications]\ntext/vnd.nimbrel.Stratavel=other.desktop;\n");
    EXPECT_EQ(GetExtensionFileType(BhdExtension), QStringLiteral("other"));
}
