/*
 * Converts between doubles and the program's number text, cleans free text, and splits delimited
 * items. TextToNumber trims spaces, checks the whole text against a strict number shape while
 * copying it as ASCII with "." into a buffer, and passes that copy to std::from_chars. FloatToText
 * rounds to 15 significant digits with std::to_chars and lays out the digits itself. Both use the
 * current DecimalSeparator of FormatSettings, so text only reads back under the separator it was
 * written with. Only TextToNumber and NumberToText map NullNumber to and from the empty text.
 */
#include "values.h"

#include "errors.h"
#include "format_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

namespace {

// Being noreturn, it can end parsing at any check without a following return.
[[noreturn]] void ThrowNotAFloat(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(QuotedExcerpt(text)));
}

// Parses the validated ASCII form (spaces trimmed, "+" dropped, separator made
// ".") of a number. `decimalExponent` is the power of ten of the first
// significant digit, used to tell underflow (which reads as zero) from overflow.
bool ParseAscii(const char *first, const char *last, int decimalExponent, bool negative, double &value)
{
    // The general format accepts both fixed and exponent forms; success also requires that the
    // whole buffer was consumed.
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc() && result.ptr == last)
        return true;
    // from_chars reports out_of_range for both too small and too large values. A negative
    // decimalExponent means the magnitude is below one, so it is underflow and reads as signed
    // zero: "1e-400" gives 0, while "1e400" returns false and throws.
    if (result.ec == std::errc::result_out_of_range && decimalExponent < 0) {
        value = negative ? -0.0 : 0.0;
        return true;
    }
    return false;
}

} // namespace

double TextToNumber(const QString &text)
{
    const qsizetype length = text.size();
    // Only the truly empty text is the null number; a text of spaces alone throws below.
    if (length == 0)
        return NullNumber;

    const QChar separator = FormatSettings().DecimalSeparator;
    const QChar *chars = text.constData();
    qsizetype begin = 0;
    qsizetype end = length;
    // Only U+0020 is trimmed; a tab stays and then fails validation.
    while (begin < end && chars[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && chars[end - 1] == QLatin1Char(' '))
        --end;
    if (begin == end)
        ThrowNotAFloat(text);

    // Numbers are short; a stack buffer avoids the heap for every real input.
    char stackBuffer[96];
    std::string heapBuffer;
    char *buffer = stackBuffer;
    // Each kept character copies at most one byte and a "+" copies none, so the trimmed length
    // plus one always suffices.
    if (end - begin + 1 > qsizetype(sizeof stackBuffer)) {
        heapBuffer.resize(size_t(end - begin + 1));
        buffer = heapBuffer.data();
    }

    // Strict validation: [sign] digits [sep digits] [(E|e) [sign] digits], at
    // least one mantissa digit, and nothing else.
    qsizetype i = begin;
    int out = 0;
    bool negative = false;
    // A "+" is consumed but not copied, because from_chars does not accept a leading plus.
    if (chars[i] == QLatin1Char('+') || chars[i] == QLatin1Char('-')) {
        negative = chars[i] == QLatin1Char('-');
        if (negative)
            buffer[out++] = '-';
        ++i;
    }
    int mantissaDigits = 0;
    int integerDigitsAfterLead = 0; // significant digits before the separator
    int fractionLeadingZeros = 0;   // zeros after the separator before the first significant digit
    bool seenSignificant = false;
    while (i < end && chars[i].unicode() >= '0' && chars[i].unicode() <= '9') {
        const char c = char(chars[i].unicode());
        // Leading zeros of the integer part are not significant: "007" counts one significant
        // integer digit.
        if (c != '0' || seenSignificant) {
            seenSignificant = true;
            ++integerDigitsAfterLead;
        }
        buffer[out++] = c;
        ++mantissaDigits;
        ++i;
    }
    // Only the current separator is accepted: with "," set, "1.5" stops here and fails the final
    // check. "1." and ".5" are both valid, since any digits on either side count.
    if (i < end && chars[i] == separator) {
        buffer[out++] = '.';
        ++i;
        while (i < end && chars[i].unicode() >= '0' && chars[i].unicode() <= '9') {
            const char c = char(chars[i].unicode());
            if (!seenSignificant) {
                if (c == '0')
                    ++fractionLeadingZeros;
                else
                    seenSignificant = true;
            }
            buffer[out++] = c;
            ++mantissaDigits;
            ++i;
        }
    }
    if (mantissaDigits == 0)
        ThrowNotAFloat(text);
    long exponent = 0;
    if (i < end && (chars[i] == QLatin1Char('E') || chars[i] == QLatin1Char('e'))) {
        buffer[out++] = 'e';
        ++i;
        bool exponentNegative = false;
        if (i < end && (chars[i] == QLatin1Char('+') || chars[i] == QLatin1Char('-'))) {
            exponentNegative = chars[i] == QLatin1Char('-');
            if (exponentNegative)
                buffer[out++] = '-';
            ++i;
        }
        int exponentDigits = 0;
        while (i < end && chars[i].unicode() >= '0' && chars[i].unicode() <= '9') {
            // The cap stops the accumulation from overflowing; the digits are still copied, so
            // from_chars sees the real exponent.
            if (exponent < 100000)
                exponent = exponent * 10 + (chars[i].unicode() - '0');
            buffer[out++] = char(chars[i].unicode());
            ++exponentDigits;
            ++i;
        }
        if (exponentDigits == 0)
            ThrowNotAFloat(text);
        if (exponentNegative)
            exponent = -exponent;
    }
    if (i != end)
        ThrowNotAFloat(text);

    // An all-zero mantissa returns signed zero without from_chars, so "0e999" is zero, not
    // overflow, and "-0" gives -0.0.
    if (!seenSignificant)
        return negative ? -0.0 : 0.0;
    // The power of ten of the first significant digit: "0.00123" gives 0 - (2 + 1) = -3, and
    // "123.4e5" gives 5 + 3 - 1 = 7.
    const long decimalExponent = exponent
        + (integerDigitsAfterLead > 0 ? integerDigitsAfterLead - 1 : -(fractionLeadingZeros + 1));
    double value = 0;
    // The clamp keeps the conversion to int in range for huge exponents.
    if (!ParseAscii(buffer, buffer + out, int(std::clamp(decimalExponent, -100000L, 100000L)), negative, value))
        ThrowNotAFloat(text);
    return value;
}

QString FloatToText(double value)
{
    // NaN and the infinities get fixed words before the digit layout; zero of either sign gives
    // "0".
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    // Round to 15 significant digits first; the notation depends on the rounded value.
    char sci[40];
    // Precision 14 in scientific form gives one digit before the point and 14 after, 15
    // significant digits in all.
    auto sciResult = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
    const char *sciEnd = sciResult.ptr;
    bool truncate = false;
    if (std::fabs(value) > 1.7976931348623e308) {
        // Rounded up to 15 digits, the largest doubles would pass the largest
        // double and never read back: cut the 17-digit form to 15 instead.
        double back = 0;
        std::from_chars(sci, sciEnd, back);
        // from_chars leaves back unchanged when the value is out of range, so back == 0 also
        // catches a rounded text that no longer fits a double.
        if (std::isinf(back) || back == 0) {
            sciResult = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 16);
            sciEnd = sciResult.ptr;
            truncate = true;
        }
    }
    const char *p = sci;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    char digits[20];
    int digitCount = 0;
    // Collects the digits without the point and stops with p on the 'e'.
    for (; p < sciEnd && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits[digitCount++] = *p;
    }
    if (truncate)
        digitCount = std::min(digitCount, 15);
    int exponent = 0;
    // Skips the 'e' and any '+', which from_chars for integers does not accept.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), sciEnd, exponent);
    // Trailing zeros go, but at least one digit stays.
    while (digitCount > 1 && digits[digitCount - 1] == '0')
        --digitCount;

    char out[48];
    int n = 0;
    if (negative)
        out[n++] = '-';
    const char sep = '.';
    // Decimal exponents -5 through 14 are written fixed, others in E form. For example, 1234.5
    // gives digits 12345 with exponent 3 and reads "1234.5"; 0.000012 gives "0.000012"; 1e15 gives
    // "1E15"; 1e-6 gives "1E-6".
    if (exponent < 15 && exponent >= -5) {
        if (exponent < 0) {
            out[n++] = '0';
            out[n++] = sep;
            // Writes -exponent - 1 zeros after "0.": exponent -3 writes two zeros.
            for (int z = -1; z > exponent; --z)
                out[n++] = '0';
            for (int k = 0; k < digitCount; ++k)
                out[n++] = digits[k];
        } else {
            for (int k = 0; k <= exponent; ++k)
                out[n++] = k < digitCount ? digits[k] : '0';
            if (digitCount > exponent + 1) {
                out[n++] = sep;
                for (int k = exponent + 1; k < digitCount; ++k)
                    out[n++] = digits[k];
            }
        }
    } else {
        out[n++] = digits[0];
        if (digitCount > 1) {
            out[n++] = sep;
            for (int k = 1; k < digitCount; ++k)
                out[n++] = digits[k];
        }
        out[n++] = 'E';
        if (exponent < 0) {
            out[n++] = '-';
            exponent = -exponent;
        }
        // The exponent is written with no "+" and no leading zeros.
        n = int(std::to_chars(out + n, out + sizeof out, exponent).ptr - out);
    }

    const QChar separator = FormatSettings().DecimalSeparator;
    // An ASCII separator is swapped in place in the byte buffer; any other separator needs
    // QString::replace, since one byte cannot hold it.
    if (separator.unicode() < 0x80) {
        if (separator != QLatin1Char('.')) {
            for (int k = 0; k < n; ++k) {
                if (out[k] == '.')
                    out[k] = char(separator.unicode());
            }
        }
        return QString::fromLatin1(out, n);
    }
    QString result = QString::fromLatin1(out, n);
    result.replace(QLatin1Char('.'), separator);
    return result;
}

QString NumberToText(double value)
{
    // FloatToText writes -99999 as "-99999"; only this function maps it to the empty text.
    if (value == NullNumber)
        return QString();
    return FloatToText(value);
}

QString CollapseSpaces(const QString &text)
{
    const QChar *chars = text.constData();
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every character up to U+0020, tabs and control characters included, is trimmed from both
    // ends, but inside the text only runs of spaces collapse: "  a   b\t" gives "a b".
    while (begin < end && chars[begin].unicode() <= 32)
        ++begin;
    while (end > begin && chars[end - 1].unicode() <= 32)
        --end;
    QString result;
    result.reserve(end - begin);
    bool lastWasSpace = false;
    for (qsizetype i = begin; i < end; ++i) {
        const bool isSpace = chars[i] == QLatin1Char(' ');
        if (!(isSpace && lastWasSpace))
            result.append(chars[i]);
        lastWasSpace = isSpace;
    }
    return result;
}

QString SanitizeText(const QString &text)
{
    QString blanked = text;
    // Blanking comes before collapsing, so "a=$b" becomes "a  b" and then "a b".
    for (QChar &c : blanked) {
        switch (c.unicode()) {
        case '$':
        case '=':
        case '\r':
        case '\n':
        case '[':
        case ']':
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return CollapseSpaces(blanked);
}

QString GetDelimitedItem(const QString &text, int index, QChar delimiter)
{
    const qsizetype length = text.size();
    const QChar *chars = text.constData();
    qsizetype start = 0;
    // Skips index - 1 delimiters, so an index of 1 or less returns the first item without
    // searching.
    for (int passed = 0; passed < index - 1; ++passed) {
        const qsizetype next = text.indexOf(delimiter, start);
        if (next < 0)
            throw EListError(QStringLiteral("'") + QuotedExcerpt(text) + QStringLiteral("'\r\nThis string does not have that many items: ")
                             + QString::number(index));
        start = next + 1;
    }
    qsizetype stop = start;
    while (stop < length && chars[stop] != delimiter)
        ++stop;
    // An item after a final delimiter or between two adjacent delimiters is empty: "a,,c" at index
    // 2 gives "".
    return text.mid(start, stop - start);
}

int DelimitedItemCount(const QString &text, QChar delimiter)
{
    if (text.isEmpty())
        return 0;
    // This is the delimiter count plus one, so "," alone counts 2 items.
    return int(text.count(delimiter)) + 1;
}
