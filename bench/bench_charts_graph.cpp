// Rebuild and drawing of the time series graph for large series: the work
// each time the graph page is shown, printed or copied.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include "dates.h"
#include "frm_timeseries_graph.h"

namespace {

// The series members come before Page, so Page, which holds pointers to them, is destroyed first.
struct TGraph {
    TTSeries Pumping;
    TTSeries Manometric;
    TFrmTimeseriesGraph Page;
    explicit TGraph(int records)
    {
        const TDateTime start = EncodeDate(2009, 6, 23);
        // Sorted input arrives in order; every tenth value is missing.
        for (int i = 0; i < records; ++i) {
            TTSeriesRec rec;
            // Pumping records are one minute apart, and manometric ones a day apart.
            rec.Date = start + i / 1440.0;
            rec.Value1 = i;
            rec.Value2 = i % 10 == 0 ? NullNumber : 40 + (i % 97) * 0.1;
            rec.Value3 = 8 + (i % 3);
            Pumping.Add(rec);
            TTSeriesRec man;
            man.Date = start + i;
            // Manometric values are missing too, at every seventh record.
            man.Value1 = i % 7 == 0 ? NullNumber : 35 + (i % 53) * 0.2;
            Manometric.Add(man);
        }
        Page.PumpingSeries = &Pumping;
        Page.ManometricSeries = &Manometric;
    }
};

void BM_RebuildGraph(benchmark::State &state)
{
    TGraph graph(int(state.range(0)));
    for (auto _ : state)
        graph.Page.RebuildGraph();
    // Each index holds four values: the three pumping values and the manometric one.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_RebuildGraph)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DrawGraph(benchmark::State &state)
{
    TGraph graph(int(state.range(0)));
    // Rebuilt once beforehand, so the loop times the drawing alone, into a fixed 921×553 image.
    graph.Page.RebuildGraph();
    QImage image(921, 553, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        graph.Page.ChartTimeseries->Draw(painter, QRectF(0, 0, 921, 553));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_DrawGraph)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CopyGraph(benchmark::State &state)
{
    TGraph graph(int(state.range(0)));
    graph.Page.RebuildGraph();
    for (auto _ : state)
        delete graph.Page.ChartTimeseries->CreateMimeData();
}
// Copying stops at 20000 records, while the other graph benchmarks go to 100000.
BENCHMARK(BM_CopyGraph)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Defaults to the offscreen platform and keeps an explicit QT_QPA_PLATFORM as given.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
