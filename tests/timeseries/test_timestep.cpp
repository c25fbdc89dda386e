// Time steps: ordering, codes, and the grid rules a series applies.

#include "ts_test_util.h"

#include "format_settings.h"
#include "timestep.h"

// Comparisons rank minute-based steps below month-based ones and then by length; tsNone ranks
// below tsFiveMinutes, and tsVariable compares equal to tsNone.
TEST(TimeStep, OrderingFollowsKindThenLength)
{
    EXPECT_TRUE(tsVariable == tsNone);
    EXPECT_TRUE(tsDaily < tsMonthly);
    EXPECT_FALSE(tsMonthly < tsDaily);
    EXPECT_TRUE(tsTenYears > tsAnnual);
    EXPECT_TRUE(tsAnnual > tsSixMonths);
    EXPECT_TRUE(tsNone < tsFiveMinutes);
    EXPECT_FALSE(tsNone > tsFiveMinutes);
    EXPECT_TRUE(tsMonthly >= tsMonthly);
    EXPECT_FALSE(tsMonthly < tsMonthly);
    // Every month-based step is above every minute-based step, however long.
    EXPECT_TRUE(tsMonthly > MakeTimeStep(100000, 0));
    // The code takes no part in comparisons.
    EXPECT_TRUE(MakeTimeStep(60, 0, 99) == tsHourly);
}

TEST(TimeStep, MakeTimeStepRefusesTwoLengths)
{
    // When both lengths are nonzero, MakeTimeStep throws EError instead of choosing one of them.
    EXPECT_EQ(MessageOf<EError>([] { MakeTimeStep(5, 1, 0); }),
              "One of length in minutes or length in months should be zero");
    // A step with zero minutes and three months is accepted, and its third argument is kept as its
    // code.
    const TTimeStep step = MakeTimeStep(0, 3, 8);
    EXPECT_EQ(step.LengthMonths, 3);
    EXPECT_EQ(step.Code, 8);
}

TEST(TimeStep, CodesAndStandardTable)
{
    // Known codes map to standard steps. Codes 0 and 9 both give a zero step with code 0, while
    // code 6 gives a step that carries code 6.
    EXPECT_TRUE(TimeStepOfCode(5) == tsAnnual);
    EXPECT_EQ(TimeStepOfCode(0).Code, 0);
    EXPECT_TRUE(TimeStepOfCode(0).IsZero());
    EXPECT_EQ(TimeStepOfCode(9).Code, 0);
    EXPECT_TRUE(TimeStepOfCode(9).IsZero());
    EXPECT_TRUE(TimeStepOfCode(7) == tsFiveMinutes);
    EXPECT_EQ(TimeStepOfCode(6).Code, 6);

    // TimeStepCode maps a step back to its code: zero lengths give 6 and 1440 minutes gives 3. A
    // length with no standard match returns the step's own code, as 42 for seven minutes and 0 for
    // fifteen.
    EXPECT_EQ(TimeStepCode(MakeTimeStep(0, 0, 0)), 6);
    EXPECT_EQ(TimeStepCode(MakeTimeStep(15, 0, 0)), 0);
    EXPECT_EQ(TimeStepCode(MakeTimeStep(1440, 0, 0)), 3);
    EXPECT_EQ(TimeStepCode(MakeTimeStep(7, 0, 42)), 42); // no standard twin

    // The table opens with these eight steps in this order, each with its code. Every later entry
    // has code 0 and equals no earlier entry, so looking a step up by equality finds one entry.
    const auto &table = StandardTimeSteps();
    const TTimeStep head[] = {tsFiveMinutes, tsTenMinutes, tsHourly, tsDaily,
                              tsMonthly,     tsAnnual,     tsVariable, tsNone};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(table[i] == head[i]) << i;
        EXPECT_EQ(table[i].Code, head[i].Code) << i;
    }
    for (size_t i = 8; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Code, 0) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(table[i] == table[j]) << i << " " << j;
    }
}

// The first record at minute 7 anchors the ten-minute grid as {7, 0}. The grid runs both ways:
// 00:17 matches, and so does 23:57 of the day before, since 7 − 10 = −3 minutes.
TEST(TimeStepGrid, StrictTenMinutesFollowsTheFirstRecord)
{
    TTimeseries ts;
    MakeStrict(ts, tsTenMinutes, D(2009, 1, 1, 0, 7));
    EXPECT_EQ(ts.NominalOffset(), (TStepOffset{7, 0}));
    EXPECT_TRUE(ts.DateMatchesTimeStep(D(2009, 1, 1, 0, 17), false));
    EXPECT_TRUE(ts.DateMatchesTimeStep(D(2008, 12, 31, 23, 57), false));
    EXPECT_FALSE(ts.DateMatchesTimeStep(D(2009, 1, 1, 0, 20), false));
    // A date 30 seconds off the grid fails for a minute-based step, unlike the monthly case below.
    EXPECT_FALSE(ts.DateMatchesTimeStep(D(2009, 1, 1, 0, 17, 30), false));
    // 7 minutes as a fraction of a day, 7 / 1440.
    EXPECT_NEAR(ts.ActualOffsetDays(), 7.0 / 1440, 1e-15);
}

// For a series that is not strict, any date matches unless the second argument is true. The
// nominal offset and the offset in days throw EError because they have no grid to read.
TEST(TimeStepGrid, NotStrictMatchesUnlessCheckedAlways)
{
    TTimeseries ts;
    ts.SetTimeStep(tsHourly);
    ts.Add(D(2009, 1, 1, 10), false, 1, QString(), 0);
    EXPECT_TRUE(ts.DateMatchesTimeStep(D(2009, 1, 1, 10, 30), false));
    // Checked anyway, against the grid from midnight of day zero.
    EXPECT_FALSE(ts.DateMatchesTimeStep(D(2009, 1, 1, 10, 30), true));
    // 12:00 lies on an hourly grid counted from midnight of day zero; 10:30 does not.
    EXPECT_TRUE(ts.DateMatchesTimeStep(D(2009, 1, 1, 12), true));
    EXPECT_EQ(MessageOf<EError>([&] { ts.NominalOffset(); }),
              "Nominal offset can read only if time step is strict");
    EXPECT_EQ(MessageOf<EError>([&] { ts.ActualOffsetDays(); }),
              "Nominal offset can read only if time step is strict");
}

TEST(TimeStepGrid, MonthBasedSteps)
{
    TTimeseries monthly;
    monthly.SetTimeStep(tsMonthly);
    // Setting a month-based step makes the series strict by itself.
    EXPECT_TRUE(monthly.TimeStepStrict());
    monthly.Add(D(2009, 1, 1), false, 1, QString(), 0);
    EXPECT_TRUE(monthly.DateMatchesTimeStep(D(2011, 7, 1), false));
    EXPECT_FALSE(monthly.DateMatchesTimeStep(D(2011, 7, 2), false));
    EXPECT_FALSE(monthly.DateMatchesTimeStep(D(2011, 7, 1, 0, 10), false));
    EXPECT_TRUE(monthly.DateMatchesTimeStep(D(2011, 7, 1, 0, 0, 30), false)); // seconds are not looked at

    // A first record in February gives the offset {0, 1}, one month into a three-month step. The
    // grid is then February, May, August and November of every year, reaching back before the
    // first record as well.
    TTimeseries quarter;
    quarter.SetTimeStep(tsThreeMonths);
    quarter.Add(D(2009, 2, 1), false, 1, QString(), 0);
    EXPECT_EQ(quarter.NominalOffset(), (TStepOffset{0, 1}));
    EXPECT_TRUE(quarter.DateMatchesTimeStep(D(2009, 5, 1), false));
    EXPECT_TRUE(quarter.DateMatchesTimeStep(D(2008, 11, 1), false));
    EXPECT_FALSE(quarter.DateMatchesTimeStep(D(2009, 6, 1), false));
}

// The hydrological year sets the nominal offset to nine months, so October matches before any
// record exists.
TEST(TimeStepGrid, HydrologicalYear)
{
    TTimeseries ts;
    ts.SetTimeStep(tsAnnual);
    ts.SetHydrologicalYear(true);
    EXPECT_EQ(ts.NominalOffset(), (TStepOffset{0, 9}));
    EXPECT_TRUE(ts.DateMatchesTimeStep(D(2009, 10, 1), false));
    EXPECT_FALSE(ts.DateMatchesTimeStep(D(2009, 1, 1), false));
    ts.Add(D(2009, 10, 1), false, 1, QString(), 0);
    EXPECT_EQ(ts.NominalOffset(), (TStepOffset{0, 9})); // kept by the first record
    EXPECT_EQ(ts.Items(0).DateText(), "2009-10");
    ts.Add(D(2099, 10, 1), false, 1, QString(), 0);
    EXPECT_EQ(ts.Items(1).DateText(), "2099-00");
}

// Each step has its own label. Minute steps show minutes and drop seconds. The monthly label uses
// the settings' date separator, while multi-month spans use '/'. Years are padded to four
// characters with spaces, and multi-year spans show an inclusive last year, so 2001 plus ten years
// gives 2001 − 2010.
TEST(TimeStepGrid, DateLabelsByStep)
{
    struct Case {
        TTimeStep step;
        TDateTime date;
        const char *label;
    } cases[] = {
        {tsNone, D(2009, 3, 7, 14, 30, 20), "2009-03-07 14:30"},
        {tsDaily, D(2009, 3, 7), "2009-03-07 00:00"},
        {tsMonthly, D(2009, 3, 1), "2009.03"}, // the locale's date separator
        {tsThreeMonths, D(2009, 1, 1), "2009/01 - 2009/03"},
        {tsSixMonths, D(2009, 11, 1), "2009/11 - 2010/04"},
        {tsAnnual, D(2009, 1, 1), "2009"},
        {tsAnnual, D(987, 1, 1), " 987"},
        {tsTwoYears, D(2009, 1, 1), "2009 - 2010"},
        {tsTenYears, D(2001, 1, 1), "2001 - 2010"},
    };
    // Only the date separator is changed, so the monthly label shows '.' while the other fields
    // keep their settings.
    TFormatSettings settings = FormatSettings();
    settings.DateSeparator = QLatin1Char('.');
    TFormatSettingsGuard guard(settings);
    for (const Case &c : cases) {
        TTimeseries ts;
        ts.SetTimeStep(c.step);
        ts.Add(c.date, false, 1, QString(), 0);
        EXPECT_EQ(ts.Items(0).DateText(), QString::fromLatin1(c.label)) << c.label;
    }
}

// Half a day is 720 minutes. The month part differs by step: 1 for monthly, 0 for daily and 12 for
// annual, as the three cases show. Setting the offset also marks the series as modified.
TEST(TimeStepGrid, ActualOffsetFromDays)
{
    TTimeseries ts;
    ts.SetTimeStep(tsMonthly);
    ts.SetModified(false);
    ts.SetActualOffsetDays(0.5);
    EXPECT_EQ(ts.ActualOffset(), (TStepOffset{720, 1}));
    EXPECT_TRUE(ts.Modified());
    EXPECT_DOUBLE_EQ(ts.ActualOffsetDays(), 0.5);

    TTimeseries daily;
    daily.SetTimeStep(tsDaily);
    daily.SetActualOffsetDays(0.5);
    EXPECT_EQ(daily.ActualOffset(), (TStepOffset{720, 0}));

    TTimeseries annual;
    annual.SetTimeStep(tsAnnual);
    annual.SetActualOffsetDays(-0.25);
    // −0.25 × 1440 = −360 minutes.
    EXPECT_EQ(annual.ActualOffset(), (TStepOffset{-360, 12}));
}
