// The shared main of every test executable: a Qt application object (a
// QApplication on the offscreen platform for GUI tests), the C locale and "."
// as the decimal separator, so that number and date texts are stable.

#include <gtest/gtest.h>

#include <QLocale>
#include <QStandardPaths>

#include "format_settings.h"

#ifdef STRATAVEL_GUI_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
#ifdef STRATAVEL_GUI_TESTS
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
#endif
    // Tests never touch the real home.
    QStandardPaths::setTestModeEnabled(true);
    TestApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    LoadFormatSettingsFromLocale(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
