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
    // Help and version are answered without a display.
    if (AsksForHelpOrVersion(argc, argv)) {
        QCoreApplication app(argc, argv);
        const TCommandLine commandLine = ParseCommandLine(QCoreApplication::arguments());
        return ReportCommandLine(commandLine);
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
