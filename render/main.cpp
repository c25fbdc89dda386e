// stratavel-render: the chart drawing of the program, without a display.

#include <QApplication>
#include <QTextStream>
#include <cstdio>

#include "format_settings.h"
#include "render_command.h"

int main(int argc, char **argv)
{
    // No display is needed: the charts paint on files only.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("stratavel-render"));
    LoadFormatSettingsFromLocale();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = RunRender(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
