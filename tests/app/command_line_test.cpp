// The program's command line, parsed and as the built program answers it.

#include <QCoreApplication>
#include <QProcess>

#include "command_line.h"
#include "test_helpers.h"

namespace {

// Code stays -1 when the program does not finish in time, and becomes -2 when it ends abnormally,
// so neither can be mistaken for an exit code the program chose.
struct TRun {
    int Code = -1;
    QString Out;
    QString Err;
};

// The built program, which sits beside this test executable.
TRun Stratavel(const QStringList &args, const QByteArray &platform = "offscreen")
{
    // Runs the program with the given arguments and the chosen platform plugin, and collects its
    // exit code and both output streams.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/stratavel"), args);
    TRun r;
    // After 60 seconds the child is killed so it cannot outlive the test, and the run is returned
    // with Code still -1.
    if (!p.waitForFinished(60000)) {
        p.kill();
        ADD_FAILURE() << "stratavel did not finish";
        return r;
    }
    r.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    // Both streams are read only after the process has ended and are decoded with the local 8-bit
    // codec.
    r.Out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.Err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

QString Version()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(STRATAVEL_VERSION_MAJOR)
        .arg(STRATAVEL_VERSION_MINOR)
        .arg(STRATAVEL_VERSION_RELEASE)
        .arg(STRATAVEL_VERSION_BUILD);
}

} // namespace

TEST(CommandLine, DocumentsOptionsAndTheirEnd)
{
    using A = TCommandLine::TAction;
    // Each case pairs arguments with the action and the document list the parser must give.
    const struct {
        QStringList Args;
        A Action;
        QStringList Documents;
    } cases[] = {
        {{}, A::Run, {}},
        {{QStringLiteral("a.bhd")}, A::Run, {QStringLiteral("a.bhd")}},
        {{QStringLiteral("a.bhd"), QStringLiteral("b.bhd")}, A::Run, {QStringLiteral("a.bhd"), QStringLiteral("b.bhd")}},
        // A file whose name looks like an option.
        {{QStringLiteral("--"), QStringLiteral("--help")}, A::Run, {QStringLiteral("--help")}},
        {{QStringLiteral("-h")}, A::Help, {}},
        {{QStringLiteral("a.bhd"), QStringLiteral("--version")}, A::Version, {QStringLiteral("a.bhd")}},
        {{QStringLiteral("--open"), QStringLiteral("a.bhd")}, A::Error, {}},
        // Qt's own options, before the application object takes them out.
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse"), QStringLiteral("a.bhd")},
         A::Run,
         {QStringLiteral("a.bhd")}},
    };
    for (const auto &c : cases) {
        // The program name is put first, because the parser takes the whole argument list with the
        // program name at its head.
        const TCommandLine parsed = ParseCommandLine(QStringList{QStringLiteral("stratavel")} + c.Args);
        EXPECT_EQ(parsed.Action, c.Action) << c.Args.join(QLatin1Char(' ')).toStdString();
        // Documents are compared only for cases that parse; an error case makes no claim about
        // them.
        if (c.Action != A::Error) {
            EXPECT_EQ(parsed.Documents, c.Documents) << c.Args.join(QLatin1Char(' ')).toStdString();
        }
    }
}

TEST(CommandLine, TheProgramAnswersHelpVersionAndWrongOptions)
{
    // Help, version and wrong usage need no display at all.
    const TRun help = Stratavel({QStringLiteral("--help")}, "xcb");
    EXPECT_EQ(help.Code, 0) << help.Err.toStdString();
    EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: "))) << help.Out.toStdString();
    EXPECT_TRUE(help.Out.contains(QStringLiteral("[FILE.bhd]")));
    EXPECT_TRUE(help.Out.contains(QStringLiteral("--version")));

    const TRun version = Stratavel({QStringLiteral("--version")}, "xcb");
    EXPECT_EQ(version.Code, 0) << version.Err.toStdString();
    // The whole output is compared, including the single trailing newline.
    EXPECT_EQ(version.Out, QStringLiteral("Stratavel ") + Version() + QLatin1Char('\n'));

    // Not a file to open: an error on standard error and no window.
    const TRun wrong = Stratavel({QStringLiteral("--frobnicate"), QStringLiteral("a.bhd")}, "xcb");
    // Wrong usage exits with 2, unlike help and version, which exit with 0. The message names the
    // option without its dashes.
    EXPECT_EQ(wrong.Code, 2);
    EXPECT_TRUE(wrong.Out.isEmpty());
    EXPECT_EQ(wrong.Err, QStringLiteral("stratavel: Unknown option 'frobnicate'.\nTry 'stratavel --help'.\n"));
}
