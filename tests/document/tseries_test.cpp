/*
 * Tests TTSeries, a list of dated records kept in date order. The tests cover the defaults of a
 * new record, insertion at the sorted place, and rejection of a date that falls in the same second
 * as an existing one. They also cover the chronological order of negative day counts and Mean over
 * a value column. A randomized test feeds the same dates and probes to TTSeries and to the local
 * TReferenceSeries, and requires that AddDate's index or duplicate error, IndexOf and the final
 * order all agree with a linear scan plus full sort. The duplicate message embeds a formatted
 * date, so the tests that check it pin the format settings with TFormatSettingsGuard.
 */
#include <QRandomGenerator>
#include <algorithm>

#include "dates.h"
#include "errors.h"
#include "format_settings.h"
#include "test_helpers.h"
#include "tseries.h"

namespace {

// One second as a fraction of a day, because TDateTime counts days; 0.4 * Second is 0.4 s.
const double Second = 1.0 / 86400;

// The plain rule: linear scan for the first same date, append and sort the
// whole list for an out-of-order record.
struct TReferenceSeries {
    std::vector<TDateTime> Dates;
    // Returns the first index whose date DiffInSeconds puts zero seconds away, or -1.
    // TTSeries::IndexOf must match this, including how sub-second gaps round.
    int IndexOf(TDateTime d) const
    {
        for (size_t i = 0; i < Dates.size(); ++i)
            if (DiffInSeconds(Dates[i], d) == 0)
                return int(i);
        return -1;
    }
    // Returns -2 for a same-second duplicate and leaves Dates unchanged, which is the code the
    // test gives TTSeries's EError. Otherwise returns the index of the new date.
    int Add(TDateTime d)
    {
        // A date strictly later than the last one just appends, so there is no duplicate search or
        // sort on this path.
        if (Dates.empty() || DiffInSeconds(d, Dates.back()) > 0) {
            Dates.push_back(d);
            return int(Dates.size()) - 1;
        }
        if (IndexOf(d) >= 0)
            return -2;
        Dates.push_back(d);
        // Ordering by DiffInSeconds uses the same measure as the duplicate check, so the sorted
        // order and the matching agree.
        std::sort(Dates.begin(), Dates.end(), [](TDateTime a, TDateTime b) { return DiffInSeconds(a, b) < 0; });
        return IndexOf(d);
    }
};

} // namespace

// A new record holds the null value -99999 in all three value columns, code -1 and an empty
// comment. Items beyond Count-1 raises EListError naming the index.
TEST(TTSeries, NewRecordDefaults)
{
    TTSeries s;
    EXPECT_EQ(s.AddDate(EncodeDateTime(2009, 6, 23, 10, 0)), 0);
    const TTSeriesRec &r = s.Items(0);
    EXPECT_EQ(r.Value1, -99999);
    EXPECT_EQ(r.Value2, -99999);
    EXPECT_EQ(r.Value3, -99999);
    EXPECT_EQ(r.Code, -1);
    EXPECT_TRUE(r.Comment.isEmpty());
    EXPECT_EQ(MessageOf<EListError>([&] { s.Items(1); }), QStringLiteral("List index out of bounds (1)"));
}

TEST(TTSeries, OrderAndDuplicates)
{
    // Default settings give the duplicate message a known date pattern.
    TFormatSettingsGuard defaults{TFormatSettings()};
    TTSeries s;
    const TDateTime t10 = EncodeDateTime(2009, 6, 23, 10, 0), t12 = EncodeDateTime(2009, 6, 23, 12, 0);
    s.AddDate(t10);
    EXPECT_EQ(s.AddDate(t12), 1);
    // 11:00 falls between 10:00 and 12:00, so AddDate returns its sorted index 1 rather than the
    // end.
    EXPECT_EQ(s.AddDate(EncodeDateTime(2009, 6, 23, 11, 0)), 1); // inserted at its place
    EXPECT_EQ(s.Last().Date, t12);
    // After the insert, t12 sits at index 2, so one second later lands at index 3.
    EXPECT_EQ(s.AddDate(t12 + Second), 3);                      // one second later appends

    // 0.4 s away is the same date; the series is unchanged.
    EXPECT_EQ(MessageOf<EError>([&] { s.AddDate(t10 + 0.4 * Second); }),
              QStringLiteral("Η εγγραφή με ημ/α: 23/06/2009 10:00:00 ήδη υπάρχει στη χρονοσειρά"));
    // The failed AddDate left the count at 4.
    EXPECT_EQ(s.Count(), 4);
    // A gap of 0.4 s counts as the same date while 0.6 s does not, so the gap is rounded to whole
    // seconds rather than truncated.
    EXPECT_EQ(s.IndexOf(t10 - 0.4 * Second), 0);
    EXPECT_EQ(s.IndexOf(t10 + 0.6 * Second), -1);

    // Midnight leaves the time out; the locale's own separators and patterns are used.
    TFormatSettings greek;
    greek.DateSeparator = QLatin1Char('-');
    greek.ShortDateFormat = QStringLiteral("d/m/yyyy");
    TFormatSettingsGuard guard(greek);
    // A midnight date formatted with the d/m/yyyy pattern and the '-' separator gives 1-7-2009 in
    // the message below.
    s.AddDate(EncodeDate(2009, 7, 1));
    EXPECT_EQ(MessageOf<EError>([&] { s.AddDate(EncodeDate(2009, 7, 1)); }),
              QStringLiteral("Η εγγραφή με ημ/α: 1-7-2009 ήδη υπάρχει στη χρονοσειρά"));
}

TEST(TTSeries, DatesBefore1899OrderByTheContinuousCount)
{
    TTSeries s;
    // -1.25 is 29 Dec 1899 06:00, -1.75 is 29 Dec 1899 18:00, -2.5 is 28 Dec 1899 12:00.
    for (double d : {-1.25, -1.75, -2.5, 0.25})
        s.AddDate(d);
    std::vector<double> got;
    for (int i = 0; i < s.Count(); ++i)
        got.push_back(s.Items(i).Date);
    // The order is chronological, not numeric: -1.25 (06:00) comes before -1.75 (18:00) of the
    // same day, although -1.75 is the smaller number.
    EXPECT_EQ(got, (std::vector<double>{-2.5, -1.25, -1.75, 0.25}));
    // IndexOf finds -1.75 at its chronological place.
    EXPECT_EQ(s.IndexOf(-1.75), 2);
}

TEST(TTSeries, BisectionAndInsertionMatchTheLinearRule)
{
    // Dates on a coarse grid of half seconds, so that near-duplicates and the
    // rounding of halves come up often.
    QRandomGenerator rng(12345);
    for (int round = 0; round < 20; ++round) {
        TTSeries s;
        TReferenceSeries ref;
        for (int i = 0; i < 300; ++i) {
            // Offsets run from -200 to 199 half seconds around day 40000. Odd rounds subtract
            // 40001, centring the dates on day -1 so the negative-date ordering is exercised too.
            const TDateTime d = 40000 + (int(rng.bounded(400)) - 200) * 0.5 * Second + (round % 2 ? -40001 : 0);
            int got;
            try {
                // TTSeries reports a duplicate by throwing EError; mapping it to -2 makes it
                // comparable with the reference.
                got = s.AddDate(d);
            } catch (const EError &) {
                got = -2;
            }
            ASSERT_EQ(got, ref.Add(d));
            // The probe is shifted by -0.6, -0.3, 0, 0.3 or 0.6 s, straddling the half-second
            // boundary of the same-date rule.
            const TDateTime probe = d + (int(rng.bounded(5)) - 2) * 0.3 * Second;
            ASSERT_EQ(s.IndexOf(probe), ref.IndexOf(probe));
        }
        // After 300 adds, both lists must hold the same dates in the same order.
        ASSERT_EQ(size_t(s.Count()), ref.Dates.size());
        for (int i = 0; i < s.Count(); ++i)
            ASSERT_EQ(s.Items(i).Date, ref.Dates[size_t(i)]);
    }
}

TEST(TTSeries, MeanAndBadColumn)
{
    TTSeries s;
    // Mean of an empty series is 0.
    EXPECT_EQ(s.Mean(1), 0);
    s.AddDate(1);
    s.AddDate(2);
    s.AddDate(3);
    // Null values are left out; with none left, Mean gives 0.
    EXPECT_EQ(s.Mean(2), 0); // all null
    s.Items(0).Value2 = 1;
    s.Items(2).Value2 = 4;
    // The two non-null values give (1 + 4) / 2; the null middle record is skipped.
    EXPECT_EQ(s.Mean(2), 2.5);
    // Valid columns are 1 to 3; 0 and 4 must raise EAssertionFailed from module program_types.
    for (int bad : {0, 4}) {
        try {
            s.Mean(bad);
            ADD_FAILURE() << "no assertion for column " << bad;
        } catch (const EAssertionFailed &e) {
            EXPECT_EQ(e.module(), QStringLiteral("program_types"));
        }
    }
    s.Delete(1);
    EXPECT_EQ(s.Count(), 2);
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
}
