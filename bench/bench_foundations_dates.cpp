// Per-record conversions of the file readers and writers: a date parsed by the
// record pattern, a value written and read back. Run: build/bin/bench_foundations_dates
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "dates.h"
#include "format_settings.h"
#include "values.h"

namespace {

// Consecutive dates are one hour and seven minutes apart, so hours, minutes and days all vary
// across the texts.
QStringList RecordDates(int count)
{
    QStringList texts;
    texts.reserve(count);
    TDateTime t = EncodeDateTime(1990, 1, 1, 0, 0);
    for (int i = 0; i < count; ++i) {
        texts.append(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), t));
        t = AddDays(t, 1.0 / 24 + 7.0 / 1440);
    }
    return texts;
}

std::vector<double> Values(int count)
{
    std::vector<double> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.push_back((i % 7 == 0) ? NullNumber : (i * 0.37 - 1234.5) / ((i % 13) + 1));
    return values;
}

void BM_FormatStrToDateTime(benchmark::State &state)
{
    const QStringList texts = RecordDates(4096);
    const QString pattern = QStringLiteral("yyyy-mm-dd hh:nn");
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatStrToDateTime(pattern, texts[i], 10));
        // Masking with 4095 cycles through the 4096 texts; this works only because 4096 is a power
        // of two.
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatStrToDateTime);

void BM_FormatDateTime(benchmark::State &state)
{
    const QString pattern = QStringLiteral("yyyy-mm-dd hh:nn");
    TDateTime t = EncodeDateTime(2009, 3, 7, 14, 30);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatDateTime(pattern, t));
        // Each iteration moves the time on by one hour, so the formatted text keeps changing.
        t += 1.0 / 24;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatDateTime);

void BM_NumberToText(benchmark::State &state)
{
    // The argument is the separator character's code, so each of these benchmarks runs once with
    // '.' and once with ','.
    TDecimalSeparatorGuard guard(QLatin1Char(char(state.range(0))));
    const std::vector<double> values = Values(4096);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberToText(values[i]));
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberToText)->Arg('.')->Arg(',');

void BM_TextToNumber(benchmark::State &state)
{
    TDecimalSeparatorGuard guard(QLatin1Char(char(state.range(0))));
    QStringList texts;
    // The texts are written under the same separator they are read back with, including those of
    // null values.
    for (const double v : Values(4096))
        texts.append(NumberToText(v));
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextToNumber(texts[i]));
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToNumber)->Arg('.')->Arg(',');

} // namespace

BENCHMARK_MAIN();
