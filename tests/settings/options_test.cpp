/*
 * Tests the per-key settings files and the two option classes built on them, each inside a fresh
 * temporary home from TemporaryHomeTest. TSettingsKey opens one key for writing in the per-user
 * config folder, or read-only under the User or Machine root. The option classes read the
 * machine-wide key first and the per-user key over it, and they write only per-user. Each file
 * holds plain text lines of "name"=value, with strings quoted and integers as dword hex. The tests
 * check both the exact bytes on disk and what reads back, and they compare error messages word for
 * word through MessageOf.
 */
#include "errors.h"
#include "gen_app_options.h"
#include "genutils.h"
#include "settings_fixture.h"
#include "settings_store.h"
#include "xdg_dirs.h"

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using SettingsStoreTest = TemporaryHomeTest;

TEST_F(SettingsStoreTest, ValuesKeepTheirTypeAndAWrongTypeIsRefusedByName)
{
    {
        auto key = TSettingsKey::OpenForWriting(QStringLiteral("Software/Tevra/Test"));
        ASSERT_TRUE(key.has_value());
        key->WriteString(QStringLiteral("Name"), QStringLiteral("Μαρία \"Α\"\\Β\nδεύτερη γραμμή"));
        key->WriteInteger(QStringLiteral("Count"), -7);
        // Names match without regard to case, so this write replaces Count. The file keeps the
        // first spelling and ends with the value 12, as the next checks show.
        key->WriteInteger(QStringLiteral("count"), 12); // one name whatever its case
    }
    // One human-readable file per key, below the per-user config folder.
    const QString text = QString::fromUtf8(Read(QStringLiteral("config/Tevra/Test.conf")));
    // Integers are written as dword: with eight lowercase hex digits, so 12 becomes 0000000c.
    // Strings are quoted, with the quote, backslash and newline escaped, and Greek text is kept as
    // UTF-8.
    EXPECT_TRUE(text.contains(QStringLiteral("\"Count\"=dword:0000000c\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"Name\"=\"Μαρία \\\"Α\\\"\\\\Β\\nδεύτερη γραμμή\"\n")));

    // Appends a hex value, a comment line and a dword that is not hex. The reads below therefore
    // meet lines the key cannot read as a string or an integer.
    Write(QStringLiteral("config/Tevra/Test.conf"),
          Read(QStringLiteral("config/Tevra/Test.conf")) + "\"Blob\"=hex:01,02\n; a comment\n\"Broken\"=dword:xyz\n");
    const auto key = TSettingsKey::OpenReadOnly(TSettingsRoot::User, QStringLiteral("Software/Tevra/Test"));
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ReadString(QStringLiteral("Name")), QStringLiteral("Μαρία \"Α\"\\Β\nδεύτερη γραμμή"));
    // Lookup ignores case too, so COUNT finds Count.
    EXPECT_EQ(key->ReadInteger(QStringLiteral("COUNT")), 12);
    // A missing name reads as an empty string, but reading it as an integer is an error, as the
    // table below shows.
    EXPECT_EQ(key->ReadString(QStringLiteral("Missing")), QString());
    // Names come back in file order with the comment skipped. Values of types that cannot be read
    // are still listed.
    EXPECT_EQ(key->ValueNames(), (QStringList{QStringLiteral("Name"), QStringLiteral("Count"), QStringLiteral("Blob"),
                                              QStringLiteral("Broken")}));

    // Each row reads one value as the wrong type. The message names the value whatever the cause:
    // a wrong type, a missing name, a hex value or a malformed dword.
    const struct {
        std::function<void()> Read;
        const char *Message;
    } wrong[] = {
        {[&] { key->ReadString(QStringLiteral("Count")); }, "Invalid data type for 'Count'"},
        {[&] { key->ReadInteger(QStringLiteral("Name")); }, "Invalid data type for 'Name'"},
        {[&] { key->ReadInteger(QStringLiteral("Missing")); }, "Invalid data type for 'Missing'"},
        {[&] { key->ReadString(QStringLiteral("Blob")); }, "Invalid data type for 'Blob'"},
        {[&] { key->ReadInteger(QStringLiteral("Broken")); }, "Invalid data type for 'Broken'"},
    };
    for (const auto &c : wrong)
        EXPECT_EQ(MessageOf<EError>(c.Read), QString::fromUtf8(c.Message));
}

TEST_F(SettingsStoreTest, KeysMapToFilesAndTheMachineRootIsReadOnly)
{
    // The first segment is dropped, and a slash or backslash separates segments. Empty segments
    // vanish, and the last segment becomes the file name below the root. A path with nothing after
    // the first segment, an empty path, or one containing .. maps to an empty name.
    const struct {
        const char *Path;
        const char *File;
    } cases[] = {
        {"Software/Tevra/General", "/r/Tevra/General.conf"},
        {"Software\\Tevra\\Stratavel2", "/r/Tevra/Stratavel2.conf"},
        {"/Software//Tevra/", "/r/Tevra.conf"},
        {"Software", ""},
        {"", ""},
        {"Software/../../etc/passwd", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SettingsKeyFile(QStringLiteral("/r"), QString::fromUtf8(c.Path)), QString::fromUtf8(c.File)) << c.Path;

    // The first machine-wide folder that holds the key gives it.
    Write(QStringLiteral("etc-xdg/Tevra/General.conf"), "\"LastLogonUser\"=\"second\"\n");
    auto key = TSettingsKey::OpenReadOnly(TSettingsRoot::Machine, QStringLiteral("Software/Tevra/General"));
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ReadString(QStringLiteral("LastLogonUser")), QStringLiteral("second"));
    // The fixture lists etc-xdg-first ahead of etc-xdg, so reopening the key now picks this file
    // over the one written earlier.
    Write(QStringLiteral("etc-xdg-first/Tevra/General.conf"), "\"LastLogonUser\"=\"first\"\n");
    key = TSettingsKey::OpenReadOnly(TSettingsRoot::Machine, QStringLiteral("Software/Tevra/General"));
    EXPECT_EQ(key->ReadString(QStringLiteral("LastLogonUser")), QStringLiteral("first"));
    // No per-user file exists, so opening the User root gives no key at all rather than an empty
    // one.
    EXPECT_FALSE(TSettingsKey::OpenReadOnly(TSettingsRoot::User, QStringLiteral("Software/Tevra/General")).has_value());

    // A key under the Machine root is read-only, and any write through it throws.
    EXPECT_EQ(MessageOf<EError>([&] { key->WriteString(QStringLiteral("LastLogonUser"), QStringLiteral("x")); }),
              QStringLiteral("Failed to set data for 'LastLogonUser'"));
    // Neither the file nor the value the key already loaded changes after the refused write.
    EXPECT_EQ(Read(QStringLiteral("etc-xdg-first/Tevra/General.conf")), QByteArray("\"LastLogonUser\"=\"first\"\n"));
    EXPECT_EQ(key->ReadString(QStringLiteral("LastLogonUser")), QStringLiteral("first")) << "a failed write changes nothing";
}

using SharedOptionsTest = TemporaryHomeTest;

// With no files at all, ReadSettings keeps the constructor's values, such as port 5432 and
// encoding 1.
TEST_F(SharedOptionsTest, AnEmptyStoreLeavesTheDefaults)
{
    TGenApplicationOptions options;
    options.ReadSettings();
    EXPECT_EQ(options.LastLogonServer, QStringLiteral("localhost"));
    EXPECT_EQ(options.LastLogonPort, 5432);
    EXPECT_EQ(options.DatabaseEncoding, 1);
    EXPECT_EQ(options.LocalCoordinateSystem, 0);
    EXPECT_FALSE(options.AutoConnect);
    EXPECT_TRUE(options.LastLogonUser.isEmpty());
    EXPECT_TRUE(options.LastLogonService.isEmpty());
    EXPECT_TRUE(options.LastLogonPassword.isEmpty());
}

TEST_F(SharedOptionsTest, PerUserValuesOverrideMachineWideOnesAndWritingGoesPerUser)
{
    // Shared options store every value as a quoted string, numbers and booleans included. TRUE is
    // accepted in any case.
    Write(QStringLiteral("etc-xdg/Tevra/General.conf"),
          "\"LastLogonUser\"=\"machine\"\n\"LastLogonServer\"=\"db.example\"\n\"LocalCoordinateSystem\"=\"300\"\n"
          "\"AutoConnect\"=\"TRUE\"\n\"DatabaseEncoding\"=\"3\"\n");
    // The per-user file sets only two names. Each of them overrides its machine-wide value, and
    // every other value still comes from the machine file.
    Write(QStringLiteral("config/Tevra/General.conf"), "\"LastLogonUser\"=\"νίκος\"\n\"DatabaseEncoding\"=\"258\"\n");
    TGenApplicationOptions options;
    options.ReadSettings();
    EXPECT_EQ(options.LastLogonUser, QStringLiteral("νίκος"));
    EXPECT_EQ(options.LastLogonServer, QStringLiteral("db.example"));
    EXPECT_EQ(options.LocalCoordinateSystem, 44) << "300 kept modulo 256";
    // 258 stored per user gives 2, just as 300 gives 44: both values are kept modulo 256.
    EXPECT_EQ(options.DatabaseEncoding, 2);
    EXPECT_TRUE(options.AutoConnect);

    options.LastLogonPassword = QStringLiteral("μυστικό pass");
    options.LastLogonPort = 6543;
    // Writes every value to the per-user file only. Booleans are written as True, and the password
    // is scrambled to hex with LogonPasswordKey, so its plain text never appears.
    options.WriteSettings();
    const QString stored = QString::fromUtf8(Read(QStringLiteral("config/Tevra/General.conf")));
    EXPECT_TRUE(stored.contains(QStringLiteral("\"AutoConnect\"=\"True\"")));
    EXPECT_TRUE(stored.contains(QStringLiteral("\"LastLogonPort\"=\"6543\"")));
    EXPECT_TRUE(stored.contains(QStringLiteral("\"LocalCoordinateSystem\"=\"44\"")));
    EXPECT_TRUE(stored.contains(QStringLiteral("\"LastLogonPassword\"=\"")
                                + ScrambleToHex(options.LastLogonPassword, LogonPasswordKey) + QLatin1Char('"')));
    EXPECT_FALSE(stored.contains(QStringLiteral("μυστικό")));
    EXPECT_TRUE(Read(QStringLiteral("etc-xdg/Tevra/General.conf")).contains("machine")) << "machine-wide untouched";

    // A fresh object turns the scrambled password back into its plain text.
    TGenApplicationOptions again;
    again.ReadSettings();
    EXPECT_EQ(again.LastLogonPassword, QStringLiteral("μυστικό pass"));
    EXPECT_EQ(again.LastLogonPort, 6543);
}

TEST_F(SharedOptionsTest, AValueThatDoesNotReadEndsTheReadThere)
{
    // A per-user port of abc: the values before it are read, the later ones
    // keep their machine-wide contents.
    Write(QStringLiteral("etc-xdg/Tevra/General.conf"), "\"LocalCoordinateSystem\"=\"5\"\n\"AutoConnect\"=\"true\"\n");
    Write(QStringLiteral("config/Tevra/General.conf"),
          "\"LastLogonServer\"=\"user-server\"\n\"LastLogonPort\"=\"abc\"\n\"LocalCoordinateSystem\"=\"7\"\n"
          "\"AutoConnect\"=\"false\"\n");
    TGenApplicationOptions options;
    EXPECT_EQ(MessageOf<EConvertError>([&] { options.ReadSettings(); }),
              QStringLiteral("'abc' is not a valid integer value"));
    // The server comes before the port in the read order, so it takes its per-user value. The port
    // keeps its default 5432 because the machine file has none. The coordinate system 5 and
    // AutoConnect true stay from the machine file.
    EXPECT_EQ(options.LastLogonServer, QStringLiteral("user-server"));
    EXPECT_EQ(options.LastLogonPort, 5432);
    EXPECT_EQ(options.LocalCoordinateSystem, 5);
    EXPECT_TRUE(options.AutoConnect);

    // A per-user yes: every other value has been read, AutoConnect coming last.
    Write(QStringLiteral("config/Tevra/General.conf"), "\"AutoConnect\"=\"yes\"\n\"DatabaseEncoding\"=\"0\"\n");
    TGenApplicationOptions yes;
    // "yes" is not accepted as a boolean. DatabaseEncoding is read before AutoConnect, so its
    // per-user 0 is already in place when the read fails.
    EXPECT_EQ(MessageOf<EConvertError>([&] { yes.ReadSettings(); }),
              QStringLiteral("yes: This string cannot be converted to a boolean value."));
    EXPECT_EQ(yes.DatabaseEncoding, 0);
    EXPECT_TRUE(yes.AutoConnect) << "the machine-wide value stays";

    // A failure among the machine-wide values: the per-user ones are never read.
    Write(QStringLiteral("etc-xdg/Tevra/General.conf"), "\"LastLogonUser\"=dword:00000001\n");
    Write(QStringLiteral("config/Tevra/General.conf"), "\"LastLogonService\"=\"user\"\n");
    TGenApplicationOptions machine;
    // A dword where a string is expected fails while the machine file is being read, so the
    // per-user file is never opened.
    EXPECT_EQ(MessageOf<EError>([&] { machine.ReadSettings(); }), QStringLiteral("Invalid data type for 'LastLogonUser'"));
    EXPECT_TRUE(machine.LastLogonService.isEmpty());
}

using ProgramOptionsTest = TemporaryHomeTest;

TEST_F(ProgramOptionsTest, SwitchesReadAsNonZeroIntegersPerUserLast)
{
    // Each case gives the machine and per-user contents, null meaning no file, and the expected
    // switches. An absent switch defaults to true, and any non-zero dword, 7 or ffffffff, reads as
    // true. A per-user value overrides the machine one.
    const struct {
        const char *Machine;
        const char *User;
        bool Extension, Opener;
    } cases[] = {
        {nullptr, nullptr, true, true},
        {"\"CheckExtension\"=dword:00000000\n", "\"CheckExtension\"=dword:00000001\n", true, true},
        {"\"CheckExtension\"=dword:00000000\n\"CheckFileOpener\"=dword:00000000\n", "\"CheckFileOpener\"=dword:00000007\n",
         false, true},
        {nullptr, "\"CheckExtension\"=dword:ffffffff\n\"CheckFileOpener\"=dword:00000000\n", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Machine ? c.Machine : "-") + " / " + (c.User ? c.User : "-"));
        // Both files are removed first so that a case never sees the files of the case before it.
        QFile::remove(Path(QStringLiteral("etc-xdg/Tevra/Stratavel2.conf")));
        QFile::remove(Path(QStringLiteral("config/Tevra/Stratavel2.conf")));
        if (c.Machine)
            Write(QStringLiteral("etc-xdg/Tevra/Stratavel2.conf"), c.Machine);
        if (c.User)
            Write(QStringLiteral("config/Tevra/Stratavel2.conf"), c.User);
        TApplicationOptions options;
        options.ReadSettings();
        EXPECT_EQ(options.CheckExtension, c.Extension);
        EXPECT_EQ(options.CheckFileOpener, c.Opener);
    }
}

TEST_F(ProgramOptionsTest, WritingStoresOneOrZeroAndTheSharedPartFirst)
{
    // The 7 reads as true and is written back as 1 on its own line. CheckExtension, absent from
    // the file, is appended.
    Write(QStringLiteral("config/Tevra/Stratavel2.conf"), "\"CheckFileOpener\"=dword:00000007\n");
    TApplicationOptions options;
    options.ReadSettings();
    options.CheckExtension = false;
    options.WriteSettings();
    EXPECT_EQ(Read(QStringLiteral("config/Tevra/Stratavel2.conf")),
              QByteArray("\"CheckFileOpener\"=dword:00000001\n\"CheckExtension\"=dword:00000000\n"))
        << "the file's own line is changed in place, a new value added at the end";
    // WriteSettings also writes the shared options, here with their default port.
    EXPECT_TRUE(Read(QStringLiteral("config/Tevra/General.conf")).contains("\"LastLogonPort\"=\"5432\""));

    // A per-user config folder that cannot be made is a programming error of
    // the shared part, which writes first.
    Write(QStringLiteral("blocked"), "a file, not a folder");
    // XDG_CONFIG_HOME now names a plain file, so no folder can be made below it. The full write
    // fails in the shared part's assertion, while writing the program part alone fails in its own
    // assertion.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path(QStringLiteral("blocked"))));
    EXPECT_EQ(MessageOf<EAssertionFailed>([&] { options.WriteSettings(); }), QStringLiteral("Assertion failure (genopts)"));
    EXPECT_EQ(MessageOf<EAssertionFailed>([&] { options.WriteCheckExtension(); }),
              QStringLiteral("Assertion failure (AppOpts)"));
}

TEST_F(ProgramOptionsTest, AFailureInTheSharedPartOrAWrongTypeStopsTheRead)
{
    Write(QStringLiteral("config/Tevra/General.conf"), "\"LastLogonPort\"=\"x\"\n");
    Write(QStringLiteral("config/Tevra/Stratavel2.conf"), "\"CheckExtension\"=dword:00000000\n");
    TApplicationOptions options;
    // The shared part's bad port throws first, so the program file is never read.
    EXPECT_THROW(options.ReadSettings(), EConvertError);
    EXPECT_TRUE(options.CheckExtension) << "never looked at";

    QFile::remove(Path(QStringLiteral("config/Tevra/General.conf")));
    // CheckExtension stored as a string is the wrong type. It is read before CheckFileOpener,
    // which therefore keeps its default true despite the 0 in the file.
    Write(QStringLiteral("config/Tevra/Stratavel2.conf"), "\"CheckExtension\"=\"0\"\n\"CheckFileOpener\"=dword:00000000\n");
    TApplicationOptions typed;
    EXPECT_EQ(MessageOf<EError>([&] { typed.ReadSettings(); }), QStringLiteral("Invalid data type for 'CheckExtension'"));
    EXPECT_TRUE(typed.CheckFileOpener);
}

// Each table is indexed by the stored number. Coordinate systems run from 0 to 19, and 20 throws
// EListError.
TEST(SharedOptionTables, NamesStandInTheirStoredOrder)
{
    EXPECT_STREQ(DatabaseEncodingNames[1], "Greek ISO encoding (ISO-8859-7)");
    EXPECT_STREQ(DatabaseEncodingIds[3], "ISO_8859_5");
    EXPECT_EQ(CoordinateSystemName(0), QStringLiteral("Greek Reference System 1987"));
    EXPECT_EQ(CoordinateSystemName(1), QStringLiteral("WGS84 UTM Zone 29"));
    EXPECT_EQ(CoordinateSystemName(9), QStringLiteral("WGS84 UTM Zone 37"));
    EXPECT_EQ(CoordinateSystemName(12), QStringLiteral("ED50 Greece Zone 5"));
    EXPECT_EQ(CoordinateSystemName(13), QStringLiteral("ED50 Mean Europe Zone 0"));
    EXPECT_EQ(CoordinateSystemName(19), QStringLiteral("ED50 Mean Europe Zone 6"));
    EXPECT_THROW(CoordinateSystemName(20), EListError);
    EXPECT_STREQ(EntityTypeNames[5], "boreholes");
    EXPECT_STREQ(EntityTypeNames[EntityTypeCount - 1], "industries");
}

TEST_F(SettingsStoreTest, AHomeThatIsEmptyOrRelativeFallsBackToTheAccountsHome)
{
    // Never the current folder, never the file system's root.
    const QString accountHome = QDir::cleanPath(QFile::decodeName(getpwuid(geteuid())->pw_dir));
    ASSERT_TRUE(QDir::isAbsolutePath(accountHome));
    // Both variables are unset so that the two folders must be derived from the home.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    // An empty, relative or dot HOME is ignored, and so is an unset one below.
    for (const char *home : {"", "relative/home", "."}) {
        qputenv("HOME", home);
        EXPECT_EQ(XdgConfigHome(), accountHome + QStringLiteral("/.config")) << home;
        EXPECT_EQ(XdgDataHome(), accountHome + QStringLiteral("/.local/share")) << home;
    }
    qunsetenv("HOME");
    EXPECT_EQ(XdgConfigHome(), accountHome + QStringLiteral("/.config"));
}

TEST_F(SettingsStoreTest, AWriteKeepsTheLinesTheStoreDoesNotOwn)
{
    // The file holds a # comment, a blank line, a ; note, a hex value the store cannot read, and
    // two names that differ only in case.
    const QByteArray handWritten = "# set by the administrator\n"
                                   "\"Name\"=\"Μαρία\"\n"
                                   "\n"
                                   "\"Count\"=dword:00000001\n"
                                   "; keep this note\n"
                                   "\"Blob\"=hex:01,02\n"
                                   "\"count\"=dword:00000002\n";
    Write(QStringLiteral("config/Tevra/Test.conf"), handWritten);
    auto key = TSettingsKey::OpenForWriting(QStringLiteral("Software/Tevra/Test"));
    ASSERT_TRUE(key.has_value());
    // COUNT updates the first case-insensitive match in place and keeps its spelling Count, and
    // the later count line is dropped. Added, a new name, goes at the end, and every other line
    // stays byte for byte.
    key->WriteInteger(QStringLiteral("COUNT"), 12);
    key->WriteString(QStringLiteral("Added"), QStringLiteral("νέο"));
    EXPECT_EQ(QString::fromUtf8(Read(QStringLiteral("config/Tevra/Test.conf"))),
              QStringLiteral("# set by the administrator\n"
                             "\"Name\"=\"Μαρία\"\n"
                             "\n"
                             "\"Count\"=dword:0000000c\n"
                             "; keep this note\n"
                             "\"Blob\"=hex:01,02\n"
                             "\"Added\"=\"νέο\"\n"));
    const auto back = TSettingsKey::OpenReadOnly(TSettingsRoot::User, QStringLiteral("Software/Tevra/Test"));
    EXPECT_EQ(back->ReadInteger(QStringLiteral("Count")), 12);
    EXPECT_EQ(back->ReadString(QStringLiteral("Name")), QStringLiteral("Μαρία"));
}

// Found by fuzzing: bytes that are not UTF-8 would come back as U+FFFD, and
// a line ending in two CRs lost one at every write.
TEST_F(SettingsStoreTest, AFileThatIsNotUtf8IsLeftAsItIsAndLineEndsSettle)
{
    const QByteArray latin = "; Jos\xE9\n\"Count\"=dword:00000003\n";
    Write(QStringLiteral("config/Tevra/Test.conf"), latin);
    auto key = TSettingsKey::OpenForWriting(QStringLiteral("Software/Tevra/Test"));
    ASSERT_TRUE(key.has_value());
    // The write throws and leaves the file's bytes exactly as they were.
    try {
        key->WriteInteger(QStringLiteral("Count"), 4);
        ADD_FAILURE() << "written over a file that is not UTF-8";
    } catch (const EError &e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("Line 1 is not UTF-8 text. It is left as it is.")))
            << e.message().toStdString();
    }
    EXPECT_EQ(Read(QStringLiteral("config/Tevra/Test.conf")), latin);

    // Both CR CR LF and CR LF settle to LF on the first write. Writing the same value again gives
    // the same bytes.
    Write(QStringLiteral("config/Tevra/Test.conf"), "; note\r\r\n\"Count\"=dword:00000003\r\n");
    key = TSettingsKey::OpenForWriting(QStringLiteral("Software/Tevra/Test"));
    key->WriteInteger(QStringLiteral("Count"), 4);
    const QByteArray once = Read(QStringLiteral("config/Tevra/Test.conf"));
    EXPECT_EQ(once, "; note\n\"Count\"=dword:00000004\n");
    key->WriteInteger(QStringLiteral("Count"), 4);
    EXPECT_EQ(Read(QStringLiteral("config/Tevra/Test.conf")), once);
}

// Root reads every file, so the unreadable file is tried by an unprivileged
// child process when the tests run as root.
TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsSaidAndNeverOverwritten)
{
    const QByteArray original = "; mine\n\"Count\"=dword:00000003\n";
    Write(QStringLiteral("config/Tevra/Test.conf"), original);
    const QString file = Path(QStringLiteral("config/Tevra/Test.conf"));
    // A key still opens for writing; only reading the file fails. That failure shows both in
    // ValueExists and inside WriteInteger, whose message wraps the read error.
    const auto attempt = [] {
        // 0: refused as it should be; other values name the check that failed.
        auto key = TSettingsKey::OpenForWriting(QStringLiteral("Software/Tevra/Test"));
        if (!key)
            return 1;
        try {
            key->ValueExists(QStringLiteral("Count"));
            return 2;
        } catch (const EError &e) {
            if (!e.message().startsWith(QStringLiteral("Cannot read settings file")))
                return 3;
        }
        try {
            key->WriteInteger(QStringLiteral("Count"), 4);
            return 4;
        } catch (const EError &e) {
            if (!e.message().startsWith(QStringLiteral("Failed to set data for 'Count'. Cannot read settings file")))
                return 5;
        }
        return 0;
    };
    // Only the owner's write bit is left, so an owner who is not root cannot read the file.
    QFile::setPermissions(file, QFileDevice::WriteOwner);
    int result = -1;
    if (::geteuid() == 0) {
        // The child needs to reach the file and the folder it lives in.
        for (QString dir = QFileInfo(file).absolutePath(); dir.startsWith(Home.path()); dir = QFileInfo(dir).absolutePath())
            QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
        // The file is given to the uid and gid the child switches to, so the child owns it but
        // cannot read it.
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group is dropped before the user, because setgid needs the privilege that setuid
            // gives up. Exit code 9 marks a failed switch.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(9);
            ::_exit(attempt());
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // -2 marks a child that did not exit normally; any other value is the attempt's own code.
        result = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    } else {
        result = attempt();
    }
    EXPECT_EQ(result, 0);
    // Read access is restored so that the fixture can confirm the bytes are still the original
    // ones.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Read(QStringLiteral("config/Tevra/Test.conf")), original);
}
