// Program entry: the command line, the modules' start-up, the application
// object, the main window with the document named on the command line.

#include "command_line.h"
#include "format_settings.h"
#include "frm_main_form.h"
#include "genutils.h"
#include "startup_measure.h"
#include "stratavel_application.h"
#include "timezones.h"
#include "window_icon.h"

int main(int argc, char **argv)
{
    TStartupMeasure measure;
    QCoreApplication::setApplicationName(QStringLiteral("Stratavel"));
    QCoreApplication::setApplicationVersion(ProgramVersion());
    // Wrong usage, help and the version are answered without a display.
    const TCommandLine raw = ParseCommandLine(RawArguments(argc, argv));
    if (raw.Action == TCommandLine::TAction::Error)
        return ReportCommandLine(raw);
    if (raw.Action != TCommandLine::TAction::Run) {
        QCoreApplication app(argc, argv);
        return ReportCommandLine(ParseCommandLine(QCoreApplication::arguments()));
    }
    BuildTimeZones();
    int result = 0;
    {
        TStratavelApplication app(argc, argv);
        // Qt's own options (-platform, -style, ...) are gone from the list by now.
        const TCommandLine commandLine = ParseCommandLine(QCoreApplication::arguments());
        if (commandLine.Action != TCommandLine::TAction::Run) {
            result = ReportCommandLine(commandLine);
        } else {
            QApplication::setWindowIcon(StratavelIcon());
            QGuiApplication::setDesktopFileName(QStringLiteral(STRATAVEL_APP_ID));
            LoadFormatSettingsFromLocale();
            TFrmMainForm window(commandLine.Documents);
            measure.Watch(window);
            window.show();
            result = QApplication::exec();
        }
    }
    ReleaseTimeZones();
    return result;
}
