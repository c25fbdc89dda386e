// A catalogue of a whole network on SQLite: building it from 10,000 generated
// documents (a mix of wells and springs, 1,000,000 series records in all),
// updating it after 10 documents changed, and a filtered query.
//
// STRATAVEL_BENCH_DOCUMENTS sets another number of documents (the records
// per document stay the same on average).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <sys/stat.h>
#include <sys/time.h>

#include "catalogue_builder.h"
#include "dates.h"
#include "document_store.h"
#include "headless_fields.h"
#include "values.h"

namespace {

// Documents cycle through the templates: document i uses template i % 50.
constexpr int Templates = 50;

int Documents()
{
    // Unset, zero or negative values give 10000 documents.
    const int n = qEnvironmentVariableIntValue("STRATAVEL_BENCH_DOCUMENTS");
    return n > 0 ? n : 10000;
}

// One document of each kind; their series lengths average 100 records.
QByteArray Template(int t)
{
    THeadlessFieldSet fields;
    TDocumentStore s;
    s.FDataComponents = fields.Fields();
    // Every fourth template (t = 3, 7, …, 47, twelve in all) is a spring, which gets no layers and
    // only manometric records.
    const bool spring = t % 4 == 3;
    fields.Field(QStringLiteral("cmbService"))->SetItemIndex(t % 20);
    fields.Field(QStringLiteral("cmbPrefecture"))->SetItemIndex(t % 50);
    fields.Field(QStringLiteral("cmbBasin"))->SetItemIndex(t % 60);
    fields.Field(QStringLiteral("cmbAqInfo"))->SetItemIndex(t % 10);
    // @CODE@ is a placeholder that TNetwork replaces with each document's own code, so one
    // template serves many documents.
    fields.Field(QStringLiteral("edtServiceID"))->SetText(QStringLiteral("@CODE@"));
    fields.Field(QStringLiteral("edtBoreholeName"))->SetText(spring ? QStringLiteral("Πηγή @CODE@")
                                                                    : QStringLiteral("Γεώτρηση @CODE@"));
    fields.Field(QStringLiteral("edtMunicipality"))->SetText(QStringLiteral("Δήμος %1").arg(t));
    fields.Field(QStringLiteral("edtMapX"))->SetText(NumberToText(300000 + t * 7000.5));
    fields.Field(QStringLiteral("edtMapY"))->SetText(NumberToText(4100000 + t * 9000.25));
    fields.Field(QStringLiteral("edtAltitude"))->SetText(NumberToText(50 + t * 13));
    fields.Field(QStringLiteral("edtGeneralInformation"))->SetText(QStringLiteral("Παρατηρήσεις για το σημείο"));
    if (!spring) {
        // Depth runs from 40 to 299. Each layer list divides it evenly, so layer i of n ends at
        // depth·(i+1)/n and the last layer ends at the full depth.
        const int depth = 40 + (t * 37) % 260;
        for (int i = 0; i < 4 + t % 12; ++i)
            s.FGeoLayers.Add(TGeoLayer{depth * (i + 1.0) / (4 + t % 12), i % 40, i % 20, i % 30, i % 17, i % 20,
                                       QStringLiteral("Άμμος με χάλικες")});
        for (int i = 0; i < 2 + t % 5; ++i)
            s.FPipeLayers.Add(TPipeLayer{depth * (i + 1.0) / (2 + t % 5), 250, 6, NullNumber, i % 12, i % 11});
        for (int i = 0; i < 1 + t % 3; ++i)
            s.FAquiferLayers.Add(TAquiferLayer{depth * (i + 1.0) / (1 + t % 3), i % 3});
        for (int i = 0; i < 3; ++i)
            s.FDrillDescLayers.Add(TDrillDescLayer{depth * (i + 1.0) / 3, 444.5, 311.2, NullNumber});
    }
    // Record counts from 0 to 200, 100 on average over the templates.
    const int records = (t * 83) % 201;
    // Template t starts in year 1995 + t % 20 and month 1 + t % 12; for example, t = 25 starts on
    // 1 February 2000 at 08:00.
    const TDateTime start = EncodeDateTime(1995 + t % 20, 1 + t % 12, 1, 8, 0);
    for (int i = 0; i < records; ++i) {
        // Springs put every record into the manometric series. Wells alternate: even records go to
        // the manometric series at i·7 days, and odd ones go to the pumping series at i minutes
        // after the start.
        if (spring || i % 2 == 0) {
            TTSeriesRec &m = s.FManometricSeries.Items(s.FManometricSeries.AddDate(start + i * 7.0));
            m.Value1 = 12.5 + (i % 40) * 0.25;
            m.Code = i % 2;
            if (i % 25 == 0)
                m.Comment = QStringLiteral("Μέτρηση ελέγχου");
        } else {
            TTSeriesRec &p = s.FPumpingSeries.Items(s.FPumpingSeries.AddDate(start + i / 1440.0));
            p.Value1 = i;
            p.Value2 = 37.8 + (i % 100) * 0.01;
            p.Value3 = 12.5;
            p.Code = i % 10;
        }
    }
    return s.SaveToBytes();
}

// This must match the count that Template uses: t = 1 gives 83 records, and t = 3 gives 249 % 201
// = 48.
int RecordsOf(int t) { return (t * 83) % 201; }

// The generated network is built once and shared by every benchmark; Built says whether its
// catalogue at Db exists yet.
struct TNetwork {
    QTemporaryDir Dir;
    QString Folder;
    QString Db;
    qint64 Records = 0;
    bool Built = false;

    TNetwork()
    {
        Folder = Dir.filePath(QStringLiteral("network"));
        Db = Dir.filePath(QStringLiteral("catalogue.sqlite"));
        QByteArray templates[Templates];
        for (int t = 0; t < Templates; ++t)
            templates[t] = Template(t);
        const int n = Documents();
        for (int i = 0; i < n; ++i) {
            const int t = i % Templates;
            const QString sub = QStringLiteral("%1/region%2").arg(Folder).arg(i % 20);
            // In the first 20 documents, i % 20 takes each value 0–19 once, so every region folder
            // exists before any later file needs it.
            if (i < 20)
                QDir().mkpath(sub);
            QByteArray bytes = templates[t];
            // Document 7 goes to region7/well00007.bhd with the code ΓΤ-00007.
            bytes.replace("@CODE@", QStringLiteral("ΓΤ-%1").arg(i, 5, 10, QLatin1Char('0')).toUtf8());
            QFile f(QStringLiteral("%1/well%2.bhd").arg(sub).arg(i, 5, 10, QLatin1Char('0')));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            Records += RecordsOf(t);
        }
    }
};

TNetwork &Network()
{
    // Generated on first use, so the files are written before and outside any timed region.
    static TNetwork network;
    return network;
}

void BuildInto(const QString &db, benchmark::State *state = nullptr)
{
    TCatalogueDatabase catalogue(db);
    TCatalogueBuildOptions options;
    options.Folders = {Network().Folder};
    options.LookupFile = QStringLiteral(STRATAVEL_SOURCE_DIR "/data/LookupTables.ini");
    const TCatalogueReport r = BuildCatalogue(catalogue, options);
    // Without a state, the build only prepares the shared catalogue and reports nothing.
    if (state && (r.Failed || r.Added != Documents()))
        state->SkipWithError("the build did not catalogue every document");
}

void BM_CatalogueBuild(benchmark::State &state)
{
    TNetwork &network = Network();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new database each round means each build starts empty, and naming it is kept out of
        // the timing.
        const QString db = network.Dir.filePath(QStringLiteral("build%1.sqlite").arg(round++));
        state.ResumeTiming();
        BuildInto(db, &state);
    }
    state.counters["documents"] = Documents();
    state.counters["series_records"] = double(network.Records);
    state.counters["threads"] = QThread::idealThreadCount();
}
// Wall-clock time is measured, so any work on threads other than the benchmark's would be counted
// too.
BENCHMARK(BM_CatalogueBuild)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_CatalogueUpdateAfterTouching10(benchmark::State &state)
{
    TNetwork &network = Network();
    // The first of the two benchmarks that needs the catalogue builds it here, outside any timing.
    if (!network.Built) {
        BuildInto(network.Db);
        network.Built = true;
    }
    TCatalogueDatabase catalogue(network.Db);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Ten documents change: new content and a new time.
        for (int k = 0; k < 10; ++k) {
            // Round 0 touches documents 0, 97, …, 873, and round 1 starts from 970. With 10000
            // documents, the steps of 97 never repeat a document within the five rounds.
            const int i = (round * 10 + k) * 97 % Documents();
            QFile f(QStringLiteral("%1/region%2/well%3.bhd").arg(network.Folder).arg(i % 20).arg(i, 5, 10, QLatin1Char('0')));
            f.open(QIODevice::Append);
            f.write("; touched\r\n");
            f.close();
            const QByteArray name = QFile::encodeName(f.fileName());
            struct timeval times[2];
            gettimeofday(&times[0], nullptr);
            // Access and modification times move to now plus round + 1 seconds, so the new time
            // differs from the one the catalogue saw even when a round runs within the same
            // second.
            times[0].tv_sec += round + 1;
            times[1] = times[0];
            utimes(name.constData(), times);
        }
        ++round;
        state.ResumeTiming();
        TCatalogueBuildOptions options;
        options.Mode = TCatalogueMode::Update;
        options.Folders = {network.Folder};
        options.LookupFile = QStringLiteral(STRATAVEL_SOURCE_DIR "/data/LookupTables.ini");
        const TCatalogueReport r = BuildCatalogue(catalogue, options);
        // Every other document must show up as unchanged, and exactly the ten touched ones as
        // updated.
        if (r.Updated + r.Unchanged != Documents() || r.Updated != 10)
            state.SkipWithError("the update did not see exactly the ten changed documents");
    }
}
BENCHMARK(BM_CatalogueUpdateAfterTouching10)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatalogueFilteredQuery(benchmark::State &state)
{
    TNetwork &network = Network();
    if (!network.Built) {
        BuildInto(network.Db);
        network.Built = true;
    }
    TCatalogueDatabase catalogue(network.Db);
    // Parsed once, outside the loop, so only the query is timed.
    const TCatalogueFilter filter =
        ParseCatalogueFilter(QStringLiteral("prefecture_text = Θεσσαλονίκης and total_depth >= 100 or search ~ γτ-0999"),
                             false);
    const QStringList columns{QStringLiteral("id"), QStringLiteral("serviceid"), QStringLiteral("boreholename"),
                              QStringLiteral("prefecture_text"), QStringLiteral("basin_text"),
                              QStringLiteral("total_depth"), QStringLiteral("path")};
    qsizetype rows = 0;
    for (auto _ : state)
        rows = catalogue.Query(columns, filter).Rows.size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_CatalogueFilteredQuery)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // A core application object exists for the whole run, without any GUI.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
