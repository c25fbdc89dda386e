/*
 * Tests how a TTSeries exchanges one value column with time series files that TTimeseries reads
 * and writes. ExportToFile writes every record of the chosen column, nulls included.
 * ImportFromFile puts each file value into the record with the same date, to the second, or adds a
 * new record. A file that fails to load, a column outside 1 to 3, or a file with two records in
 * one minute must leave the series unchanged. A seeded random test compares the import with a
 * record-by-record reference.
 */
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <set>

#include "dates.h"
#include "errors.h"
#include "test_helpers.h"
#include "timeseries.h"
#include "tseries.h"
#include "values.h"

namespace {

// One second in TDateTime units, which count days.
const double Second = 1.0 / 86400;

struct TTempFile {
    QTemporaryDir Dir;
    // Every file lives in a fresh temporary folder that is removed with the TTempFile.
    QString Path(const char *name = "series.hts") const { return Dir.filePath(QString::fromLatin1(name)); }
};

// Compares every field of every record. An ASSERT failure returns from this helper only, so the
// test continues after it.
void ExpectSame(const TTSeries &a, const TTSeries &b)
{
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i) {
        const TTSeriesRec &x = a.Items(i), &y = b.Items(i);
        ASSERT_EQ(x.Date, y.Date) << i;
        ASSERT_EQ(x.Value1, y.Value1) << i;
        ASSERT_EQ(x.Value2, y.Value2) << i;
        ASSERT_EQ(x.Value3, y.Value3) << i;
        ASSERT_EQ(x.Code, y.Code) << i;
        ASSERT_EQ(x.Comment, y.Comment) << i;
    }
}

} // namespace

TEST(SeriesExchange, ExportWritesEveryRecordNullsIncluded)
{
    TTempFile tmp;
    TTSeries s;
    // An empty series still writes a valid file with no records and the default title.
    s.ExportToFile(tmp.Path(), 2);
    TTimeseries empty;
    empty.LoadFromFile(tmp.Path());
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Title(), QStringLiteral("Exported time series"));

    const TDateTime start = EncodeDateTime(2009, 6, 23, 10, 0);
    for (int i = 0; i < 4; ++i) {
        TTSeriesRec &r = s.Items(s.AddDate(start + i / 24.0));
        r.Value1 = i == 1 ? NullNumber : 12.34 * i;
    }
    s.ExportToFile(tmp.Path(), 1);
    TTimeseries ts;
    ts.LoadFromFile(tmp.Path());
    ASSERT_EQ(ts.Count(), 4);
    EXPECT_TRUE(ts.Items(1).IsNull());
    EXPECT_EQ(ts.Items(2).Date(), start + 2 / 24.0);
    // The file holds single-precision values, so the read value equals 12.34 * 3 rounded to float.
    EXPECT_EQ(ts.Items(3).AsFloat(), double(float(12.34 * 3)));
    EXPECT_EQ(ts.FileVersion(), 2);

    s.ExportToFile(tmp.Path(), 3); // a column that is null throughout
    ts.LoadFromFile(tmp.Path());
    ASSERT_EQ(ts.Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ts.Items(i).IsNull());
}

TEST(SeriesExchange, ImportReplacesMatchingValuesAndAddsTheRest)
{
    TTempFile tmp;
    const TDateTime day = EncodeDate(2009, 6, 23);
    TTimeseries ts;
    ts.SetTimeStep(tsVariable);
    ts.Add(day + 9 / 24.0, false, 12.34, QString(), 2);
    ts.Add(day + 10 / 24.0, true, 0, QString(), 2);
    ts.Add(day + 11 / 24.0, false, 7, QString(), 2);
    ts.SaveToFile(tmp.Path(), 2);

    TTSeries s;
    // The series date is 0.4 s after 10:00, and it still matches the file record at 10:00.
    TTSeriesRec &kept = s.Items(s.AddDate(day + 10 / 24.0 + 0.4 * Second)); // the same to the second
    kept.Value1 = 1;
    kept.Value2 = 2;
    kept.Code = 5;
    kept.Comment = QStringLiteral("σχόλιο");
    s.AddDate(day + 12 / 24.0);

    // The file's three values go into Value2. Afterwards 09:00 and 11:00 are new records, 10:00
    // keeps its other fields, and 12:00, which is not in the file, is left alone.
    s.ImportFromFile(tmp.Path(), 2);
    ASSERT_EQ(s.Count(), 4);
    EXPECT_EQ(s.Items(0).Value2, 12.34) << "the decimal the file showed, not the float's binary value";
    // A record added by the import has its other values null and code -1.
    EXPECT_EQ(s.Items(0).Value1, NullNumber);
    EXPECT_EQ(s.Items(0).Code, -1);
    EXPECT_EQ(s.Items(1).Value2, NullNumber); // a null record replaces the value
    EXPECT_EQ(s.Items(1).Value1, 1);
    EXPECT_EQ(s.Items(1).Code, 5);
    EXPECT_EQ(s.Items(1).Comment, QStringLiteral("σχόλιο"));
    EXPECT_EQ(s.Items(2).Value2, 7);
    EXPECT_EQ(s.Items(3).Date, day + 12 / 24.0);

    // A file the library rejects changes nothing.
    TTempFile bad;
    QFile f(bad.Path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The last line's date does not parse, so the load throws and the import leaves the series as
    // it was.
    f.write("Version=2\r\nTitle=x\r\n\r\nnot a date,1,\r\n");
    f.close();
    EXPECT_THROW(s.ImportFromFile(bad.Path(), 1), EError);
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(s.Items(1).Value1, 1);

    try {
        // Only columns 1 to 3 exist; column 4 fails an assertion in module "program_types".
        s.ImportFromFile(tmp.Path(), 4);
        ADD_FAILURE() << "no assertion";
    } catch (const EAssertionFailed &e) {
        EXPECT_EQ(e.module(), QStringLiteral("program_types"));
    }
}

TEST(SeriesExchange, MergeMatchesTheRecordByRecordRule)
{
    // File dates are whole minutes; series dates on the same minutes, a
    // fraction of a second off (still the same date), or between them where
    // the file has no record in that minute (two records in one minute are
    // refused, see below).
    QRandomGenerator rng(7);
    TTempFile tmp;
    for (int round = 0; round < 10; ++round) {
        // Rounds alternate between a negative and a positive base date.
        const TDateTime base = round % 2 ? -3.25 : 40000;
        TTSeries merged, reference;
        std::set<int> betweenMinutes;
        for (int i = 0; i < 200; i += 1 + int(rng.bounded(3))) {
            if (i % 7 == 0)
                betweenMinutes.insert(i);
            TTSeriesRec r;
            // Series record i sits at minute i, plus 0 to 0.4 s, plus 20 s when i % 7 == 0. The 20
            // s records are the ones between the file's minutes.
            r.Date = AddDays(base, i * 60 * Second + ((i * 7) % 5) * 0.1 * Second + (i % 7 == 0 ? 20 * Second : 0));
            r.Value1 = i;
            r.Code = i % 4;
            merged.Add(r);
            reference.Add(r);
        }
        TTimeseries ts;
        ts.SetTimeStep(tsVariable);
        // File records fall on whole minutes from -10 up. Minutes that hold a 20 s series record
        // are skipped, since a file record there would share a minute with it. Every ninth record
        // is null.
        for (int i = 0; i < 220; i += 1 + int(rng.bounded(2)))
            if (!betweenMinutes.count(i - 10))
                ts.Add(AddDays(base, (i - 10) * 60 * Second), i % 9 == 0, i * 0.5, QString(), 2);
        ts.SaveToFile(tmp.Path(), 2);

        merged.ImportFromFile(tmp.Path(), 1 + round % 3);
        TTimeseries back;
        back.LoadFromFile(tmp.Path());
        for (int j = 0; j < back.Count(); ++j) {
            // The reference rule: find the record with the file date, or add one, then set the
            // chosen column, with null for null records.
            int i = reference.IndexOf(back.Items(j).Date());
            if (i < 0)
                i = reference.AddDate(back.Items(j).Date());
            reference.Items(i).Value(1 + round % 3) = back.Items(j).IsNull() ? NullNumber : back.Items(j).AsFloat();
        }
        ExpectSame(merged, reference);
    }
}

TEST(SeriesExchange, ImportOfTwoRecordsInOneMinuteIsRefusedBeforeAnythingChanges)
{
    TTempFile tmp;
    QFile file(tmp.Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Delimiter=\",\"\r\nFlagDelimiter=\" \"\r\nDecimalSeparator=\".\"\r\nDateFormat=\"yyyy-mm-dd hh:nn:ss\"\r\n"
               "MUnit=\"m\"\r\nCount=3\r\nTimeStep=0\r\nFlags=\"\"\r\nVariable=1\r\nVariableType=instantaneous\r\n"
               "Title=\"\"\r\n\r\n2008-05-17 07:00:00,1,\r\n2008-05-17 08:00:10,2,\r\n2008-05-17 08:00:40,3,\r\n");
    file.close();

    // The refusal is checked on an empty series and on one that holds a record at one of the
    // clashing dates.
    for (bool emptySeries : {true, false}) {
        TTSeries s;
        if (!emptySeries)
            s.Items(s.AddDate(EncodeDateTime(2008, 5, 17, 8, 0, 10, 0))).Comment = QStringLiteral("kept");
        TTSeries before;
        for (int i = 0; i < s.Count(); ++i)
            before.Add(s.Items(i));
        const QString message = MessageOf<EError>([&] { s.ImportFromFile(tmp.Path(), 1); });
        // The message names both records of the clashing minute, 08:00:10 and 08:00:40.
        EXPECT_TRUE(message.contains(FormatDateTime(QString(), EncodeDateTime(2008, 5, 17, 8, 0, 10, 0)))
                    && message.contains(FormatDateTime(QString(), EncodeDateTime(2008, 5, 17, 8, 0, 40, 0))))
            << message.toStdString();
        ExpectSame(s, before);
    }
}
