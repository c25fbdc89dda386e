// Program entry. Until the main window arrives this shows an empty window.
#include <QApplication>
#include <QMainWindow>

#include "format_settings.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LoadFormatSettingsFromLocale();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Stratavel"));
    window.resize(955, 645);
    window.show();
    return app.exec();
}
