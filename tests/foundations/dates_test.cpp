/*
 * Tests the TDateTime functions: the calendar encoder and decoder, day and month arithmetic,
 * two-digit years, parsing with FormatStrToDateTime and writing with FormatDateTime. A TDateTime
 * counts days from day 0 on 30 December 1899, with the time of day as a fraction. Before day zero
 * that fraction still counts forward from midnight, and ContinuousDays turns this into one steady
 * line for arithmetic. Parse and format tests install known settings through TFormatSettingsGuard,
 * and failures are compared by their exact text via MessageOf. The last argument of
 * FormatStrToDateTime is the month a hydrological year starts in.
 */
#include "dates.h"
#include "errors.h"
#include "format_settings.h"
#include "test_helpers.h"

#include <QDate>
#include <cmath>

namespace {

// Settings with separators unlike the file ones, so a test sees which is used.
TFormatSettings DottedSettings()
{
    // Both separators are '.', while the test patterns use '/', '-' and ':', so a result shows
    // whether the locale or the file separators were applied.
    TFormatSettings s;
    s.DateSeparator = QLatin1Char('.');
    s.TimeSeparator = QLatin1Char('.');
    s.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    s.LongTimeFormat = QStringLiteral("hh:nn:ss");
    return s;
}

// Keeps the default separators; the expected texts below show them to be '/' for dates and ':' for
// times.
TFormatSettings PlainSettings()
{
    TFormatSettings s;
    s.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    s.LongTimeFormat = QStringLiteral("hh:nn:ss");
    return s;
}

// Message for text that does not fit its pattern; the pattern quoted is the one the caller passed,
// even when the failure happens inside an expanded locale pattern.
QString E1(const QString &text, const QString &pattern)
{
    return QStringLiteral("'") + text + QStringLiteral("' is not a valid date and time according to the format '")
        + pattern + QStringLiteral("'.");
}

// Message for a pattern that cannot describe a date at all, whatever the text is.
QString E2(const QString &pattern)
{
    return QStringLiteral("'") + pattern + QStringLiteral("' is not a valid date format.");
}

const QString E3 = QStringLiteral("Converting days and months by day or month name is not supported.");

// Parses with hydrological start month 10 and returns the EConvertError message, or whatever
// MessageOf yields when nothing is thrown.
QString ParseError(const QString &pattern, const QString &text)
{
    return MessageOf<EConvertError>([&] { FormatStrToDateTime(pattern, text, 10); });
}

} // namespace

TEST(DatesCalendar, EncodesAndDecodesAcrossDayZero)
{
    // 31 December 1899 is day 1, so 1 January 1900 is day 2.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2009, 3, 7), 39879.0);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593.0);
    EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465.0);
    // Before day zero the fraction still counts forward from midnight.
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0), -1.25);
    EXPECT_EQ(EncodeDateTime(1800, 1, 1, 18, 0), EncodeDate(1800, 1, 1) - 0.75);

    struct Case {
        int y, m, d, h, n, s, ms;
    };
    // The round trips cover the day before zero, a leap day in 1600, one millisecond into year 1,
    // the last minute of year 9999 and day zero itself.
    for (const Case c : {Case{1899, 12, 29, 6, 0, 0, 0}, Case{1600, 2, 29, 23, 59, 59, 999},
                         Case{1, 1, 1, 0, 0, 0, 1}, Case{2008, 2, 29, 12, 30, 15, 250},
                         Case{9999, 12, 31, 23, 59, 0, 0}, Case{1899, 12, 30, 0, 0, 0, 0}}) {
        const TDateTime v = EncodeDateTime(c.y, c.m, c.d, c.h, c.n, c.s, c.ms);
        int y, m, d, h, n, s, ms;
        DecodeDate(v, y, m, d);
        DecodeTime(v, h, n, s, ms);
        EXPECT_EQ((std::array{y, m, d, h, n, s, ms}), (std::array{c.y, c.m, c.d, c.h, c.n, c.s, c.ms}))
            << "year " << c.y;
    }
}

TEST(DatesCalendar, DecodeRoundsToTheMillisecondIntoTheNextDay)
{
    int y, m, d, h, n, s, ms;
    // This is 0.1 ms before midnight; rounding to the millisecond reaches a full day, which
    // carries over into the next day, month and year.
    const TDateTime almostMidnight = EncodeDate(2009, 12, 31) + (86400000.0 - 0.1) / 86400000.0;
    DecodeDate(almostMidnight, y, m, d);
    DecodeTime(almostMidnight, h, n, s, ms);
    EXPECT_EQ((std::array{y, m, d, h, n, s, ms}), (std::array{2010, 1, 1, 0, 0, 0, 0}));
    // Day -1 plus almost a whole day rounds to a full day; the carry moves forward in time, from
    // 29 to 30 December.
    const TDateTime negativeAlmostMidnight = -1.0 - (86400000.0 - 0.1) / 86400000.0;
    DecodeDate(negativeAlmostMidnight, y, m, d);
    EXPECT_EQ((std::array{y, m, d}), (std::array{1899, 12, 30}));
}

TEST(DatesCalendar, EncoderRefusesInvalidFields)
{
    const QString dateError = QStringLiteral("Invalid argument to date encode");
    const QString timeError = QStringLiteral("Invalid argument to time encode");
    // Years must lie in 1..9999, months in 1..12, and days within the month, so 29 February 2009
    // fails.
    EXPECT_EQ(MessageOf<EConvertError>([] { EncodeDate(0, 1, 1); }), dateError);
    EXPECT_EQ(MessageOf<EConvertError>([] { EncodeDate(10000, 1, 1); }), dateError);
    EXPECT_EQ(MessageOf<EConvertError>([] { EncodeDate(2009, 2, 29); }), dateError);
    EXPECT_EQ(MessageOf<EConvertError>([] { EncodeDate(2009, 13, 1); }), dateError);
    EXPECT_EQ(MessageOf<EConvertError>([] { EncodeDate(2009, 1, 0); }), dateError);
    EXPECT_EQ(MessageOf<EConvertError>([] { EncodeTime(24, 0, 0, 0); }), timeError);
    // Hours run 0..23 and milliseconds 0..999.
    EXPECT_EQ(MessageOf<EConvertError>([] { EncodeTime(0, 0, 0, 1000); }), timeError);
    EXPECT_TRUE(IsLeapYear(2000));
    // 1900 is divisible by 100 but not by 400, so it is not a leap year; 2000 is divisible by 400.
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysInMonth(2008, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
}

TEST(DatesArithmetic, ContinuousDayCountIsSteadyAcrossDayZero)
{
    // -1.25 is 29 December 06:00, which is 18 hours before day zero, so on the continuous line it
    // is -0.75; after day zero both scales agree.
    EXPECT_EQ(ContinuousDays(-1.25), -0.75);
    EXPECT_EQ(ContinuousDays(2.25), 2.25);
    EXPECT_EQ(FromContinuousDays(-0.75), -1.25);
    // -1.5 is 28 December 12:00, which is day -2 with a fraction of 0.5, written as -2.5.
    EXPECT_EQ(FromContinuousDays(-1.5), -2.5);
    // Whole days mean the same on both scales.
    EXPECT_EQ(FromContinuousDays(-3.0), -3.0);
    for (const double v : {-1000.75, -2.5, -1.25, -1.0, 0.0, 0.5, 39879.6}) {
        EXPECT_EQ(FromContinuousDays(ContinuousDays(v)), v) << v;
    }
    // The addition is done on the continuous line: -0.75 + 1 = 0.25.
    EXPECT_EQ(AddDays(-1.25, 1), 0.25);
    EXPECT_EQ(AddDays(0.25, -1), -1.25);
    EXPECT_EQ(AddDays(-1.25, -0.5), -2.75); // 28 December, 18:00
    // 0.25 - (-0.75) = 1.0: one day from 29 December 06:00 to 30 December 06:00.
    EXPECT_EQ(DiffInDays(0.25, -1.25), 1.0);
    EXPECT_EQ(DiffInDays(EncodeDate(2009, 3, 1), EncodeDate(2009, 2, 1)), 28.0);
}

TEST(DatesArithmetic, DiffInSecondsRoundsToWholeSecondsHalfToEven)
{
    const TDateTime base = EncodeDateTime(2009, 3, 7, 14, 30);
    // 0.4 s rounds to 0 and 0.6 s rounds to 1; the sign follows the order of the arguments.
    EXPECT_EQ(DiffInSeconds(base + 0.4 / 86400, base), 0);
    EXPECT_EQ(DiffInSeconds(base + 0.6 / 86400, base), 1);
    EXPECT_EQ(DiffInSeconds(base, base + 0.6 / 86400), -1);
    EXPECT_EQ(DiffInSeconds(base + 1.0, base), 86400);
    // Across day zero the count runs on: 29 Dec 23:59:30 to 30 Dec 00:00:30.
    EXPECT_EQ(DiffInSeconds(EncodeDateTime(1899, 12, 30, 0, 0, 30), EncodeDateTime(1899, 12, 29, 23, 59, 30)), 60);
    // Exact halves (binary fractions of a day) go to the even neighbour.
    const double half = 0.5 / 86400;
    // Asserts that the product is exactly 0.5, so the multiples below are exact ties and test only
    // the tie rule.
    ASSERT_EQ(half * 86400, 0.5);
    EXPECT_EQ(DiffInSeconds(half, 0), 0);
    // 1.5 s goes to 2 and 2.5 s also goes to 2, the even neighbour; -1.5 s goes to -2.
    EXPECT_EQ(DiffInSeconds(3 * half, 0), 2);
    EXPECT_EQ(DiffInSeconds(5 * half, 0), 2);
    EXPECT_EQ(DiffInSeconds(0, 3 * half), -2);
}

TEST(DatesArithmetic, DiffInMonthsCountsCalendarMonths)
{
    // Only year and month fields count, days are ignored: from 31 January to 1 February is one
    // month. The second argument minus the first gives the sign.
    EXPECT_EQ(DiffInMonths(EncodeDate(2009, 1, 31), EncodeDate(2009, 2, 1)), 1);
    // (2008·12 + 1) - (2009·12 + 3) = -14.
    EXPECT_EQ(DiffInMonths(EncodeDate(2009, 3, 1), EncodeDate(2008, 1, 1)), -14);
    // A time late in the month does not make a month: both ends are in March.
    EXPECT_EQ(DiffInMonths(EncodeDateTime(2009, 3, 31, 23, 0), EncodeDate(2009, 3, 1)), 0);
    EXPECT_EQ(DiffInMonths(EncodeDate(1850, 6, 15), EncodeDate(1900, 6, 1)), 600);

    // One day before 1 January of year 1 falls in year 0, which DiffInMonths refuses with
    // EAssertionFailed whichever argument it is.
    const TDateTime beforeYearOne = EncodeDate(1, 1, 1) - 1;
    try {
        DiffInMonths(beforeYearOne, EncodeDate(2009, 1, 1));
        ADD_FAILURE() << "expected an assertion failure";
    } catch (const EAssertionFailed &e) {
        EXPECT_EQ(e.module(), QStringLiteral("Dates"));
        EXPECT_EQ(e.message(), QStringLiteral("Years should be >=1 AD (Dates)"));
    }
    EXPECT_THROW(DiffInMonths(EncodeDate(2009, 1, 1), beforeYearOne), EAssertionFailed);
}

TEST(DatesArithmetic, ExpandTwoDigitYearKeepsYearsNearTheCurrentOne)
{
    // The expected years come from the current date, so the test holds in any year.
    const int current = QDate::currentDate().year();
    TFormatSettings s = PlainSettings();
    // With a window of 50, each expanded year keeps its last two digits and lies within 50 years
    // of the current one.
    s.TwoDigitYearCenturyWindow = 50;
    {
        TFormatSettingsGuard guard(s);
        EXPECT_EQ(ExpandTwoDigitYear(current % 100), current);
        for (int y = 0; y < 100; ++y) {
            const int full = ExpandTwoDigitYear(y);
            EXPECT_EQ(full % 100, y);
            EXPECT_LE(std::abs(full - current), 50) << y;
        }
    }
    // With a window of 0, every two-digit year goes into the current century.
    s.TwoDigitYearCenturyWindow = 0;
    TFormatSettingsGuard guard(s);
    for (int y : {0, 50, 99})
        EXPECT_EQ(ExpandTwoDigitYear(y), current / 100 * 100 + y);
}

TEST(DatesParse, ReadsTextsAgainstPatterns)
{
    TFormatSettingsGuard guard(PlainSettings());
    const TDateTime march7 = EncodeDateTime(2009, 3, 7, 14, 30);
    struct Case {
        const char *pattern;
        const char *text;
        TDateTime expected;
    };
    // The cases show that '-', '/', space and 'T' may stand for one another between fields, that
    // letters and quoted literals match without regard to case, that 'mm' after an hour reads
    // minutes, and that "C" or an empty pattern reads with the locale short date and long time.
    const Case cases[] = {
        {"yyyy-mm-dd hh:nn", "2009-03-07 14:30", march7},
        {"yyyy-mm-dd hh:nn", "2009-3-7 14:30", march7},
        {"yyyy-mm-dd hh:nn", "2009/03/07T14:30", march7},
        {"yyyy/mm/dd hh:nn", "2009-03-07 14:30", march7},
        {"yyyy-mm-dd hh:mm", "2009-03-07 14:30", march7},
        {"hh:nn dd/mm/yyyy", "14:30 07/03/2009", march7},
        {"hh:mm dd/mm/yyyy", "14:30 07/03/2009", march7},
        {"YYYY-MM-DD HH:NN", "2009-03-07 14:30", march7},
        {"d/m/yyyy h:n", "17/12/2009 14:05", EncodeDateTime(2009, 12, 17, 14, 5)},
        {"d/m/yyyy h:n", "7/3/2009 4:5", EncodeDateTime(2009, 3, 7, 4, 5)},
        // A single letter right before another number field reads one digit.
        {"yyyymdd", "2009115", EncodeDate(2009, 1, 15)},
        {"yyyymmdd", "20090115", EncodeDate(2009, 1, 15)},
        {"yyyymmdd hnn", "20090307 930", EncodeDateTime(2009, 3, 7, 9, 30)},
        {"dmyyyy", "732009", EncodeDate(2009, 3, 7)},
        {"yyyy-m-d h:n", "2009-12-17 14:05", EncodeDateTime(2009, 12, 17, 14, 5)},
        // ... also when an empty literal stands between them, which writes nothing.
        {"yyyy\"\"m''dd h\"\"nn", "2009115 930", EncodeDateTime(2009, 1, 15, 9, 30)},
        {"yyyy-mm-dd", "2008-02-29", EncodeDate(2008, 2, 29)},
        {"yyyy-mm", "2009-03", EncodeDate(2009, 3, 1)},
        {"yyyy", "1850", EncodeDate(1850, 1, 1)},
        {"yyyy-mm-dd hh:nn", "1899-12-29 06:00", -1.25},
        {"yyyy-mm-dd hh:nn", "0001-01-01 00:00", -693593.0},
        {"yyyy-mm-dd hh:nn:ss'.'zzz", "2009-03-07 14:30:15.250", EncodeDateTime(2009, 3, 7, 14, 30, 15, 250)},
        {"'Date:' yyyy-mm-dd", "DATE: 2009-03-07", EncodeDate(2009, 3, 7)},
        {"\"on\"yyyy", "On2009", EncodeDate(2009, 1, 1)},
        {"yyyy-mm-dd hh:nn AM/PM", "2009-01-01 08:30 PM", EncodeDateTime(2009, 1, 1, 20, 30)},
        {"yyyy-mm-dd hh:nn am/pm", "2009-01-01 12:10 am", EncodeDateTime(2009, 1, 1, 0, 10)},
        {"yyyy-mm-dd hh:nn AM/PM", "2009-01-01 12:10 pm", EncodeDateTime(2009, 1, 1, 12, 10)},
        {"yyyy-mm-dd hh:nn A/P", "2009-01-01 08:30 p", EncodeDateTime(2009, 1, 1, 20, 30)},
        {"yyyy-mm-dd hh:nn a/p", "2009-01-01 08:30 A", EncodeDateTime(2009, 1, 1, 8, 30)},
        {"yyyy-mm-dd hh:nn AMPM", "2009-01-01 08:30 pm", EncodeDateTime(2009, 1, 1, 20, 30)},
        {"ddddd hh:nn", "07/03/2009 14:30", march7},
        {"C", "07/03/2009 14:30:00", march7},
        {"", "07/03/2009 14:30:00", march7},
        {"", "07/03/2009", EncodeDate(2009, 3, 7)},
        {"aaaa-bb", "2009-10", EncodeDate(2009, 10, 1)},
        {"aaaa-bb", "1999-00", EncodeDate(1999, 10, 1)},
    };
    // Catching each throw reports the failing pattern and text and lets the remaining cases run.
    for (const Case &c : cases) {
        try {
            EXPECT_EQ(FormatStrToDateTime(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text), 10), c.expected)
                << c.pattern << " / " << c.text;
        } catch (const EError &e) {
            ADD_FAILURE() << c.pattern << " / " << c.text << ": " << e.what();
        }
    }
}

TEST(DatesParse, TwoDigitYearsExpandThroughTheWindow)
{
    TFormatSettingsGuard guard(PlainSettings());
    // A two-digit year is expanded by ExpandTwoDigitYear; "yy" also accepts a single digit.
    EXPECT_EQ(FormatStrToDateTime(QStringLiteral("yy-mm-dd"), QStringLiteral("09-03-07"), 10),
              EncodeDate(ExpandTwoDigitYear(9), 3, 7));
    EXPECT_EQ(FormatStrToDateTime(QStringLiteral("yy"), QStringLiteral("9"), 10), EncodeDate(ExpandTwoDigitYear(9), 1, 1));
}

TEST(DatesParse, LocaleSeparatorsAndTextsAreAccepted)
{
    TFormatSettings s = DottedSettings();
    // AM and PM texts with dots show that locale strings are matched as whole words, not as the
    // letters A and P.
    s.TimeAMString = QStringLiteral("π.μ.");
    s.TimePMString = QStringLiteral("μ.μ.");
    TFormatSettingsGuard guard(s);
    EXPECT_EQ(FormatStrToDateTime(QStringLiteral("yyyy/mm/dd hh:nn"), QStringLiteral("2009.03.07 14.30"), 10),
              EncodeDateTime(2009, 3, 7, 14, 30));
    // The file separators stay valid under any locale.
    EXPECT_EQ(FormatStrToDateTime(QStringLiteral("yyyy/mm/dd hh:nn"), QStringLiteral("2009/03/07 14:30"), 10),
              EncodeDateTime(2009, 3, 7, 14, 30));
    // The upper-case "Μ.Μ." matches "μ.μ.", so the comparison ignores case.
    EXPECT_EQ(FormatStrToDateTime(QStringLiteral("yyyy-mm-dd hh:nn AMPM"), QStringLiteral("2009-01-01 08:30 Μ.Μ."), 10),
              EncodeDateTime(2009, 1, 1, 20, 30));
    EXPECT_EQ(FormatStrToDateTime(QStringLiteral("yyyy-mm-dd hh:nn AMPM"), QStringLiteral("2009-01-01 12:05 π.μ."), 10),
              EncodeDateTime(2009, 1, 1, 0, 5));
}

TEST(DatesParse, FailuresCarryTheCallersTextAndPattern)
{
    TFormatSettingsGuard guard(PlainSettings());
    struct Case {
        const char *pattern;
        const char *text;
        QString expected;
    };
    // A result must cover the whole text with valid fields, so a missing time, a three-digit year
    // or a trailing seconds field fails with E1. A pattern without a year, with a repeated field,
    // a name field or an unknown letter fails with E2, even when the text would fit it.
    const Case cases[] = {
        // Text left over, impossible fields, wrong characters.
        {"yyyy-mm-dd hh:nn", "2009-03-07 14:30:00", E1("2009-03-07 14:30:00", "yyyy-mm-dd hh:nn")},
        {"yyyy-mm-dd hh:nn", "2009-02-29 00:00", E1("2009-02-29 00:00", "yyyy-mm-dd hh:nn")},
        {"yyyy-mm-dd hh:nn", "2009-13-01 00:00", E1("2009-13-01 00:00", "yyyy-mm-dd hh:nn")},
        {"yyyy-mm-dd hh:nn", "2009-00-01 00:00", E1("2009-00-01 00:00", "yyyy-mm-dd hh:nn")},
        {"yyyy-mm-dd hh:nn", "2009-01-01 24:00", E1("2009-01-01 24:00", "yyyy-mm-dd hh:nn")},
        {"yyyy-mm-dd hh:nn", "2009-01-01 23:60", E1("2009-01-01 23:60", "yyyy-mm-dd hh:nn")},
        {"yyyy-mm-dd hh:nn", "2009.03.07 14:30", E1("2009.03.07 14:30", "yyyy-mm-dd hh:nn")},
        {"yyyy-mm-dd hh:nn", "209-03-07 14:30", E1("209-03-07 14:30", "yyyy-mm-dd hh:nn")},
        {"yyyy-mm-dd hh:nn", "2009-03-07", E1("2009-03-07", "yyyy-mm-dd hh:nn")},
        {"yyyy-mm-dd hh:nn", "", E1("", "yyyy-mm-dd hh:nn")},
        {"yyyy-mm-dd hh:nn", "2009-03-07_14:30", E1("2009-03-07_14:30", "yyyy-mm-dd hh:nn")},
        {"yyyy-mm-dd hh:nn AM/PM", "2009-01-01 08:30 XM", E1("2009-01-01 08:30 XM", "yyyy-mm-dd hh:nn AM/PM")},
        {"yyyy-mm-dd hh:nn AM/PM", "2009-01-01 13:30 PM", E1("2009-01-01 13:30 PM", "yyyy-mm-dd hh:nn AM/PM")},
        {"'at' yyyy", "on 2009", E1("on 2009", "'at' yyyy")},
        // Patterns that cannot describe a date.
        {"mm-dd", "03-07", E2("mm-dd")},
        {"hh:nn AM/PM", "08:30 PM", E2("hh:nn AM/PM")},
        {"yyyy-yyyy", "2009-2009", E2("yyyy-yyyy")},
        {"yyyy-mm-mm", "2009-03-03", E2("yyyy-mm-mm")},
        {"dd-yyyy-dd", "01-2009-01", E2("dd-yyyy-dd")},
        {"hh yyyy hh", "01 2009 01", E2("hh yyyy hh")},
        {"dd.mm.yyyy", "07.03.2009", E2("dd.mm.yyyy")},
        {"yyyy ddd", "2009 Sat", E2("yyyy ddd")},
        {"yyyy dddddd", "2009 x", E2("yyyy dddddd")},
        {"AM/PM hh yyyy", "PM 08 2009", E2("AM/PM hh yyyy")},
        {"yyyy x", "2009 x", E2("yyyy x")},
        // Names of months and days.
        {"yyyy-mmm", "2009-Mar", E3},
        {"yyyy hh AX", "2009 08 AX", E3},
        // The date encoder's own refusals.
        {"yyyy-mm-dd", "0000-01-01", QStringLiteral("Invalid argument to date encode")},
        {"yyyy-mm-dd", "2009-01-00", QStringLiteral("Invalid argument to date encode")},
        {"yyyyy", "10000", QStringLiteral("Invalid argument to date encode")},
        {"yyyyyyyyyy", "4294968296", QStringLiteral("Invalid argument to date encode")}, // not year 1000
        // Hydrological years.
        {"aaaa-bb", "1999-2000", QStringLiteral("1999-2000 is not a valid hydrological year")},
        {"aaaa-bb", "2009-11", QStringLiteral("2009-11 is not a valid hydrological year")},
        {"aaaa-bb", "2009/10", QStringLiteral("2009/10 is not a valid hydrological year")},
        {"aaaa-bb", "20x9-10", QStringLiteral("20x9-10 is not a valid hydrological year")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ParseError(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.expected)
            << c.pattern << " / " << c.text;
    }
}

TEST(DatesParse, FailuresInsideTheLocalePatternNameTheCallersPattern)
{
    TFormatSettings s = PlainSettings();
    {
        TFormatSettingsGuard guard(s);
        // "ddddd" expands to the locale's dd/mm/yyyy; the text has no year, and the error quotes
        // "ddddd" rather than the expansion.
        EXPECT_EQ(ParseError(QStringLiteral("ddddd"), QStringLiteral("07/03")), E1("07/03", "ddddd"));
        // An empty pattern fails with an empty pattern in the message.
        EXPECT_EQ(ParseError(QString(), QStringLiteral("07/03/2009 14:30")), E1("07/03/2009 14:30", ""));
    }
    s.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    {
        TFormatSettingsGuard guard(s);
        // The locale's dd.mm.yyyy cannot describe a date, as the "dd.mm.yyyy" case above shows,
        // and the error names the caller's "ddddd hh".
        EXPECT_EQ(ParseError(QStringLiteral("ddddd hh"), QStringLiteral("07.03.2009 10")), E2("ddddd hh"));
    }
    // A locale pattern that refers to itself ends with an error, not a crash.
    s.ShortDateFormat = QStringLiteral("ddddd");
    TFormatSettingsGuard guard(s);
    EXPECT_EQ(ParseError(QStringLiteral("ddddd"), QStringLiteral("07/03/2009")), E2("ddddd"));
}

TEST(DatesParse, HydrologicalYearStartsAtTheGivenMonth)
{
    // The second argument is the month the hydrological year begins in, so "2009-10" means 1
    // October with 10 and 1 January with 1.
    EXPECT_EQ(HydrologicalYearToDate(QStringLiteral("2009-10"), 10), EncodeDate(2009, 10, 1));
    EXPECT_EQ(HydrologicalYearToDate(QStringLiteral("2009-10"), 1), EncodeDate(2009, 1, 1));
    EXPECT_EQ(FormatStrToDateTime(QStringLiteral("aaaa-bb"), QStringLiteral("2009-10"), 4), EncodeDate(2009, 4, 1));
    // Only the exact pattern names a hydrological year.
    EXPECT_EQ(ParseError(QStringLiteral("AAAA-BB"), QStringLiteral("2009-10")), E2("AAAA-BB"));
}

TEST(DatesFormat, WritesPatternsWithTheLocaleSeparators)
{
    const TDateTime march7 = EncodeDateTime(2009, 3, 7, 14, 30);
    {
        TFormatSettingsGuard guard(PlainSettings());
        struct Case {
            const char *pattern;
            TDateTime value;
            const char *expected;
        };
        const Case cases[] = {
            {"yyyy-mm-dd hh:nn", march7, "2009-03-07 14:30"},
            {"yyyy/mm/dd hh:nn", march7, "2009/03/07 14:30"},
            {"yyyy/mm", march7, "2009/03"},
            {"yyyy-mm-dd hh:nn", -1.25, "1899-12-29 06:00"},
            {"yyyy-mm-dd hh:nn:ss.zzz", EncodeDateTime(1850, 6, 1, 7, 5, 9, 42), "1850-06-01 07:05:09.042"},
            {"d/m/yy h:n:s", EncodeDateTime(2009, 3, 7, 4, 5, 6), "7/3/09 4:5:6"},
            {"hh:mm", march7, "14:30"},
            {"hh:nn AM/PM", EncodeDateTime(2009, 1, 1, 20, 30), "08:30 PM"},
            {"h:nn am/pm", EncodeDateTime(2009, 1, 1, 0, 10), "12:10 am"},
            {"h:nn a/p", EncodeDateTime(2009, 1, 1, 12, 0), "12:00 p"},
            {"yyyy 'yyyy' \"mm\"", march7, "2009 yyyy mm"},
            {"", march7, "07/03/2009 14:30:00"},
            {"", EncodeDate(2009, 3, 7), "07/03/2009"},
            {"c", EncodeDate(1899, 12, 29), "29/12/1899"},
            {"ddddd", march7, "07/03/2009"},
            {"ddd dddd mmm mmmm", march7, "Sat Saturday Mar March"},
        };
        for (const Case &c : cases)
            EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected)) << c.pattern;
    }
    TFormatSettingsGuard guard(DottedSettings());
    // The '/' and ':' in the pattern come out as the locale's '.' separators.
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn"), march7), QStringLiteral("2009.03.07 14.30"));
    EXPECT_EQ(FormatDateTime(QString(), march7), QStringLiteral("07.03.2009 14.30.00"));
}

TEST(DatesFormat, WrittenTextsReadBack)
{
    TFormatSettings s = DottedSettings();
    // A 12-hour long time with Greek markers makes the empty-pattern round trip go through AM/PM
    // reading.
    s.LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    s.TimeAMString = QStringLiteral("π.μ.");
    s.TimePMString = QStringLiteral("μ.μ.");
    TFormatSettingsGuard guard(s);
    for (const TDateTime v : {EncodeDateTime(2009, 3, 7, 14, 30, 5), EncodeDateTime(1850, 12, 31, 0, 0, 1),
                              EncodeDate(2020, 2, 29), EncodeDateTime(1899, 12, 29, 12, 0)}) {
        for (const QString &pattern : {QString(), QStringLiteral("yyyy-mm-dd hh:nn:ss"), QStringLiteral("ddddd hh:nn:ss")}) {
            const QString text = FormatDateTime(pattern, v);
            // Compared to the whole second through DiffInSeconds rather than by exact double
            // equality.
            EXPECT_EQ(DiffInSeconds(FormatStrToDateTime(pattern, text, 10), v), 0) << text.toStdString();
        }
    }
}
