#pragma once
// The program's command line: stratavel [--help] [--version] [FILE.bhd].

#include <QString>
#include <QStringList>

struct TCommandLine {
    enum class TAction { Run, Help, Version, Error };
    TAction Action = TAction::Run;
    // The documents named; the first one is opened, the others are ignored.
    QStringList Documents;
    // What --help, --version or a wrong option prints.
    QString Text;
};

// Parses `arguments` (the program's name first); Qt's own options (-platform,
// -style, ...) are accepted and left alone. Works before the application
// object exists, except that the help text then lacks the program's name.
TCommandLine ParseCommandLine(const QStringList &arguments);

// argv as text.
QStringList RawArguments(int argc, char **argv);

// Prints the outcome of an action other than Run (help and version on
// standard output, an error on standard error) and returns the exit code:
// 0, or 2 for wrong usage.
int ReportCommandLine(const TCommandLine &commandLine);
