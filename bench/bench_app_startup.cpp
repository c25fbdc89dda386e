// Building the main window: the nine pages with every field, the menus, the
// lookup tables; and building it up to its first paint. Run on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "file_association.h"
#include "format_settings.h"
#include "frm_main_form.h"
#include "timezones.h"

static void BM_BuildMainWindow(benchmark::State &state)
{
    for (auto _ : state) {
        TFrmMainForm window;
        benchmark::DoNotOptimize(window.Document().FDataComponents.size());
    }
}
BENCHMARK(BM_BuildMainWindow)->Unit(benchmark::kMillisecond);

static void BM_BuildAndShowMainWindow(benchmark::State &state)
{
    for (auto _ : state) {
        TFrmMainForm window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("the window was never exposed");
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BuildAndShowMainWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A home of its own, where the program already is the bhd opener: the
    // start-up check runs as at any later start, and the user's home and its
    // questions stay out of the figures.
    QTemporaryDir home;
    const QByteArray root = QFile::encodeName(home.path());
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"})
        qputenv(name, root + '/' + name);
    BuildTimeZones();
    QApplication app(argc, argv);
    RegisterFileType(BhdExtension, BhdContentType, BhdFileTypeName, BhdTypeDescription(),
                     QCoreApplication::applicationFilePath());
    LoadFormatSettingsFromLocale();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseTimeZones();
    return 0;
}
