#pragma once
// The commands of stratavel-cli: batch work on borehole documents and time
// series files with the document core, without any window.

#include <QString>
#include <QStringList>
#include <QTextStream>

// Exit codes.
enum : int { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

// Runs the command line `args` (without the program name), writing results to
// `out` and messages to `err`; returns the exit code.
int RunCli(const QStringList &args, QTextStream &out, QTextStream &err);
