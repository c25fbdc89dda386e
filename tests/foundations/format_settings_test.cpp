/*
 * Tests the process-wide format settings: loading them from a Greek locale, and guards that put
 * the previous settings back when their scope ends, including when it ends by an exception. It
 * also tests TThreadFormatSettings, which gives one worker thread its own settings while the
 * process settings stay as they were. NumberToText and TextToNumber follow the current decimal
 * separator, so they show which settings are in force.
 */
#include "dates.h"
#include "errors.h"
#include "format_settings.h"
#include "test_helpers.h"
#include "values.h"

#include <QLocale>
#include <thread>

TEST(FormatSettings, GreekLocaleGivesCommaAndAReadableShortDate)
{
    // Guarding a copy of the current settings undoes the locale load when the test ends.
    TFormatSettingsGuard guard(FormatSettings());
    LoadFormatSettingsFromLocale(QLocale(QStringLiteral("el_GR")));
    const TFormatSettings &s = FormatSettings();
    EXPECT_EQ(s.DecimalSeparator, QLatin1Char(','));
    EXPECT_EQ(s.DateSeparator, QLatin1Char('/'));
    EXPECT_TRUE(s.ShortDateFormat.contains(QLatin1Char('d'))) << s.ShortDateFormat.toStdString();
    EXPECT_TRUE(s.ShortDateFormat.contains(QLatin1Char('m'))) << s.ShortDateFormat.toStdString();
    EXPECT_TRUE(s.ShortDateFormat.contains(QLatin1Char('y'))) << s.ShortDateFormat.toStdString();
    EXPECT_TRUE(s.ShortDateFormat.startsWith(QLatin1Char('d'))) << "Greek dates put the day first";

    // What the locale writes, the locale reads back.
    for (const TDateTime v : {EncodeDateTime(2009, 3, 7, 4, 5, 6), EncodeDateTime(2009, 12, 17, 14, 30, 15),
                              EncodeDateTime(2010, 1, 1, 0, 0, 1), EncodeDate(2009, 11, 30)}) {
        const QString text = FormatDateTime(QString(), v);
        EXPECT_EQ(FormatStrToDateTime(QString(), text, 10), v) << text.toStdString();
    }
    // The Greek short date writes the day and month without padding and the year in two digits.
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddddd"), EncodeDate(2009, 3, 7)), QStringLiteral("7/3/09"));
    EXPECT_EQ(NumberToText(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(TextToNumber(QStringLiteral("1234,5")), 1234.5);
}

TEST(FormatSettings, GuardsRestoreOnEveryPath)
{
    const TFormatSettings before = FormatSettings();
    try {
        // This guard replaces only the decimal separator, and the exception thrown below must
        // still restore it.
        TDecimalSeparatorGuard guard(QLatin1Char(','));
        EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
        throw EError(QStringLiteral("boom"));
    } catch (const EError &) {
    }
    EXPECT_EQ(FormatSettings().DecimalSeparator, before.DecimalSeparator);

    TFormatSettings other;
    other.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    other.DecimalSeparator = QLatin1Char(',');
    try {
        TFormatSettingsGuard guard(other);
        EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("yyyy-mm-dd"));
        // "1.5" does not parse with ',' as the separator, so EConvertError ends the scope and both
        // changed fields must be restored.
        TextToNumber(QStringLiteral("1.5"));
    } catch (const EConvertError &) {
    }
    EXPECT_EQ(FormatSettings().ShortDateFormat, before.ShortDateFormat);
    EXPECT_EQ(FormatSettings().DecimalSeparator, before.DecimalSeparator);
}

TEST(FormatSettings, AThreadCopyKeepsWorkersApartFromTheProcessSettings)
{
    // The process separator is set to ',' before the worker starts, so the worker's reads show
    // which settings it sees.
    TFormatSettings greek = FormatSettings();
    greek.DecimalSeparator = QLatin1Char(',');
    TFormatSettingsGuard guard(greek);
    double read = 0;
    QChar seenInside, seenAfter;
    std::thread worker([&] {
        TFormatSettings own = FormatSettings();
        own.DecimalSeparator = QLatin1Char('.');
        {
            // Installs the thread's own copy; the separator guard inside it acts on that copy,
            // since the process separator is still ',' afterwards.
            TThreadFormatSettings scope(own);
            TDecimalSeparatorGuard sep(QLatin1Char('.'));
            read = TextToNumber(QStringLiteral("2.5"));
            seenInside = FormatSettings().DecimalSeparator;
        }
        // Once the scope ends, the thread reads the process-wide settings again.
        seenAfter = FormatSettings().DecimalSeparator;
    });
    worker.join();
    EXPECT_EQ(read, 2.5);
    EXPECT_EQ(seenInside, QLatin1Char('.'));
    EXPECT_EQ(seenAfter, QLatin1Char(',')) << "outside the scope the thread sees the process-wide settings";
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
    // The main thread still reads numbers with the ',' that its guard installed.
    EXPECT_EQ(TextToNumber(QStringLiteral("2,5")), 2.5);
}
