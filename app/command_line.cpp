#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

constexpr int ExitUsage = 2;

const char *const HelpAndVersionOptions[] = {"-h", "--help", "-?", "--help-all", "-v", "--version"};

} // namespace

TCommandLine ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stratavel: the records of one borehole (a water well or a spring) at a time."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE.bhd"), QStringLiteral("The borehole document to open."),
                                 QStringLiteral("[FILE.bhd]"));

    TCommandLine result;
    if (!parser.parse(arguments)) {
        result.Action = TCommandLine::TAction::Error;
        result.Text = QStringLiteral("stratavel: %1\nTry 'stratavel --help'.\n").arg(parser.errorText());
        return result;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.Action = TCommandLine::TAction::Help;
        result.Text = parser.helpText();
    } else if (parser.isSet(version)) {
        result.Action = TCommandLine::TAction::Version;
        result.Text = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
                      + QLatin1Char('\n');
    }
    result.Documents = parser.positionalArguments();
    return result;
}

bool AsksForHelpOrVersion(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        for (const char *option : HelpAndVersionOptions)
            if (std::strcmp(argv[i], option) == 0)
                return true;
    }
    return false;
}

int ReportCommandLine(const TCommandLine &commandLine)
{
    const QByteArray text = commandLine.Text.toLocal8Bit();
    const bool error = commandLine.Action == TCommandLine::TAction::Error;
    std::fputs(text.constData(), error ? stderr : stdout);
    std::fflush(error ? stderr : stdout);
    return error ? ExitUsage : 0;
}
