// The reader's and writer's fast paths give exactly what the general
// conversions give, and decline whatever else.

#include "ts_test_util.h"

#include "format_settings.h"
#include "tsfastio.h"
#include "values.h"

#include <cmath>
#include <random>

// Random valid minute dates must parse to exactly the value the general pattern reader returns.
// The first 10000 dates span years 1 to 9999 and the rest span 1850 to 1949. The day is drawn
// within DaysInMonth, so every text is a real date.
TEST(FastIo, MinuteDatesParseAsTheGeneralReader)
{
    std::mt19937 random(1);
    const QString pattern = QStringLiteral("yyyy-mm-dd hh:nn");
    for (int i = 0; i < 20000; ++i) {
        const int year = i < 10000 ? 1 + int(random() % 9999) : 1850 + int(random() % 100);
        const int month = 1 + int(random() % 12);
        const int day = 1 + int(random() % DaysInMonth(year, month));
        const QString text = QString::asprintf("%04d-%02d-%02d %02d:%02d", year, month, day, int(random() % 24),
                                               int(random() % 60));
        TDateTime fast = 0;
        ASSERT_TRUE(ParseMinuteDate(text.toLatin1(), fast)) << text.toStdString();
        const TDateTime general = FormatStrToDateTime(pattern, text, 10);
        ASSERT_EQ(fast, general) << text.toStdString(); // bit for bit
    }
}

// Only the exact zero-padded form "yyyy-mm-dd hh:nn" is taken. Year 0, 29 February in a non-leap
// year, out-of-range fields, a letter among the digits, seconds, other separators and leading
// space are all declined.
TEST(FastIo, MinuteDatesDeclineOtherForms)
{
    TDateTime date = 0;
    for (const char *text : {"", "2009-3-07 14:30", "2009/03/07 14:30", "2009-03-07T14:30", "2009-03-07 14:30:00",
                             "0000-01-01 00:00", "2009-02-29 00:00", "2009-13-01 00:00", "2009-00-01 00:00",
                             "2009-01-00 00:00", "2009-01-01 24:00", "2009-01-01 00:60", "2009-01-01 0a:00",
                             " 2009-01-01 00:00"})
        EXPECT_FALSE(ParseMinuteDate(QByteArrayView(text), date)) << text;
}

// The time separator is set to ':' so that the general writer prints the same pattern the fast
// writer always prints.
TEST(FastIo, MinuteDatesFormatAsTheGeneralWriter)
{
    TFormatSettings settings = FormatSettings();
    settings.TimeSeparator = QLatin1Char(':');
    TFormatSettingsGuard guard(settings);
    std::mt19937 random(2);
    const QString pattern = QStringLiteral("yyyy-mm-dd hh:nn");
    for (int i = 0; i < 20000; ++i) {
        // Whole seconds, as records keep them; days before 1899 included.
        const int64_t seconds = int64_t(random() % 400000000) * (i % 3 == 0 ? -1 : 1) * 7;
        const TDateTime date = FromContinuousDays(double(seconds) / 86400.0);
        char out[32];
        const int length = FormatMinuteDate(out, date);
        ASSERT_EQ(QString::fromLatin1(out, length), FormatDateTime(pattern, date)) << date;
    }
    // One writer over ascending dates reuses the day it wrote last; the
    // steps cross midnight, day zero and dates a hair before midnight.
    TMinuteDateWriter writer;
    // The walk starts three days before day zero. Most steps add 0 to 12 × 0.0173 days, so a zero
    // step repeats the same date, and every 97th step moves the date to 1e-9 days below a whole
    // day.
    TDateTime date = FromContinuousDays(-3.0);
    for (int i = 0; i < 5000; ++i) {
        date = i % 97 == 0 ? FromContinuousDays(std::ceil(ContinuousDays(date)) - 1e-9) : AddDays(date, (i % 13) * 0.0173);
        char out[32];
        const int length = writer.Format(out, date);
        ASSERT_EQ(QString::fromLatin1(out, length), FormatDateTime(pattern, date)) << date;
    }
}

// The fast number reader takes only an optional minus, digits, and an optional separator followed
// by digits. A plus sign, an exponent, a bare or trailing separator, spaces, an empty text and the
// wrong separator are declined, and so is "1.5" with the separator 'x'.
TEST(FastIo, PlainNumbersParseAsTextToNumber)
{
    struct Case {
        const char *text;
        char separator;
        bool accepted;
    } cases[] = {
        {"12.35", '.', true}, {"-0.5", '.', true},   {"7", '.', true},         {"1,5", ',', true},
        {"1.5", ',', false},  {"1,5", '.', false},   {"+1", '.', false},       {"1e5", '.', false},
        {".5", '.', false},   {"5.", '.', false},    {"-", '.', false},        {"1 ", '.', false},
        {"", '.', false},     {"0.1", '.', true},    {"123456789.123456789", '.', true},
        {"00012", '.', true}, {"1.5", 'x', false},
    };
    for (const Case &c : cases) {
        double fast = 0;
        EXPECT_EQ(ParsePlainNumber(QByteArrayView(c.text), c.separator, fast), c.accepted) << c.text;
        if (c.accepted) {
            // TextToNumber reads with the global decimal separator, so the separator is set to the
            // case's own before comparing.
            TDecimalSeparatorGuard separator(QLatin1Char(c.separator));
            EXPECT_EQ(fast, TextToNumber(QString::fromLatin1(c.text))) << c.text;
        }
    }
    std::mt19937 random(3);
    for (int i = 0; i < 20000; ++i) {
        // QString::number with 'f' and 0 to 11 decimals gives non-negative fixed-point texts, with
        // no separator when there are no decimals. Each text must be accepted and match bit for
        // bit.
        const QString text = QString::number(double(int64_t(random())) / double(1 + random() % 100000), 'f',
                                             int(random() % 12));
        double fast = 0;
        ASSERT_TRUE(ParsePlainNumber(text.toLatin1(), '.', fast)) << text.toStdString();
        ASSERT_EQ(fast, TextToNumber(text)) << text.toStdString();
    }
}
