// The section chart of a big well: showing the page (rebuild and first
// paint), each later repaint, and the size of its SVG copy against the same
// chart with 100 layers per list. Also the graph of 1M points.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "dates.h"
#include "frm_borehole_chart.h"
#include "frm_timeseries_graph.h"

namespace {

struct TSection {
    TGeoLayerList Geo;
    TPipeLayerList Pipes;
    TAquiferLayerList Aquifers;
    TFrmBoreholeChart Page;
    explicit TSection(int layers)
    {
        for (int i = 0; i < layers; ++i) {
            auto geo = std::make_unique<TGeoLayer>();
            geo->BaseDepth = (i + 1) * 0.5;
            geo->RockType = i % 20;
            Geo.Add(std::move(geo));
            auto pipe = std::make_unique<TPipeLayer>();
            pipe->EndDepth = (i + 1) * 0.5;
            pipe->Diameter = 250;
            pipe->PipeType = i % 3;
            Pipes.Add(std::move(pipe));
            auto aquifer = std::make_unique<TAquiferLayer>();
            aquifer->BaseDepth = (i + 1) * 0.5;
            aquifer->HasWater = i % 4;
            Aquifers.Add(std::move(aquifer));
        }
        Page.GeoLayers = &Geo;
        Page.PipeLayers = &Pipes;
        Page.AquiferLayers = &Aquifers;
        Page.resize(800, 640);
    }
};

// Showing the page: the rebuild it runs and the first paint of the chart.
void BM_SectionPageShown(benchmark::State &state)
{
    TSection section(int(state.range(0)));
    section.Page.show();
    for (auto _ : state) {
        section.Page.RebuildChart();
        benchmark::DoNotOptimize(section.Page.Chart->grab());
    }
    state.counters["layers_per_list"] = double(state.range(0));
}
BENCHMARK(BM_SectionPageShown)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A repaint with nothing changed (the window uncovered, another page left).
void BM_SectionRepaint(benchmark::State &state)
{
    TSection section(int(state.range(0)));
    section.Page.show();
    section.Page.RebuildChart();
    section.Page.Chart->grab();
    for (auto _ : state)
        benchmark::DoNotOptimize(section.Page.Chart->grab());
}
BENCHMARK(BM_SectionRepaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A full draw of the section with nothing cached (a print, a copy).
void BM_SectionDraw(benchmark::State &state)
{
    TSection section(int(state.range(0)));
    section.Page.RebuildChart();
    QImage image(529, 601, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        section.Page.Chart->Draw(painter, QRectF(0, 0, 529, 601));
    }
}
BENCHMARK(BM_SectionDraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The SVG copy: its size against the same chart with 100 layers per list.
void BM_SectionSvg(benchmark::State &state)
{
    static const double base = [] {
        TSection small(100);
        small.Page.RebuildChart();
        return double(small.Page.Chart->ToSvg().size());
    }();
    TSection section(int(state.range(0)));
    section.Page.RebuildChart();
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = section.Page.Chart->ToSvg().size();
    state.counters["svg_kB"] = double(bytes) / 1024;
    state.counters["ratio_to_100"] = double(bytes) / base;
}
BENCHMARK(BM_SectionSvg)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The graph of N points per series on the page, shown: rebuild and paint.
void BM_GraphShown(benchmark::State &state)
{
    TTSeries pumping, manometric;
    const TDateTime start = EncodeDate(2009, 6, 23);
    for (int i = 0; i < int(state.range(0)); ++i) {
        TTSeriesRec rec;
        rec.Date = start + i / 1440.0;
        rec.Value1 = i;
        rec.Value2 = 40 + (i % 97) * 0.1;
        rec.Value3 = 8 + (i % 3);
        pumping.Add(rec);
    }
    TFrmTimeseriesGraph page;
    page.PumpingSeries = &pumping;
    page.ManometricSeries = &manometric;
    page.resize(932, 606);
    page.show();
    for (auto _ : state) {
        page.RebuildGraph();
        benchmark::DoNotOptimize(page.ChartTimeseries->grab());
    }
    state.counters["points"] = double(state.range(0)) * 3;
}
BENCHMARK(BM_GraphShown)->Arg(1000)->Arg(333334)->Unit(benchmark::kMillisecond);

// Only the paint of the graph (the points already in the series).
void BM_GraphDraw(benchmark::State &state)
{
    TTSeries pumping, manometric;
    const TDateTime start = EncodeDate(2009, 6, 23);
    for (int i = 0; i < int(state.range(0)); ++i) {
        TTSeriesRec rec;
        rec.Date = start + i / 1440.0;
        rec.Value1 = NullNumber;
        rec.Value2 = 40 + (i % 97) * 0.1;
        rec.Value3 = NullNumber;
        pumping.Add(rec);
    }
    TFrmTimeseriesGraph page;
    page.PumpingSeries = &pumping;
    page.ManometricSeries = &manometric;
    page.RebuildGraph();
    QImage image(921, 553, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        page.ChartTimeseries->Draw(painter, QRectF(0, 0, 921, 553));
    }
    state.counters["points"] = double(state.range(0));
}
BENCHMARK(BM_GraphDraw)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
