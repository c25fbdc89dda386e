// Opening and saving a large borehole document: 200 layers per list and
// records in both series, every field filled. Two sizes show the growth.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "dates.h"
#include "document_store.h"
#include "headless_fields.h"
#include "lookup_tables.h"
#include "values.h"

namespace {

// Fields is declared first, so it is built before Store and destroyed after it, and the field
// pointers Store copies in the constructor outlive Store.
struct TBenchDocument {
    THeadlessFieldSet Fields;
    TDocumentStore Store;
    TBenchDocument() { Store.FDataComponents = Fields.Fields(); }
};

void Fill(TBenchDocument &d, int records)
{
    // n counts components from 1: the seventh, if a pick list, gets index 1; the fourth, if an
    // edit tagged 1, gets the text of 15; any other tag-0 field gets Greek text. Components that
    // match none of these are left as they are.
    int n = 0;
    for (TDataField *f : d.Store.FDataComponents) {
        ++n;
        if (f->Kind() == TFieldKind::PickList)
            f->SetItemIndex(n % 6);
        else if (f->Kind() == TFieldKind::Edit && f->Tag() == 1)
            f->SetText(NumberToText(n * 3.75));
        else if (f->Tag() == 0)
            f->SetText(QStringLiteral("Κείμενο πεδίου %1").arg(n));
    }
    // Each of the four lists gets 200 layers at depths 0.5, 2.0, 3.5 and so on up to 299.
    for (int i = 0; i < 200; ++i) {
        d.Store.FGeoLayers.Add(TGeoLayer{i * 1.5 + 0.5, i % 40, i % 20, i % 30, i % 17, i % 20, QStringLiteral("Άμμος με χάλικες")});
        // Two pipe layers in three get NullNumber; only indices divisible by three, such as 0, 3
        // and 6, get 1.5.
        d.Store.FPipeLayers.Add(TPipeLayer{i * 1.5 + 0.5, 250, 6, i % 3 ? NullNumber : 1.5, i % 12, i % 11});
        d.Store.FAquiferLayers.Add(TAquiferLayer{i * 1.5 + 0.5, i % 7});
        d.Store.FDrillDescLayers.Add(TDrillDescLayer{i * 1.5 + 0.5, 444.5, 311.2, NullNumber});
    }
    const TDateTime start = EncodeDateTime(2008, 5, 10, 8, 0);
    // Both series get a record at every date. The pumping Value2 repeats every 1000 records
    // between 37.8 and 47.79. A manometric comment falls on indices 0, 50, 100 and so on, so
    // 100,000 records carry 2,000 comments.
    for (int i = 0; i < records; ++i) {
        const TDateTime date = start + i / 1440.0;
        TTSeriesRec &p = d.Store.FPumpingSeries.Items(d.Store.FPumpingSeries.AddDate(date));
        p.Value1 = i;
        p.Value2 = 37.8 + (i % 1000) * 0.01;
        p.Value3 = 12.5;
        p.Code = i % 10;
        TTSeriesRec &m = d.Store.FManometricSeries.Items(d.Store.FManometricSeries.AddDate(date));
        m.Value1 = 41.25 + (i % 500) * 0.02;
        m.Code = 0;
        if (i % 50 == 0)
            m.Comment = QStringLiteral("Μέτρηση ελέγχου");
    }
}

void BM_DocumentOpen(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bhd"));
    {
        // The file is written once by a separate document in its own scope, so the timed loop
        // measures only loading.
        TBenchDocument d;
        Fill(d, int(state.range(0)));
        d.Store.SaveToFile(path);
    }
    TBenchDocument d;
    for (auto _ : state)
        d.Store.LoadFromFile(path);
    // Items count the records of both series, twice the argument; layers and fields are not
    // counted.
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(BM_DocumentOpen)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DocumentSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bhd"));
    TBenchDocument d;
    Fill(d, int(state.range(0)));
    for (auto _ : state)
        d.Store.SaveToFile(path);
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(BM_DocumentSave)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The file's bytes alone, without the disk.
void BM_DocumentSaveToBytes(benchmark::State &state)
{
    TBenchDocument d;
    Fill(d, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Store.SaveToBytes());
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(BM_DocumentSaveToBytes)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A reversed file: every record arrives out of order.
void BM_DocumentOpenReversed(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reversed.bhd"));
    {
        // Only a pumping series section is written, with its lines from the highest index down, so
        // each date read is earlier than the one before. Each line holds the date, three values,
        // code 0 and an empty quoted comment.
        QByteArray text = "[pumpingseries]\r\n";
        const TDateTime start = EncodeDateTime(2008, 5, 10, 8, 0);
        for (int i = int(state.range(0)) - 1; i >= 0; --i)
            text += "Rec" + QByteArray::number(i) + "=" + DocumentDateToStr(start + i / 1440.0).toUtf8() + "$1$2$3$0$\"\"\r\n";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    TBenchDocument d;
    for (auto _ : state)
        d.Store.LoadFromFile(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DocumentOpenReversed)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Hostile files: many distinct keys without ASCII letters in one section, and
// a lookup file with many sections. Both must grow linearly.
void BM_DocumentOpenNonAsciiKeys(benchmark::State &state)
{
    // Each key is i written as four base-24 digits, least significant first, taken as characters
    // from U+03B1 on. For example, 25 gives digits 1, 1, 0, 0. That allows 331,776 distinct keys,
    // more than the largest argument.
    QByteArray text = "[lookupvalues]\r\n";
    for (int i = 0; i < int(state.range(0)); ++i) {
        QString key;
        for (int v = i, d = 0; d < 4; ++d, v /= 24)
            key += QChar(0x3B1 + v % 24);
        text += key.toUtf8() + "=1\r\n";
    }
    TBenchDocument d;
    for (auto _ : state)
        d.Store.LoadFromBytes(text);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DocumentOpenNonAsciiKeys)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_LookupTablesManySections(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LookupTables.ini"));
    {
        QByteArray text;
        // The file holds the argument's count of distinct sections, then as many repeated sections
        // with the same name and key, so twice the argument in all.
        for (int i = 0; i < int(state.range(0)); ++i)
            text += "[Other" + QByteArray::number(i) + "]\r\nx=1\r\n";
        for (int i = 0; i < int(state.range(0)); ++i)
            text += "[RockType]\r\nΆμμος=1\r\n";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    TBenchDocument d;
    for (auto _ : state)
        LoadLookupTables(d.Store.FDataComponents, path);
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(BM_LookupTablesManySections)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
