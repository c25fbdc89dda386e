// Importing a time series file into a measurement series that already holds
// every other date of it: n file records into n/2 series records.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "dates.h"
#include "timeseries.h"
#include "tseries.h"

namespace {

// Both the file and the series take their dates as Start plus i/1440, so series record k falls on
// the same date as file record k whenever k is even.
const TDateTime Start = 39000;

// Writes records 0 to records-1 with no nulls and no flag text; values repeat every 997 records in
// steps of 0.125, so record 3 gets 10.375 and record 997 gets 10 again.
void WriteFile(const QString &path, int records)
{
    TTimeseries ts;
    ts.SetTimeStep(tsVariable);
    ts.Reserve(records);
    for (int i = 0; i < records; ++i)
        ts.Add(Start + i / 1440.0, false, 10 + (i % 997) * 0.125, QString(), 2);
    ts.SaveToFile(path, 2);
}

void FillSeries(TTSeries &s, int records)
{
    // Steps by two, so only even indices get a record: for 5 records the dates are those of
    // indices 0, 2 and 4, and for 1,000,000 there are 500,000.
    for (int i = 0; i < records; i += 2) {
        TTSeriesRec &r = s.Items(s.AddDate(Start + i / 1440.0));
        r.Value1 = i;
        r.Code = 1;
    }
}

void BM_SeriesImport(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("series.hts"));
    const int n = int(state.range(0));
    WriteFile(path, n);
    for (auto _ : state) {
        state.PauseTiming();
        // The series is rebuilt with timing paused, so each iteration times only ImportFromFile on
        // a fresh half-filled series.
        TTSeries s;
        FillSeries(s, n);
        state.ResumeTiming();
        s.ImportFromFile(path, 2);
        benchmark::DoNotOptimize(s.Count());
        state.PauseTiming();
        // The check expects the n/2 dates already in the series to meet their file records without
        // adding duplicates, so exactly n records remain.
        if (s.Count() != n)
            state.SkipWithError("wrong record count");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SeriesImport)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The library's reading alone, for comparison.
void BM_SeriesFileRead(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("series.hts"));
    WriteFile(path, int(state.range(0)));
    for (auto _ : state) {
        TTimeseries ts;
        ts.LoadFromFile(path);
        benchmark::DoNotOptimize(ts.Count());
    }
}
BENCHMARK(BM_SeriesFileRead)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SeriesExport(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("series.hts"));
    TTSeries s;
    // Twice the argument through FillSeries's step of two gives the argument's count of records to
    // export.
    FillSeries(s, 2 * int(state.range(0)));
    for (auto _ : state)
        s.ExportToFile(path, 1);
}
BENCHMARK(BM_SeriesExport)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
