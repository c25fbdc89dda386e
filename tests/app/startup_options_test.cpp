// The start-up steps that read the options and check the bhd association,
// in the temporary home of the fixture.

#include "app_fixture.h"
#include "app_options.h"

namespace {

// Sets up the options file path before the base SetUp builds the window that reads it.
class StartupOptionsTest : public MainFormTest {
protected:
    void SetUp() override
    {
        // The folder is made before the window is built, so the options can be written there.
        UserOptions = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/Tevra/Stratavel2.conf");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(UserOptions).absolutePath()));
        MainFormTest::SetUp();
    }

    void TearDown() override
    {
        // The base fixture is torn down first. The options file and the global ApplicationOptions
        // are then reset, so that the next test starts from the defaults.
        MainFormTest::TearDown();
        QFile::remove(UserOptions);
        ApplicationOptions = TApplicationOptions();
        // Back to the test program as the registered opener.
        RegisterFileType(BhdExtension, BhdContentType, BhdFileTypeName, BhdTypeDescription(),
                         QCoreApplication::applicationFilePath());
    }

    QString UserOptions;
};

} // namespace

TEST_F(StartupOptionsTest, UnreadableOptionsGiveTheirMessageAndTheWindowStillBuilds)
{
    // The quoted "1" is not the dword form the program writes, so reading the options fails.
    WriteFile(UserOptions, "\"CheckFileOpener\"=\"1\"\n");
    // Drops the messages from the fixture's own window.
    Dialogs.Messages.clear();
    TFrmMainForm window;
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Dialogs.Messages[0].Text,
              QStringLiteral("Error while reading initialization values from Windows Registry. Using default values"));
    // The window still builds all nine pages with the default options.
    EXPECT_EQ(window.Pages().size(), 9);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Stratavel  - "));
}

TEST_F(StartupOptionsTest, AnotherCopyAsOpenerIsAskedAboutWhileTheWindowBuilds)
{
    // With another path as the registered opener, building the window asks about it.
    RegisterFileType(BhdExtension, BhdContentType, BhdFileTypeName, BhdTypeDescription(),
                     QStringLiteral("/elsewhere/stratavel"));
    Dialogs.Messages.clear();
    Dialogs.Answers.enqueue(TAnswer::No);
    // The cleared box turns CheckFileOpener off, and that is written to the options file as
    // dword:00000000.
    Dialogs.CheckBoxStates.enqueue(false);
    TFrmMainForm window;
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_TRUE(Dialogs.Messages[0].Text.contains(QStringLiteral("different version of Stratavel")));
    EXPECT_FALSE(ApplicationOptions.CheckFileOpener);
    EXPECT_TRUE(ReadFile(UserOptions).contains("\"CheckFileOpener\"=dword:00000000"));

    // The box cleared: the next start asks nothing.
    TFrmMainForm next;
    // Still one message: the second window asked nothing.
    EXPECT_EQ(Dialogs.Messages.size(), 1);
}
