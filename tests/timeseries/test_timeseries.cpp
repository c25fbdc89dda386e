// The series container: properties with their rules, adding and finding
// records, copying, listeners.

#include "ts_test_util.h"

#include <algorithm>
#include <random>

TEST(Timeseries, NewSeriesDefaults)
{
    TTimeseries ts;
    EXPECT_TRUE(ts.TimeStep() == tsNone);
    EXPECT_EQ(ts.TimeStep().Code, 0);
    EXPECT_EQ(ts.Precision(), 2);
    EXPECT_EQ(ts.VariableType(), vtInstantaneous);
    EXPECT_EQ(ts.FileVersion(), 2);
    EXPECT_FALSE(ts.TimeStepStrict());
    EXPECT_FALSE(ts.Modified());
    EXPECT_EQ(ts.Count(), 0);
    EXPECT_EQ(ts.ActualOffset(), TStepOffset{});
    EXPECT_EQ(ts.VariableId(), 0);
}

TEST(Timeseries, TimeStepRules)
{
    TTimeseries ts;
    ts.SetTimeStep(tsVariable); // same lengths as tsNone: nothing happens
    EXPECT_EQ(ts.TimeStep().Code, 0);
    EXPECT_FALSE(ts.Modified());

    // A monthly step forces strictness on and refuses to turn it off. The strict flag then
    // survives a change to hourly and clears only at tsNone.
    ts.SetTimeStep(tsMonthly);
    EXPECT_TRUE(ts.TimeStepStrict());
    EXPECT_TRUE(ts.Modified());
    EXPECT_EQ(MessageOf<EError>([&] { ts.SetTimeStepStrict(false); }),
              "Time steps greater or equal than monthly are always considered strict.");
    ts.SetTimeStep(tsHourly);
    EXPECT_TRUE(ts.TimeStepStrict());
    EXPECT_EQ(ts.TimeStep().Code, 2);
    ts.SetTimeStep(tsNone);
    EXPECT_FALSE(ts.TimeStepStrict());
    // A negative length is refused, and the previous step is kept.
    EXPECT_EQ(MessageOf<EError>([&] { ts.SetTimeStep(MakeTimeStep(0, -3)); }), "Time step lengths cannot be negative");
    EXPECT_TRUE(ts.TimeStep() == tsNone);

    ts.SetTimeStep(tsDaily);
    ts.Add(D(2009, 1, 1), false, 1, QString(), 0);
    // Once the series holds a record, a step with different lengths is refused and the daily step
    // stays.
    EXPECT_EQ(MessageOf<EError>([&] { ts.SetTimeStep(tsHourly); }),
              "Cannot change time step of a non empty time series");
    EXPECT_TRUE(ts.TimeStep() == tsDaily);
    ts.SetTimeStep(MakeTimeStep(1440, 0, 0)); // equal: no error, the code stays
    EXPECT_EQ(ts.TimeStep().Code, 3);
}

TEST(Timeseries, StrictnessNeedsEveryRecordOnTheGrid)
{
    TTimeseries ts;
    ts.SetTimeStep(tsHourly);
    // The 10:30 record is off the hourly grid set by the 10:00 one, so strictness is refused. The
    // message counts records from 1, and SetTimeStepStrict throws the same message.
    ts.Add(D(2009, 1, 1, 10), false, 1, QString(), 0);
    ts.Add(D(2009, 1, 1, 10, 30), false, 1, QString(), 0);
    QString message;
    EXPECT_FALSE(ts.CanSetTimeStepStrict(message));
    EXPECT_EQ(message, "Can't set time step strict. Record nr. 2 with Date=2009-01-01 10:30 does not fit");
    EXPECT_EQ(MessageOf<EError>([&] { ts.SetTimeStepStrict(true); }), message);
    EXPECT_FALSE(ts.TimeStepStrict());

    TTimeseries ok;
    ok.SetTimeStep(tsHourly);
    ok.Add(D(2009, 1, 1, 10), false, 1, QString(), 0);
    // On success the message is cleared. A record at 10:00 on an hourly grid leaves a zero nominal
    // offset.
    EXPECT_TRUE(ok.CanSetTimeStepStrict(message));
    EXPECT_TRUE(message.isEmpty());
    ok.SetTimeStepStrict(true);
    EXPECT_EQ(ok.NominalOffset(), TStepOffset{});
}

TEST(Timeseries, AddAndInsertAtCheckTheGrid)
{
    TTimeseries ts;
    // Add names the offending date in its message; InsertAt does not.
    MakeStrict(ts, tsHourly, D(2009, 1, 1, 10));
    EXPECT_EQ(MessageOf<EError>([&] { ts.Add(D(2009, 1, 1, 11, 30), false, 1, QString(), 0); }),
              "Record date does not match constraints (2009-01-01 11:30).");
    EXPECT_EQ(MessageOf<EError>([&] { ts.InsertAt(1, D(2009, 1, 1, 11, 30), false, 1, QString(), 0); }),
              "Record date does not match constraints");
    EXPECT_EQ(ts.Count(), 1);
    // Add returns the new record's index. An index past the end or below zero throws EListError,
    // as do First and Last on an empty series.
    EXPECT_EQ(ts.Add(D(2009, 1, 1, 12), false, 1, QString(), 0), 1);
    EXPECT_THROW(ts.InsertAt(5, D(2009, 1, 1, 15), false, 1, QString(), 0), EListError);
    EXPECT_THROW(ts.Items(2), EListError);
    EXPECT_THROW(ts.Items(-1), EListError);
    TTimeseries empty;
    EXPECT_THROW(empty.First(), EListError);
    EXPECT_THROW(empty.Last(), EListError);
}

TEST(Timeseries, InsertAtTheStartOfAMonthBasedSeriesMovesTheGrid)
{
    // On a three-month step the offset in months follows the first record. May gives 4, and
    // inserting February before it moves the offset to 1.
    TTimeseries ts;
    ts.SetTimeStep(tsThreeMonths);
    ts.Add(D(2009, 5, 1), false, 1, QString(), 0);
    EXPECT_EQ(ts.NominalOffset(), (TStepOffset{0, 4}));
    ts.InsertAt(0, D(2009, 2, 1), false, 1, QString(), 0);
    EXPECT_EQ(ts.NominalOffset(), (TStepOffset{0, 1}));
}

TEST(Timeseries, InsertKeepsDateOrder)
{
    TTimeseries ts;
    ts.Add(D(2009, 1, 10), false, 10, QString(), 0);
    ts.Add(D(2009, 1, 20), false, 20, QString(), 0);
    // Insert finds the place by date and returns it, refusing an equal date. 5 January takes index
    // 0 and 30 January index 3, so 15 January lands between 10 and 20 at index 2.
    EXPECT_EQ(MessageOf<ERecordAlreadyExists>([&] { ts.Insert(D(2009, 1, 10), false, 1, QString(), 0); }),
              "A record with that date already exists.");
    EXPECT_EQ(ts.Insert(D(2009, 1, 5), false, 5, QString(), 0), 0);
    EXPECT_EQ(ts.Insert(D(2009, 1, 30), false, 30, QString(), 0), 3);
    EXPECT_EQ(ts.Insert(D(2009, 1, 15), false, 15, QString(), 0), 2);

    // Many inserts in random order give the sorted list.
    std::vector<int> days(200);
    for (int i = 0; i < 200; ++i)
        days[size_t(i)] = 100 + i * 3;
    // A fixed seed keeps the order the same on every run. Each value equals its day, so sorted
    // dates show as the values 100, 103, 106 and so on.
    std::shuffle(days.begin(), days.end(), std::mt19937(7));
    TTimeseries big;
    for (int day : days)
        big.Insert(D(2000, 1, 1) + day, false, day, QString(), 0);
    for (int i = 0; i < big.Count(); ++i)
        EXPECT_EQ(big.Items(i).AsFloat(), 100 + i * 3);
}

TEST(Timeseries, SearchingByDate)
{
    TTimeseries ts;
    EXPECT_EQ(ts.FirstIndexFrom(D(2009, 1, 1)), -1);
    EXPECT_EQ(ts.IndexOf(D(2009, 1, 1)), -1);
    for (int i = 0; i < 5; ++i)
        ts.Add(D(2009, 1, 1 + 2 * i), false, i, QString(), 0); // 1, 3, 5, 7, 9 January
    // FirstIndexFrom gives the first record at or after the date, or -1 when every record is
    // before it. For example, 4 January gives index 2, the record of the 5th.
    EXPECT_EQ(ts.FirstIndexFrom(D(2009, 1, 10)), -1);
    EXPECT_EQ(ts.FirstIndexFrom(D(2008, 1, 1)), 0);
    EXPECT_EQ(ts.FirstIndexFrom(D(2009, 1, 4)), 2);
    EXPECT_EQ(ts.FirstIndexFrom(D(2009, 1, 7)), 3);
    EXPECT_EQ(ts.IndexOf(D(2009, 1, 7)), 3);
    EXPECT_EQ(ts.IndexOf(D(2009, 1, 7, 0, 0, 0, 400)), 3); // to the second
    // One whole second later no longer matches.
    EXPECT_EQ(ts.IndexOf(D(2009, 1, 7, 0, 0, 1)), -1);
    EXPECT_EQ(ts.IndexOf(D(2009, 1, 4)), -1);
}

TEST(Timeseries, HydrologicalYearProperty)
{
    TTimeseries daily;
    daily.SetTimeStep(tsDaily);
    // Reading or setting the hydrological year needs an annual step.
    EXPECT_EQ(MessageOf<EError>([&] { daily.HydrologicalYear(); }), "Time step is not annual.");
    EXPECT_EQ(MessageOf<EError>([&] { daily.SetHydrologicalYear(true); }), "Time step is not annual.");

    TTimeseries annual;
    annual.SetTimeStep(tsAnnual);
    EXPECT_FALSE(annual.HydrologicalYear());
    annual.SetHydrologicalYear(true);
    EXPECT_TRUE(annual.HydrologicalYear());
    annual.SetHydrologicalYear(false);
    EXPECT_FALSE(annual.HydrologicalYear());
    // The hydrological year can be changed only while the series is empty.
    annual.Add(D(2009, 1, 1), false, 1, QString(), 0);
    EXPECT_EQ(MessageOf<EError>([&] { annual.SetHydrologicalYear(true); }),
              "Cannot alter hydrological year property in a non empty time series");
}

TEST(Timeseries, PrecisionTitleVariableType)
{
    TTimeseries ts;
    // Precision is capped at 18. Negative values are kept, and any change marks the series
    // modified.
    ts.SetPrecision(25);
    EXPECT_EQ(ts.Precision(), 18);
    ts.SetPrecision(-3);
    EXPECT_EQ(ts.Precision(), -3);
    EXPECT_TRUE(ts.Modified());

    TTimeseries t2;
    int content = 0, structure = 0;
    t2.AddContentListener([&] { ++content; });
    t2.AddStructureListener([&] { ++structure; });
    // Setting the same title twice notifies content listeners once. Repeating the variable type
    // likewise notifies structure listeners once.
    t2.SetTitle("T");
    t2.SetTitle("T");
    EXPECT_EQ(content, 1);
    EXPECT_TRUE(t2.Modified()); // marked without the modified notification
    t2.SetVariableType(vtAverage);
    t2.SetVariableType(vtAverage);
    EXPECT_EQ(structure, 1);
}

TEST(Timeseries, VariableTypeTexts)
{
    // Parsing ignores case but otherwise needs the spelling in this table, so a different spelling
    // is refused. 8 lies past the last type and fails an assertion.
    const char *texts[] = {"Unknown", "Instantaneous", "Cumulative", "Average",
                           "Maximum", "Minimum",       "Stdev",      "Vector averrage"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(VariableTypeText(TVariableType(i)), QString::fromLatin1(texts[i]));
        EXPECT_EQ(TextToVariableType(QString::fromLatin1(texts[i]).toUpper()), i);
    }
    EXPECT_EQ(TextToVariableType("vector AVERRAGE"), vtVectorAverage);
    EXPECT_EQ(MessageOf<EConvertError>([] { TextToVariableType("Vector average"); }),
              "Vector average: This string is not recognized as a variable type.");
    EXPECT_THROW(VariableTypeText(TVariableType(8)), EAssertionFailed);
}

TEST(Timeseries, ModifiedFalseResetsEveryStatus)
{
    TTimeseries ts;
    // The three records carry the non-zero statuses 2, 1 and 7.
    ts.Add(D(2009, 1, 1), false, 1, QString(), 2);
    ts.Add(D(2009, 1, 2), false, 1, QString(), 1);
    ts.Add(D(2009, 1, 3), false, 1, QString(), 7);
    int content = 0;
    ts.AddContentListener([&] { ++content; });
    ts.SetModified(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ts.Items(i).Status(), 0);
    EXPECT_EQ(content, 4); // the flag, then each status that changed
    // A second call changes nothing and notifies no one.
    ts.SetModified(false);
    EXPECT_EQ(content, 4);
}

TEST(Timeseries, ClearEmptiesRecordsAndDictionary)
{
    TTimeseries ts;
    ts.SetTimeStep(tsDaily);
    ts.SetTimeStepStrict(true);
    // In a strict daily series, a 6:00 record gives a nominal offset of 360 minutes.
    ts.Add(D(2009, 1, 1, 6), false, 1, "A", 0);
    EXPECT_EQ(ts.NominalOffset().Minutes, 360);
    ts.SetModified(false);
    int structure = 0;
    const int id = ts.AddStructureListener([&] { ++structure; });
    // Clear drops the records and flag texts, marks the series modified, zeroes the offset and
    // notifies structure listeners once.
    ts.Clear();
    EXPECT_EQ(ts.Count(), 0);
    EXPECT_TRUE(ts.FlagTexts().isEmpty());
    EXPECT_EQ(ts.FlagIds().Count(), 0);
    EXPECT_TRUE(ts.Modified());
    EXPECT_EQ(ts.NominalOffset(), TStepOffset{});
    EXPECT_EQ(structure, 1);
    // Once removed by its id, the listener is not called on the next change.
    ts.RemoveStructureListener(id);
    ts.Add(D(2009, 1, 1), false, 1, QString(), 0);
    EXPECT_EQ(structure, 1);
}

TEST(Timeseries, AssignCopiesPropertiesRecordsAndFlags)
{
    TTimeseries source;
    source.SetTimeStep(tsHourly);
    source.SetTimeStepStrict(true);
    source.SetTitle("Flow");
    source.SetMUnit("m3/s");
    source.SetComment("line 1\r\nline 2");
    source.SetPrecision(3);
    source.SetVariableId(12);
    source.SetVariable("Q");
    source.SetVariableType(vtMaximum);
    source.SetTimeZone("EET (UTC+0200)");
    source.SetActualOffsetDays(0); // minute steps: no months
    source.Add(D(2009, 1, 1, 10, 15), false, 1.5, "b a", 2);
    source.Add(D(2009, 1, 1, 11, 15), true, 0, QString(), 0);
    source.Add(D(2009, 1, 1, 12, 15), false, -2, "SUSPECT", 1);

    // Runs once with the source modified and once not, since Assign copies that flag too. It also
    // replaces the target's own record and its OLD flag.
    for (bool modified : {true, false}) {
        source.SetModified(modified);
        TTimeseries copy;
        copy.Add(D(1990, 1, 1), false, 0, "OLD", 0);
        copy.Assign(source);
        EXPECT_EQ(copy.Modified(), modified);
        EXPECT_TRUE(copy.TimeStep() == tsHourly);
        EXPECT_TRUE(copy.TimeStepStrict());
        EXPECT_EQ(copy.NominalOffset(), source.NominalOffset());
        EXPECT_EQ(copy.Title(), "Flow");
        EXPECT_EQ(copy.MUnit(), "m3/s");
        EXPECT_EQ(copy.Comment(), source.Comment());
        EXPECT_EQ(copy.Precision(), 3);
        EXPECT_EQ(copy.VariableId(), 12);
        EXPECT_EQ(copy.Variable(), "Q");
        EXPECT_EQ(copy.VariableType(), vtMaximum);
        EXPECT_EQ(copy.TimeZone(), source.TimeZone());
        EXPECT_EQ(copy.FlagTexts(), source.FlagTexts());
        ASSERT_EQ(copy.Count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(copy.Items(i).Date(), source.Items(i).Date());
            EXPECT_EQ(copy.Items(i).IsNull(), source.Items(i).IsNull());
            EXPECT_EQ(copy.Items(i).StoredValue(), source.Items(i).StoredValue());
            EXPECT_EQ(copy.Items(i).Flags(), source.Items(i).Flags());
            EXPECT_EQ(copy.Items(i).Status(), source.Items(i).Status());
        }
    }

    // Assigning a series to itself keeps it whole.
    source.Assign(source);
    EXPECT_EQ(source.Count(), 3);
    EXPECT_EQ(source.Items(2).Flags(), "SUSPECT");
}

TEST(Timeseries, AssignPropertiesLeavesRecordsAndFileData)
{
    TTimeseries source;
    source.SetTimeStep(tsAnnual);
    source.SetHydrologicalYear(true);
    source.SetTitle("S");
    TTimeseries target;
    target.Add(D(2001, 1, 1), false, 1, "X", 0);
    int calls = 0;
    target.AddContentListener([&] { ++calls; });
    target.AddStructureListener([&] { ++calls; });
    // Properties, the hydrological year among them, are copied with no listener call. The record
    // and its flag text X stay.
    target.AssignProperties(source);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(target.HydrologicalYear());
    EXPECT_EQ(target.Title(), "S");
    EXPECT_EQ(target.Count(), 1);
    EXPECT_EQ(target.FlagTexts(), QStringList{"X"});
}
