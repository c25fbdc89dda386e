// Records: dates to the second, single-precision values, flags through the
// owner's dictionary, text forms and change state.

#include "ts_test_util.h"

#include "format_settings.h"
#include "values.h"

#include <cfloat>
#include <climits>
#include <cmath>

// Tests for records held by a TTimeseries: dates rounded to the whole second, values kept in
// single precision, null records, value text by the series' precision and the current decimal
// separator, flags normalised and stored once in the owning series' dictionary, what a record with
// no owner refuses, copying a record between series, and the status, modified and listener effects
// of each change. Every test builds its own series and adds records through TTimeseries::Add, so
// each record has an owner unless constructed directly.
TEST(TsRecord, DateIsKeptToTheNearestSecond)
{
    TTimeseries ts;
    ts.Add(D(2009, 1, 1, 10, 0, 0, 600), false, 1, QString(), 0);
    ts.Add(D(2009, 1, 2, 10, 0, 0, 400), false, 1, QString(), 0);
    // 600 ms rounds up to the next second and 400 ms rounds down, so 10:00:00.600 is kept as
    // 10:00:01.
    EXPECT_EQ(ts.Items(0).Date(), D(2009, 1, 1, 10, 0, 1));
    EXPECT_EQ(ts.Items(1).Date(), D(2009, 1, 2, 10, 0, 0));
}

TEST(TsRecord, ValueIsSinglePrecision)
{
    TTimeseries ts;
    ts.Add(D(2009, 1, 1), false, 12.34, QString(), 0);
    // 12.34 is kept as a float, whose nearest value is 12.340000152587890625, so an exact compare
    // with that double shows single-precision storage.
    EXPECT_EQ(ts.Items(0).AsFloat(), 12.340000152587890625);
    ts.Items(0).SetAsFloat(0.1);
    EXPECT_EQ(ts.Items(0).AsFloat(), double(0.1f));
}

TEST(TsRecord, NullRecordRefusesAsFloat)
{
    TTimeseries ts;
    ts.Add(D(2009, 1, 1, 10, 30), true, 5, QString(), 0);
    const TTsRecord &r = ts.Items(0);
    EXPECT_TRUE(r.IsNull());
    // A null record has empty text, and AsFloat throws with the date in the default format
    // followed by ": Missing value".
    EXPECT_EQ(r.ValueText(), "");
    const QString expected = FormatDateTime(QString(), r.Date()) + ": Missing value";
    EXPECT_EQ(MessageOf<EValueIsNull>([&] { r.AsFloat(); }), expected);
    // A conversion error for callers that catch those.
    EXPECT_EQ(MessageOf<EConvertError>([&] { r.AsFloat(); }), expected);
}

TEST(TsRecord, ValueTextByPrecision)
{
    // Negative precision rounds to tens, hundreds and so on: 1234.5 at -2 gives 1200. Halves at -1
    // go to the even ten: 25 gives 20 and 35 gives 40. No minus sign is printed for a result of
    // zero: -0.001 at 2 gives "0.00" and -3 at -1 gives "0". 12.345 gives 12.35 because its float
    // is slightly above the half.
    struct Case {
        double value;
        int precision;
        const char *text;
    } cases[] = {
        {0.1, 2, "0.10"},   {12.345, 2, "12.35"}, {1234.5, -2, "1200"}, {25, -1, "20"},
        {35, -1, "40"},     {-3, -1, "0"},        {7, 0, "7"},          {-0.001, 2, "0.00"},
        {-1.5, 1, "-1.5"},  {1.0, 5, "1.00000"},  {123456789, -3, "123457000"},
        {5, INT32_MIN, "0"}, // a file may carry any integer
    };
    for (const Case &c : cases) {
        TTimeseries ts;
        ts.SetPrecision(c.precision);
        ts.Add(D(2009, 1, 1), false, c.value, QString(), 0);
        EXPECT_EQ(ts.Items(0).ValueText(), QString::fromLatin1(c.text)) << c.value << " " << c.precision;
    }
    TTimeseries ts;
    ts.Add(D(2009, 1, 1), false, 0.1, QString(), 0);
    // While the guard is in scope, ValueText uses a comma as the decimal separator.
    TDecimalSeparatorGuard comma(QLatin1Char(','));
    EXPECT_EQ(ts.Items(0).ValueText(), "0,10");
}

// A value beyond single precision would be written as inf or nan, which no
// reader takes back.
TEST(TsRecord, ValuesBeyondSinglePrecisionAreRefused)
{
    TTimeseries ts;
    ts.Add(D(2009, 1, 1), false, FLT_MAX, QString(), 0);
    // 1e39 is above FLT_MAX (about 3.4e38) and NaN is refused too, and neither call adds a record,
    // so the count stays 1.
    EXPECT_EQ(MessageOf<EError>([&] { ts.Add(D(2009, 1, 2), false, 1e39, QString(), 0); }), "Floating point overflow");
    EXPECT_EQ(MessageOf<EError>([&] { ts.Add(D(2009, 1, 2), false, NAN, QString(), 0); }),
              "Invalid floating point operation");
    EXPECT_EQ(ts.Count(), 1);
    TTsRecord &r = ts.Items(0);
    // The setters refuse out-of-range values as well, and the stored FLT_MAX stays unchanged.
    EXPECT_THROW(r.SetAsFloat(-1e39), EError);
    EXPECT_THROW(r.SetValueText("1e39"), EError);
    EXPECT_EQ(r.AsFloat(), FLT_MAX);
    ts.Add(D(2009, 1, 3), true, 1e39, QString(), 0); // a null record's value is never written
    EXPECT_TRUE(ts.Last().IsNull());
}

TEST(TsRecord, SetValueText)
{
    TTimeseries ts;
    ts.Add(D(2009, 1, 1), false, 3, QString(), 0);
    TTsRecord &r = ts.Items(0);
    // Text made only of whitespace makes the record null. Other text is trimmed before it is
    // parsed.
    r.SetValueText("  \t");
    EXPECT_TRUE(r.IsNull());
    r.SetValueText(" 1.5\t");
    EXPECT_FALSE(r.IsNull());
    EXPECT_EQ(r.AsFloat(), 1.5);
    EXPECT_EQ(MessageOf<EConvertError>([&] { r.SetValueText("abc"); }), "'abc' is not a valid floating point value");
    {
        TDecimalSeparatorGuard comma(QLatin1Char(','));
        r.SetValueText("2,25");
        EXPECT_EQ(r.AsFloat(), 2.25);
        // With a comma separator, a dot is not a decimal point, so "2.25" is refused.
        EXPECT_THROW(r.SetValueText("2.25"), EConvertError);
    }
}

TEST(TsRecord, StatusOnValueChanges)
{
    TTimeseries ts;
    ts.Add(D(2009, 1, 1), false, 3, QString(), 2);
    ts.Add(D(2009, 1, 2), false, 3, QString(), 0);
    ts.Items(0).SetAsFloat(4);
    ts.Items(1).SetNull();
    // Changing a value or nulling a record turns status 0 into 1 but leaves status 2 as it was.
    EXPECT_EQ(ts.Items(0).Status(), 2);
    EXPECT_EQ(ts.Items(1).Status(), 1);
    ts.SetModified(false);
    ts.Items(1).SetAsFloat(1);
    // A value change on a record also sets its owner's modified flag.
    EXPECT_TRUE(ts.Modified());
}

TEST(TsRecord, FlagsAreNormalised)
{
    TTimeseries ts;
    ts.Add(D(2009, 1, 1), false, 3, QString(), 0);
    TTsRecord &r = ts.Items(0);
    // Flags are uppercased, trimmed and have runs of spaces collapsed to one. FlagsText joins the
    // words with the given separator, and empty flags have id 0.
    r.SetFlags(" est  Suspect ");
    EXPECT_EQ(r.Flags(), "EST SUSPECT");
    EXPECT_EQ(r.FlagsText(QLatin1Char(',')), "EST,SUSPECT");
    r.SetFlags(QString());
    EXPECT_EQ(r.Flags(), "");
    EXPECT_EQ(r.FlagsId(), 0);
    // SetFlagsText splits on the given separator, and the words are then stored space-separated.
    r.SetFlagsText("x|y", QLatin1Char('|'));
    EXPECT_EQ(r.Flags(), "X Y");
    r.SetFlagsText("a;b", QLatin1Char(';'));
    EXPECT_EQ(r.Flags(), "A B");
    r.SetFlagsText(QString(), QLatin1Char(';'));
    EXPECT_EQ(r.Flags(), "");
}

TEST(TsRecord, FlagsDictionaryHoldsEachTextOnce)
{
    TTimeseries ts;
    // Case and runs of spaces are folded, so "a b", "A B" and "a  b" share one entry, as do "zeta"
    // and "ZETA". The two "mid" texts also share one, leaving four entries.
    const char *flags[] = {"zeta", "a b", "A B", "mid", "a  b", "ZETA", "alpha", "mid"};
    for (int i = 0; i < 8; ++i)
        ts.Add(D(2009, 1, 1 + i), false, i, QString::fromLatin1(flags[i]), 0);
    EXPECT_EQ(ts.FlagTexts(), (QStringList{"A B", "ALPHA", "MID", "ZETA"}));
    // Ids in order of first appearance, positions following the sorted list.
    ASSERT_EQ(ts.FlagIds().Count(), 4);
    // ZETA was seen first, so it has id 0, then A B is 1, MID is 2 and ALPHA is 3, while FlagTexts
    // stays alphabetical.
    EXPECT_EQ(ts.FlagsString(0), "ZETA");
    EXPECT_EQ(ts.FlagsString(1), "A B");
    EXPECT_EQ(ts.FlagsString(2), "MID");
    EXPECT_EQ(ts.FlagsString(3), "ALPHA");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ts.Items(i).Flags(), CollapseSpaces(QString::fromLatin1(flags[i]).toUpper()));
    EXPECT_EQ(ts.Items(1).FlagsId(), ts.Items(2).FlagsId());
    // Adding a text equal but for case gives the id it already has.
    EXPECT_EQ(ts.AddFlagsString("alpha"), 3);
    // Only ids 0 to 3 exist, so id 4 throws EListError.
    EXPECT_THROW(ts.FlagsString(4), EListError);
}

TEST(TsRecord, RecordWithoutOwner)
{
    // An ownerless record with empty flags can be built and keeps its value. DateText needs the
    // owner and throws EError, and every flag operation raises an assertion in module "ts",
    // including construction with non-empty flags.
    TTsRecord r(nullptr, D(2009, 1, 1), false, 1, QString(), 0);
    EXPECT_EQ(r.AsFloat(), 1);
    EXPECT_EQ(MessageOf<EError>([&] { r.DateText(); }), "TTsRecord must have an owner to do this operation.");
    try {
        r.SetFlags("A");
        ADD_FAILURE() << "no assertion";
    } catch (const EAssertionFailed &e) {
        EXPECT_EQ(e.module(), "ts");
        EXPECT_TRUE(e.message().startsWith("Cannot manipulate flags on a TTsRecord that has no owner."));
    }
    EXPECT_THROW(r.Flags(), EAssertionFailed);
    EXPECT_THROW(r.FlagsText(QLatin1Char(',')), EAssertionFailed);
    EXPECT_THROW(r.SetFlagsText("a", QLatin1Char(',')), EAssertionFailed);
    EXPECT_THROW(TTsRecord(nullptr, D(2009, 1, 1), false, 1, "A", 0), EAssertionFailed);
}

TEST(TsRecord, AssignMovesFlagsBetweenDictionaries)
{
    TTimeseries source;
    source.Add(D(2009, 1, 1), false, 12.34, "one", 2);
    source.Add(D(2009, 1, 2), false, 1, "SUSPECT", 1);
    TTimeseries target;
    target.Add(D(2010, 1, 1), true, 0, "other", 0);
    target.SetModified(false);
    int structure = 0;
    target.AddStructureListener([&] { ++structure; });

    // Assign copies the date, value, null state, status and flags. Flag ids belong to one series,
    // so "SUSPECT" is added to the target's dictionary, the target becomes modified and its
    // structure listener fires once.
    target.Items(0).Assign(source.Items(1));
    const TTsRecord &r = target.Items(0);
    EXPECT_EQ(r.Date(), D(2009, 1, 2));
    EXPECT_EQ(r.Flags(), "SUSPECT");
    EXPECT_EQ(r.Status(), 1);
    EXPECT_FALSE(r.IsNull());
    EXPECT_EQ(r.AsFloat(), 1);
    EXPECT_TRUE(target.FlagTexts().contains("SUSPECT"));
    EXPECT_TRUE(target.Modified());
    EXPECT_EQ(structure, 1);
}

TEST(TsRecord, ChangesReachTheOwnersListeners)
{
    TTimeseries ts;
    ts.Add(D(2009, 1, 1), false, 1, QString(), 0);
    ts.SetModified(false);
    int content = 0;
    ts.AddContentListener([&] { ++content; });
    ts.Items(0).SetFlags("A");
    EXPECT_TRUE(ts.Modified());
    const int afterFlags = content;
    EXPECT_GE(afterFlags, 2); // the modified flag changed, then the flags
    // Flags are compared after normalisation, so "a" equals the stored "A" and no event fires.
    ts.Items(0).SetFlags("a");  // same text: no change
    EXPECT_EQ(content, afterFlags);
    // A new status fires exactly one content event, because the series is already modified.
    // Setting the same status again fires none.
    ts.Items(0).SetStatus(5);
    EXPECT_EQ(content, afterFlags + 1);
    ts.Items(0).SetStatus(5);
    EXPECT_EQ(content, afterFlags + 1);
}
