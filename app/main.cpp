// Program entry: the command line, the modules' start-up, the application
// object, the main window with the document named on the command line.

#include "command_line.h"
#include "format_settings.h"
#include "frm_main_form.h"
#include "genutils.h"
#include "startup_measure.h"
#include "stratavel_application.h"
#include "termination_watch.h"
#include "timezones.h"
#include "window_icon.h"

#include <QTimer>

namespace {

// For the tests that start the program: STRATAVEL_TEST_EDIT="edtName=text"
// types `text` into the data field `edtName` once the window is up and the
// document of the command line is open, as the user would. Nothing else
// reads it.
void ApplyTestEdit(TFrmMainForm &window)
{
    const QString edit = qEnvironmentVariable("STRATAVEL_TEST_EDIT");
    const qsizetype split = edit.indexOf(QLatin1Char('='));
    if (split <= 0)
        return;
    if (TDataField *field = window.Document().FindDataComponent(edit.left(split)))
        field->SetText(edit.mid(split + 1));
}

} // namespace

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
            // Told to end (a logout, a shutdown, kill): the unsaved work is
            // kept as a recovery copy, offered at the next start.
            TTerminationWatch termination;
            QObject::connect(&termination, &TTerminationWatch::Terminated, &window, [&window](int signal) {
                window.SaveRecoveryCopy();
                QCoreApplication::exit(128 + signal);
            });
            measure.Watch(window);
            window.show();
            QTimer::singleShot(0, &window, [&window] { ApplyTestEdit(window); });
            result = QApplication::exec();
        }
    }
    ReleaseTimeZones();
    return result;
}
