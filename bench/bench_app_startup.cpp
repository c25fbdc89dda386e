// Building the main window: the nine pages with every field, the menus, the
// lookup tables; and building it up to its first paint. Run on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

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
    BuildTimeZones();
    QApplication app(argc, argv);
    LoadFormatSettingsFromLocale();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseTimeZones();
    return 0;
}
