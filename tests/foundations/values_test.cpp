/*
 * Tests the values unit's conversions: the forms TextToNumber accepts and refuses, the
 * fifteen-digit general format of NumberToText, and how both follow the current decimal separator.
 * It also covers the separator guard restoring the setting while an exception unwinds, the text
 * cleaners, and the delimited-item helpers. The value -99999 serves as the null number in both
 * directions, and every refused text here raises EConvertError with the message NotAFloat builds.
 */
#include "errors.h"
#include "format_settings.h"
#include "test_helpers.h"
#include "values.h"

#include <cfloat>
#include <cmath>

namespace {

// Builds the exact conversion message for a refused text, quoting the text unchanged, spaces and
// all.
QString NotAFloat(const QString &text)
{
    return QStringLiteral("'") + text + QStringLiteral("' is not a valid floating point value");
}

} // namespace

TEST(TextToNumber, ReadsNumbersAndTheNullText)
{
    struct Case {
        const char *text;
        double expected;
    };
    // The empty text and "-99999" both read as NullNumber. Surrounding spaces, a bare leading or
    // trailing separator, signs, exponents and leading zeros are accepted. An underflowing
    // exponent gives 0, while "1e400" below is refused.
    const Case cases[] = {
        {"", NullNumber},
        {"-99999", NullNumber},
        {" 12 ", 12},
        {"12", 12},
        {"+1.5", 1.5},
        {"-1.5", -1.5},
        {"1.", 1},
        {".5", 0.5},
        {"007", 7},
        {"1e3", 1000},
        {"1.5E-3", 0.0015},
        {"-2E+2", -200},
        {"0.1", 0.1},
        {"123456789012345", 123456789012345.0},
        {"1e-400", 0},
        {"1.7976931348623157e308", DBL_MAX},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextToNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
    // Negative zero keeps its sign when read, which plain equality with 0 could not show.
    EXPECT_TRUE(std::signbit(TextToNumber(QStringLiteral("-0"))));
}

TEST(TextToNumber, RefusesEverythingElseWithTheConversionMessage)
{
    // These are refused: blanks only, digit grouping, repeated signs, hex, infinity and NaN names,
    // overflow past the double range, tab or newline padding, and digits from other scripts.
    for (const char *text : {" ", "   ", "abc", "1,5", "1.5.2", "1e", "1e+", "1 000", "--1", "+-1", "1.5x", "e5",
                             ".", "+", "-", "inf", "NaN", "0x10", "1e400", "-1e400", "\t1", "1\n", "1_000",
                             "١٢", "１２"}) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(MessageOf<EConvertError>([&] { TextToNumber(t); }), NotAFloat(t)) << text;
    }
}

TEST(TextToNumber, UsesOnlyTheCurrentDecimalSeparator)
{
    TDecimalSeparatorGuard guard(QLatin1Char(','));
    // With ',' in effect, '.' is refused, so only the current separator is understood.
    EXPECT_EQ(TextToNumber(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(TextToNumber(QStringLiteral(" -0,25e1 ")), -2.5);
    EXPECT_EQ(MessageOf<EConvertError>([] { TextToNumber(QStringLiteral("1.5")); }), NotAFloat(QStringLiteral("1.5")));
    // A long text takes the slow path through the heap with the same rules.
    const QString longText = QString(200, QLatin1Char('0')) + QStringLiteral("1,5");
    EXPECT_EQ(TextToNumber(longText), 1.5);
    const QString longBad = QString(200, QLatin1Char('0')) + QStringLiteral("1.5");
    EXPECT_EQ(MessageOf<EConvertError>([&] { TextToNumber(longBad); }), NotAFloat(longBad));
}

TEST(NumberToText, WritesTheGeneralFormatWithFifteenDigits)
{
    struct Case {
        double value;
        const char *expected;
    };
    // Fifteen significant digits are kept. So 2/3 ends in 667, 123456789012345.6 becomes
    // 123456789012346, and 999999999999999.9 rounds up to 1E15. Exponent form starts at 1E15 and
    // below 0.00001, and NullNumber writes as empty while -99999.5 writes normally.
    const Case cases[] = {
        {NullNumber, ""},
        {-99999.5, "-99999.5"},
        {99999, "99999"},
        {0, "0"},
        {-0.0, "0"},
        {12.50, "12.5"},
        {100, "100"},
        {-1234.5, "-1234.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {999999999999999.0, "999999999999999"},
        {123456789012345.6, "123456789012346"},
        {999999999999999.9, "1E15"},
        {1e15, "1E15"},
        {1.23456789012345678e20, "1.23456789012346E20"},
        {0.00001, "0.00001"},
        {0.000012345, "0.000012345"},
        {0.000001, "1E-6"},
        {-1.5e-7, "-1.5E-7"},
        {1e100, "1E100"},
        // Rounded up, the largest doubles would not read back: cut instead.
        {DBL_MAX, "1.79769313486231E308"},
        {-DBL_MAX, "-1.79769313486231E308"},
        {1.797693134862314e308, "1.79769313486231E308"},
        {1.79769313486231e308, "1.79769313486231E308"},
        {1.7976931348623e308, "1.7976931348623E308"},
        {5e-324, "4.94065645841247E-324"},
        {INFINITY, "INF"},
        {-INFINITY, "-INF"},
        {NAN, "NAN"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberToText(c.value), QString::fromUtf8(c.expected)) << c.expected;
    // FloatToText differs from NumberToText by writing the null number as its digits instead of as
    // an empty text.
    EXPECT_EQ(FloatToText(NullNumber), QStringLiteral("-99999"));
}

TEST(NumberToText, WritesTheCurrentDecimalSeparatorAndReadsBack)
{
    // A non-Latin separator character shows the separator is written exactly as set. Under each
    // separator, every value must read back within double precision.
    for (const QChar separator : {QChar(u'.'), QChar(u','), QChar(0x066B)}) {
        TDecimalSeparatorGuard guard(separator);
        EXPECT_EQ(NumberToText(12.5), QStringLiteral("12") + separator + QStringLiteral("5"));
        EXPECT_EQ(NumberToText(-2.5e-9), QStringLiteral("-2") + separator + QStringLiteral("5E-9"));
        for (const double v : {12.5, -0.001, 1e-10, 123456.789, 6.02214076e23, 42.0, -99999.5, 0.1 + 0.2})
            EXPECT_DOUBLE_EQ(TextToNumber(NumberToText(v)), v) << v;
    }
}

TEST(SeparatorGuard, RestoresTheSeparatorWhenAConversionFails)
{
    // The outer guard sets ','. The inner guard sets '.' and must put ',' back when the conversion
    // error leaves its scope.
    TDecimalSeparatorGuard outer(QLatin1Char(','));
    try {
        TDecimalSeparatorGuard guard(QLatin1Char('.'));
        TextToNumber(QStringLiteral("1,5"));
        ADD_FAILURE() << "expected a conversion error";
    } catch (const EConvertError &) {
    }
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
    EXPECT_EQ(NumberToText(0.5), QStringLiteral("0,5"));
}

TEST(TextSanitising, BlanksTheDocumentSyntaxAndCollapsesSpaces)
{
    // The syntax characters '=', '[', ']', '$' and line breaks become spaces, and the spaces are
    // then collapsed and trimmed. Tabs and non-Latin letters pass through unchanged.
    EXPECT_EQ(SanitizeText(QStringLiteral("a=b\r\n[c]")), QStringLiteral("a b c"));
    EXPECT_EQ(SanitizeText(QStringLiteral("  x$$y  ")), QStringLiteral("x y"));
    EXPECT_EQ(SanitizeText(QStringLiteral("  \r\n \n ")), QString());
    EXPECT_EQ(SanitizeText(QStringLiteral("Γεώτρηση\tΑ-1")), QStringLiteral("Γεώτρηση\tΑ-1"));
    EXPECT_EQ(SanitizeText(QString()), QString());

    EXPECT_EQ(CollapseSpaces(QStringLiteral("  A   B\t")), QStringLiteral("A B"));
    // Control characters at the ends are trimmed. Inside, only runs of spaces collapse, so the tab
    // stays between single spaces.
    EXPECT_EQ(CollapseSpaces(QStringLiteral("\x01 a \t  b")), QStringLiteral("a \t b"));
    EXPECT_EQ(CollapseSpaces(QStringLiteral(" \t ")), QString());
}

TEST(DelimitedItems, PicksItemsAndCountsThem)
{
    const QString text = QStringLiteral("a,,c");
    // Items are numbered from 1, and 0 reads like 1. Empty fields count, so item 2 of "a,,c" is
    // empty, and asking past the last item raises EListError quoting the text.
    EXPECT_EQ(GetDelimitedItem(text, 0, QLatin1Char(',')), QStringLiteral("a"));
    EXPECT_EQ(GetDelimitedItem(text, 1, QLatin1Char(',')), QStringLiteral("a"));
    EXPECT_EQ(GetDelimitedItem(text, 2, QLatin1Char(',')), QString());
    EXPECT_EQ(GetDelimitedItem(text, 3, QLatin1Char(',')), QStringLiteral("c"));
    EXPECT_EQ(MessageOf<EListError>([&] { GetDelimitedItem(text, 4, QLatin1Char(',')); }),
              QStringLiteral("'a,,c'\r\nThis string does not have that many items: 4"));
    // A text without the delimiter is a single item.
    EXPECT_EQ(GetDelimitedItem(QStringLiteral("whole"), 1, QLatin1Char('$')), QStringLiteral("whole"));
    EXPECT_EQ(GetDelimitedItem(QStringLiteral("a,b,"), 3, QLatin1Char(',')), QString());
    EXPECT_EQ(GetDelimitedItem(QString(), 1, QLatin1Char(',')), QString());
    EXPECT_EQ(MessageOf<EListError>([] { GetDelimitedItem(QString(), 2, QLatin1Char(',')); }),
              QStringLiteral("''\r\nThis string does not have that many items: 2"));
    EXPECT_EQ(GetDelimitedItem(QStringLiteral("1.5$2$Άμμος"), 3, QLatin1Char('$')), QStringLiteral("Άμμος"));

    // An empty text counts zero items, yet its item 1 reads as empty. A trailing delimiter adds an
    // empty last item, so ",," counts three.
    EXPECT_EQ(DelimitedItemCount(QString(), QLatin1Char(',')), 0);
    EXPECT_EQ(DelimitedItemCount(QStringLiteral("abc"), QLatin1Char(',')), 1);
    EXPECT_EQ(DelimitedItemCount(QStringLiteral("a,b,"), QLatin1Char(',')), 3);
    EXPECT_EQ(DelimitedItemCount(QStringLiteral(",,"), QLatin1Char(',')), 3);
}
