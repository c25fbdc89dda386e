// Program entry: the modules' start-up, the application object, the main
// window with the document named on the command line.

#include "format_settings.h"
#include "frm_main_form.h"
#include "startup_measure.h"
#include "stratavel_application.h"
#include "timezones.h"

int main(int argc, char **argv)
{
    TStartupMeasure measure;
    BuildTimeZones();
    int result = 0;
    {
        TStratavelApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Stratavel"));
        LoadFormatSettingsFromLocale();
        TFrmMainForm window(QCoreApplication::arguments().mid(1));
        measure.Watch(window);
        window.show();
        result = QApplication::exec();
    }
    ReleaseTimeZones();
    return result;
}
