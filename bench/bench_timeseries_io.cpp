// Reading and writing version 2 time series files of 100,000 and 1,000,000
// records: values, nulls and flags mixed. Prints records per second and the
// memory a loaded series holds per record.
//
// Memory: the peak resident set (VmHWM, reset through /proc/self/clear_refs)
// during LoadFromFile, less the resident set before and less the file's bytes
// (the reader holds the file in memory while it parses), per record. Large
// blocks are always mapped (fixed mmap threshold), so freed memory leaves the
// resident set and the figures are not blurred by the allocator's cache.

#include <benchmark/benchmark.h>

#include "dates.h"
#include "timeseries.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

QTemporaryDir &WorkDir()
{
    static QTemporaryDir dir;
    return dir;
}

// 10-minute records; about 10% null, 20% flagged with one of three texts.
std::unique_ptr<TTimeseries> MakeSeries(int count)
{
    auto ts = std::make_unique<TTimeseries>();
    ts->SetTimeStep(tsTenMinutes);
    ts->SetTimeStepStrict(true);
    ts->SetTitle("Benchmark series");
    ts->SetPrecision(2);
    ts->Reserve(count);
    const QString flags[] = {QStringLiteral("ESTIMATED"), QStringLiteral("SUSPECT"),
                             QStringLiteral("ESTIMATED SUSPECT")};
    std::mt19937 random(42);
    const TDateTime start = EncodeDateTime(1990, 1, 1, 0, 0);
    for (int i = 0; i < count; ++i) {
        const unsigned r = random();
        const bool isNull = r % 10 == 0;
        const QString &flag = flags[(r >> 8) % 3];
        ts->Add(start + i * (10.0 / 1440.0), isNull, (r % 100000) / 100.0 - 200.0,
                (r >> 4) % 5 == 0 ? flag : QString(), 0);
    }
    return ts;
}

QString FileOf(int count)
{
    static std::map<int, QString> files;
    auto found = files.find(count);
    if (found != files.end())
        return found->second;
    const QString path = WorkDir().filePath(QStringLiteral("series_%1.txt").arg(count));
    MakeSeries(count)->SaveToFile(path, 2);
    files[count] = path;
    return path;
}

long StatusKb(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

void ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

void BM_ReadV2(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = FileOf(count);
    const double fileBytes = double(QFileInfo(path).size());

    // Memory of one load, outside the timed loop.
    {
        ResetPeak();
        const long before = StatusKb("VmRSS");
        auto ts = std::make_unique<TTimeseries>();
        ts->LoadFromFile(path);
        const long peak = StatusKb("VmHWM");
        const long held = StatusKb("VmRSS");
        state.counters["peak_B_per_rec"] = ((peak - before) * 1024.0 - fileBytes) / count;
        state.counters["held_B_per_rec"] = (held - before) * 1024.0 / count;
        if (ts->Count() != count)
            state.SkipWithError("wrong record count");
    }
    for (auto _ : state) {
        TTimeseries ts;
        ts.LoadFromFile(path);
        benchmark::DoNotOptimize(ts.Count());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(int64_t(state.iterations() * fileBytes));
    state.counters["ns_per_rec"] = benchmark::Counter(double(state.iterations()) * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WriteV2(benchmark::State &state)
{
    const int count = int(state.range(0));
    auto ts = MakeSeries(count);
    const QString path = WorkDir().filePath(QStringLiteral("out_%1.txt").arg(count));
    {
        ResetPeak();
        const long before = StatusKb("VmRSS");
        ts->SaveToFile(path, 2);
        state.counters["peak_B_per_rec"] = (StatusKb("VmHWM") - before) * 1024.0 / count;
    }
    for (auto _ : state)
        ts->SaveToFile(path, 2);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(int64_t(state.iterations() * double(QFileInfo(path).size())));
    state.counters["ns_per_rec"] = benchmark::Counter(double(state.iterations()) * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same lines to a device that drops them: the writer's own cost, without
// the file system.
class TNullDevice : public QIODevice {
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override { return size; }
};

void BM_WriteV2NoDisk(benchmark::State &state)
{
    const int count = int(state.range(0));
    auto ts = MakeSeries(count);
    TNullDevice device;
    device.open(QIODevice::WriteOnly);
    for (auto _ : state)
        ts->SaveToStream(device, 2);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_rec"] = benchmark::Counter(double(state.iterations()) * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A file whose every record carries its own flags text, so the dictionary
// grows with each line. A cost per new text that grows with the dictionary
// would make ns_per_rec rise about tenfold from one size to the next; a search
// keeps the rise to the cache's share (about 3x from 10,000 to 100,000).
void BM_ReadDistinctFlags(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = WorkDir().filePath(QStringLiteral("flags_%1.txt").arg(count));
    {
        TTimeseries ts;
        const TDateTime start = EncodeDateTime(1990, 1, 1, 0, 0);
        for (int i = 0; i < count; ++i)
            ts.Add(start + i * (10.0 / 1440.0), false, i, QStringLiteral("F%1").arg((i * 7919) % count), 0);
        ts.SaveToFile(path, 2);
    }
    for (auto _ : state) {
        TTimeseries ts;
        ts.LoadFromFile(path);
        benchmark::DoNotOptimize(ts.FlagTexts().size());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_rec"] = benchmark::Counter(double(state.iterations()) * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ReadV2)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadDistinctFlags)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteV2)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteV2NoDisk)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Large blocks always mapped: freed memory goes back at once.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
