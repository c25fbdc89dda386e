// stratavel-cli: checks, normalises and dumps borehole documents and moves
// measurement columns to and from time series files.

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "cli_commands.h"
#include "format_settings.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("stratavel-cli"));
    LoadFormatSettingsFromLocale();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = RunCli(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
