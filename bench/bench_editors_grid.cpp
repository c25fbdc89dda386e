// Refill and paint of an editor grid holding 100,000 records or layers: the
// work after opening, importing or editing a large document.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <memory>

#include "dates.h"
#include "editor_grid.h"
#include "frm_geological_section.h"
#include "frm_pumpings.h"
#include "field_widgets.h"

namespace {

constexpr int Records = 100000;

struct TPumpingPage {
    TTSeries Series;
    TFrmPumpings Page;
    TPumpingPage()
    {
        auto *gradient = Page.FieldAs<TPickListField>(QStringLiteral("cmbPumpGradient"));
        gradient->SetItems({QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ")});
        const TDateTime start = EncodeDate(2009, 6, 23);
        for (int i = 0; i < Records; ++i) {
            TTSeriesRec rec;
            rec.Date = start + i / 1440.0;
            rec.Value1 = i;
            rec.Value2 = 12.5 + i % 100 / 10.0;
            rec.Value3 = i % 7 ? 2.25 : -99999;
            rec.Code = i % 4;
            Series.Add(rec);
        }
        Page.PumpingSeries = &Series;
        Page.resize(955, 645);
        Page.show();
    }
};

struct TGeologyPage {
    TGeoLayerList Layers;
    TPipeLayerList Pipes;
    TAquiferLayerList Aquifers;
    TDrillDescLayerList Drill;
    TFrmGeologicalSection Page;
    TGeologyPage()
    {
        for (const char *name : {"cmbRockType", "cmbRockColour", "cmbRockAge", "cmbRockSize", "cmbRockComposition"})
            Page.FieldAs<TPickListField>(QString::fromLatin1(name))
                ->SetItems({QStringLiteral("Ασβεστόλιθος"), QStringLiteral("Άργιλος"), QStringLiteral("Άμμος")});
        for (int i = 0; i < Records; ++i) {
            auto layer = std::make_unique<TGeoLayer>();
            layer->BaseDepth = i * 0.5;
            layer->RockType = i % 3;
            layer->RockColour = i % 5;
            layer->RockAge = -1;
            layer->RockSize = 1;
            layer->RockComposition = 2;
            Layers.Add(std::move(layer));
        }
        Page.GeoLayers = &Layers;
        Page.PipeLayers = &Pipes;
        Page.AquiferLayers = &Aquifers;
        Page.DrillDescLayers = &Drill;
        Page.resize(955, 645);
        Page.show();
    }
};

// Made on first use and freed before the application object: widgets that
// outlive QApplication crash the program at exit.
std::unique_ptr<TPumpingPage> GPumping;
std::unique_ptr<TGeologyPage> GGeology;

TPumpingPage &Pumping()
{
    if (!GPumping)
        GPumping = std::make_unique<TPumpingPage>();
    return *GPumping;
}

TGeologyPage &Geology()
{
    if (!GGeology)
        GGeology = std::make_unique<TGeologyPage>();
    return *GGeology;
}

// Refill and the first paint of the visible rows.
void BM_RefillPumpingGrid(benchmark::State &state)
{
    TPumpingPage &p = Pumping();
    for (auto _ : state) {
        p.Page.RefreshPumpings();
        benchmark::DoNotOptimize(p.Page.grdPumping->viewport()->grab());
    }
    state.counters["rows"] = p.Page.grdPumping->RowCount();
}
BENCHMARK(BM_RefillPumpingGrid)->Unit(benchmark::kMillisecond);

void BM_RefillGeologyGrid(benchmark::State &state)
{
    TGeologyPage &p = Geology();
    for (auto _ : state) {
        p.Page.RefreshGeoLayers();
        benchmark::DoNotOptimize(p.Page.grdGeologicalSection->viewport()->grab());
    }
    state.counters["rows"] = p.Page.grdGeologicalSection->RowCount();
}
BENCHMARK(BM_RefillGeologyGrid)->Unit(benchmark::kMillisecond);

// An edit on a 100,000-layer list: add a layer in the middle (sort, refill,
// select) and remove it again (refill, select, load).
void BM_AddAndRemoveGeologyLayer(benchmark::State &state)
{
    TGeologyPage &p = Geology();
    p.Page.RefreshGeoLayers();
    p.Page.FieldAs<TEditField>(QStringLiteral("edtSectionLayerDepth"))->setText(QStringLiteral("12345.25"));
    for (auto _ : state) {
        p.Page.btnAddGeoLayerClick();
        p.Page.btnRemoveGeoLayerClick();
    }
    state.counters["layers"] = p.Layers.Count();
}
BENCHMARK(BM_AddAndRemoveGeologyLayer)->Unit(benchmark::kMillisecond);

// A jump of the scroll bar and the paint of the rows that come into view.
void BM_ScrollPumpingGrid(benchmark::State &state)
{
    TPumpingPage &p = Pumping();
    p.Page.RefreshPumpings();
    QScrollBar *bar = p.Page.grdPumping->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        step = (step + 7919) % (bar->maximum() + 1);
        bar->setValue(step);
        benchmark::DoNotOptimize(p.Page.grdPumping->viewport()->grab());
    }
}
BENCHMARK(BM_ScrollPumpingGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    GPumping.reset();
    GGeology.reset();
    return 0;
}
