/*
 * Reads the command line with QCommandLineParser, possibly before the application object exists,
 * into a TCommandLine with an action, text to print and the documents named. ReportCommandLine
 * then writes that text and gives the exit code. Qt's own options are declared hidden, so they
 * parse without error and stay out of help.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace {

// The exit code for a command line that cannot be parsed.
constexpr int ExitUsage = 2;

// Qt's own options, which the application object takes out of the command
// line; known here so that they are no error when the line is read before
// that object exists.
const char *const QtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
                                      "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display",
                                      "geometry", "style", "stylesheet", "name", "title", "visual", "ncols", "cmap",
                                      "im", "inputstyle"};
const char *const QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Hidden from help; a value name makes the option take an argument.
void AddHidden(QCommandLineParser &parser, const char *name, bool takesValue)
{
    QCommandLineOption option(QString::fromLatin1(name));
    if (takesValue)
        option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
}

} // namespace

TCommandLine ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stratavel: the records of one borehole (a water well or a spring) at a time."));
    // Single-dash words such as -style are read as long options, as Qt accepts them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE.bhd"), QStringLiteral("The borehole document to open."),
                                 QStringLiteral("[FILE.bhd]"));
    for (const char *name : QtValueOptions)
        AddHidden(parser, name, true);
    for (const char *name : QtFlagOptions)
        AddHidden(parser, name, false);

    TCommandLine result;
    // parse reports errors without exiting, so the caller decides what to print and the code to
    // return.
    if (!parser.parse(arguments)) {
        result.Action = TCommandLine::TAction::Error;
        result.Text = QStringLiteral("stratavel: %1\nTry 'stratavel --help'.\n").arg(parser.errorText());
        return result;
    }
    // --help-all is checked by name, since addHelpOption adds it beside --help.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.Action = TCommandLine::TAction::Help;
        result.Text = parser.helpText();
    } else if (parser.isSet(version)) {
        result.Action = TCommandLine::TAction::Version;
        result.Text = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
                      + QLatin1Char('\n');
    }
    // Filled whatever the action, after help or version as well.
    result.Documents = parser.positionalArguments();
    return result;
}

QStringList RawArguments(int argc, char **argv)
{
    QStringList arguments;
    // Each argument is decoded from the local 8-bit encoding.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int ReportCommandLine(const TCommandLine &commandLine)
{
    const QByteArray text = commandLine.Text.toLocal8Bit();
    const bool error = commandLine.Action == TCommandLine::TAction::Error;
    // Errors go to stderr and return 2; any other action prints to stdout and returns 0.
    std::fputs(text.constData(), error ? stderr : stdout);
    std::fflush(error ? stderr : stdout);
    return error ? ExitUsage : 0;
}
