/*
 * Converts between date-time values and calendar fields or text. A value counts days from
 * 1899-12-30 with the time of day as its fraction; before day zero the fraction is subtracted
 * rather than added. Calendar conversion goes through a day count from 1970-01-01, shifted by
 * DayZeroFromUnix. ContinuousDays and FromContinuousDays straighten the negative form out for
 * arithmetic. TDateScan reads text against a pattern into seven fields, which FormatStrToDateTime
 * checks and encodes, while AppendFormatted writes TDateParts by a pattern. Both sides expand the
 * locale patterns through FormatSettings, nesting at most four levels.
 */
#include "dates.h"

#include "errors.h"
#include "format_settings.h"

#include <QDate>
#include <algorithm>
#include <cmath>

// In these patterns mm is the month and nn the minutes; an empty pattern passed to
// FormatStrToDateTime or FormatDateTime stands for the locale's combined date and time.
const QString StdDateFormats[7] = {
    QStringLiteral("yyyy-mm-dd hh:nn"),
    QStringLiteral("yyyy-mm-dd"),
    QStringLiteral("yyyy-mm"),
    QStringLiteral("yyyy/mm"),
    QStringLiteral("yyyy"),
    QString(),
    QString(),
};

namespace {

constexpr int64_t MSecsPerDay = 86400000;
// Days from 1970-01-01 back to 1899-12-30, the day zero of a date-time value.
constexpr int64_t DayZeroFromUnix = -25569;

// Proleptic Gregorian day count from 1970-01-01 (H. Hinnant's algorithm);
// works for every year, also before 1 AD.
int64_t DaysFromCivil(int64_t y, int m, int d)
{
    // Moving January and February into the previous year starts each year in March, which puts the
    // leap day at the end of the year. Traced for 2000-03-01: era 5, yoe 0, doy 0, doe 0, which
    // gives 730485 - 719468 = 11017.
    y -= m <= 2 ? 1 : 0;
    // Integer division truncates toward zero, so subtracting 399 from a negative year turns it
    // into floor division; each era is 400 years of 146097 days.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The expression (153 * m' + 2) / 5 gives the days before month m' of a March-based year, with
    // March as 0 and February as 11.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the count of days from 0000-03-01 to 1970-01-01, so the result is 0 on 1970-01-01.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int &year, int &month, int &day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // yoe (0 to 399) is the year within the era. It is corrected for the leap days counted inside
    // doe, including the 146096-day edge at the end of an era.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so the values 10 and 11 are January and February, and those two
    // months belong to the following civil year.
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Splits a value into its day number and the milliseconds of its time of day,
// rounding to the millisecond the way the calendar fields are shown.
void SplitValue(TDateTime value, int64_t &dayNumber, int64_t &msOfDay)
{
    // A non-finite value decodes as day zero at midnight. The clamp to one billion days keeps the
    // int64 conversions below in range.
    if (!std::isfinite(value))
        value = 0;
    value = std::clamp(value, -1.0e9, 1.0e9);
    const double whole = std::trunc(value);
    dayNumber = int64_t(whole);
    // The fraction is taken without its sign, because negative values hold the time of day as a
    // subtracted fraction. For example, -1.25 gives day -1 at 21600000 ms, which is 06:00.
    msOfDay = std::llround(std::fabs(value - whole) * double(MSecsPerDay));
    // Rounding can reach a full day: 0.9999999999 rounds to 86400000 ms and becomes day 1 at
    // midnight.
    if (msOfDay >= MSecsPerDay) {
        msOfDay -= MSecsPerDay;
        ++dayNumber;
    }
}

[[noreturn]] void ThrowDateEncode()
{
    throw EConvertError(QStringLiteral("Invalid argument to date encode"));
}

[[noreturn]] void ThrowTimeEncode()
{
    throw EConvertError(QStringLiteral("Invalid argument to time encode"));
}

inline ushort UpperAscii(ushort u)
{
    return (u >= 'a' && u <= 'z') ? ushort(u - 32) : u;
}

inline bool IsDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The result is the length of the run of identical characters that starts at i; it is always at
// least 1.
inline int RunLength(const QChar *p, qsizetype length, qsizetype i)
{
    int n = 1;
    while (i + n < length && p[i + n] == p[i])
        ++n;
    return n;
}

// Case-insensitive "does `p` from `i` go on as `token`" for ASCII tokens.
bool PatternGoesOnAs(const QChar *p, qsizetype length, qsizetype i, const char *token)
{
    for (qsizetype k = 0; token[k]; ++k) {
        if (i + k >= length || UpperAscii(p[i + k].unicode()) != UpperAscii(ushort(token[k])))
            return false;
    }
    return true;
}

// Does a number field (year, month, day, time, or a pattern made of them)
// start at `i` of the pattern?
bool NumberFieldAt(const QChar *p, qsizetype length, qsizetype i)
{
    // An empty quoted literal ('' or "") matches nothing in the text, so the
    // field after it follows at once all the same.
    while (i + 1 < length && (p[i] == QLatin1Char('"') || p[i] == QLatin1Char('\'')) && p[i + 1] == p[i])
        i += 2;
    if (i >= length)
        return false;
    switch (UpperAscii(p[i].unicode())) {
    case 'Y': case 'M': case 'D': case 'H': case 'N': case 'S': case 'Z': case 'C': return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Reading a date-time text against a pattern.

enum Field { FYear, FMonth, FDay, FHour, FMinute, FSecond, FMillisecond, FieldCount };

struct TDateScan {
    const QString &Pattern; // as the caller passed it, for the messages
    const QString &Text;
    const QChar *T;
    qsizetype TextLength;
    qsizetype Pos = 0;
    // -1 marks a field that the pattern has not read; IsSet tests for 0 or more.
    int64_t Fields[FieldCount] = {-1, -1, -1, -1, -1, -1, -1};

    TDateScan(const QString &pattern, const QString &text)
        : Pattern(pattern), Text(text), T(text.constData()), TextLength(text.size())
    {
    }

    [[noreturn]] void FailE1() const
    {
        throw EConvertError(QStringLiteral("'") + QuotedExcerpt(Text)
                            + QStringLiteral("' is not a valid date and time according to the format '") + QuotedExcerpt(Pattern)
                            + QStringLiteral("'."));
    }
    [[noreturn]] void FailE2() const
    {
        throw EConvertError(QStringLiteral("'") + Pattern + QStringLiteral("' is not a valid date format."));
    }
    [[noreturn]] static void FailE3()
    {
        throw EConvertError(QStringLiteral("Converting days and months by day or month name is not supported."));
    }

    bool IsSet(Field f) const { return Fields[f] >= 0; }

    // Reads `n` digits; under a run of two a single digit will do. A single
    // letter takes a second digit when one follows, so that the locale's
    // "d/m/yy" reads back the 17/3/09 that the formatter writes for it, but
    // not when another number field follows at once ("yyyymdd", "hnn"):
    // there the second digit belongs to that field.
    int64_t ReadNumber(int n, bool numberFieldFollows)
    {
        // For example, with "yyyymdd" and the text "2009317", m reads only "3" and dd then reads
        // "17".
        if (n == 1 && !numberFieldFollows && Pos + 1 < TextLength && IsDigit(T[Pos]) && IsDigit(T[Pos + 1]))
            n = 2;
        int64_t value = 0;
        for (int k = 0; k < n; ++k) {
            if (Pos >= TextLength || !IsDigit(T[Pos])) {
                // Under a run of two, a non-digit after the first digit ends the field early, so
                // "mm" reads "3/" as 3; any other shortfall fails with E1.
                if (n == 2 && k == 1)
                    break;
                FailE1();
            }
            // Digits past one billion are still consumed but no longer added, so a long run of
            // digits cannot overflow.
            if (value < 1000000000)
                value = value * 10 + (T[Pos].unicode() - '0');
            ++Pos;
        }
        return value;
    }

    // Moves past `literal` in the text, compared case-insensitively.
    bool TakeText(const QString &literal)
    {
        const qsizetype n = literal.size();
        // An empty literal never matches, so TakeMeridiem fails with E1 when both of its texts are
        // empty.
        if (n == 0 || Pos + n > TextLength)
            return false;
        if (QStringView(T + Pos, n).compare(literal, Qt::CaseInsensitive) != 0)
            return false;
        Pos += n;
        return true;
    }

    // Reads the PM or the AM text and moves the hour to the 24-hour clock;
    // neither is error E1.
    void TakeMeridiem(const QString &pmText, const QString &amText)
    {
        if (TakeText(pmText))
            ApplyMeridiem(true);
        else if (TakeText(amText))
            ApplyMeridiem(false);
        else
            FailE1();
    }

    void ApplyMeridiem(bool pm)
    {
        // 12 PM stays 12, any other PM hour gains 12 (11 PM becomes 23), and 12 AM becomes 0.
        // Hours above 12 are left to the range check in FormatStrToDateTime.
        if (pm) {
            if (Fields[FHour] != 12)
                Fields[FHour] += 12;
        } else if (Fields[FHour] == 12) {
            Fields[FHour] = 0;
        }
    }

    void Scan(const QChar *p, qsizetype length, int depth);
    void ScanCombined(int depth);
};

void TDateScan::ScanCombined(int depth)
{
    // The combined text is the short date, then, unless the time was left out
    // at midnight, a space and the long time.
    const QString shortDate = FormatSettings().ShortDateFormat;
    Scan(shortDate.constData(), shortDate.size(), depth + 1);
    // The space or T must be followed by a digit. A text that ends after the date, or has only a
    // trailing space, skips the time, and the trailing space then fails the full-length check in
    // FormatStrToDateTime.
    if (Pos + 1 < TextLength && (T[Pos] == QLatin1Char(' ') || T[Pos] == QLatin1Char('T')) && IsDigit(T[Pos + 1])) {
        ++Pos;
        const QString longTime = FormatSettings().LongTimeFormat;
        Scan(longTime.constData(), longTime.size(), depth + 1);
    }
}

void TDateScan::Scan(const QChar *p, qsizetype length, int depth)
{
    // A locale pattern that names itself would never end.
    if (depth > 4)
        FailE2();
    // Only letters update `last`, so an M that follows an H across separators, as in "hh:mm",
    // reads minutes.
    ushort last = ' ';
    qsizetype i = 0;
    while (i < length) {
        const QChar pc = p[i];
        ushort up = UpperAscii(pc.unicode());
        if (up >= 'A' && up <= 'Z') {
            if (up == 'M' && last == 'H')
                up = 'N';
            last = up;
        }
        switch (up) {
        case 'Y': {
            // Each field may be read only once, including through a locale pattern nested inside;
            // a second read is E2.
            if (IsSet(FYear))
                FailE2();
            const int n = RunLength(p, length, i);
            const int64_t value = ReadNumber(n, NumberFieldAt(p, length, i + n));
            // Runs of one or two letters are two-digit years that ExpandTwoDigitYear widens;
            // longer runs are taken as written.
            Fields[FYear] = n <= 2 ? ExpandTwoDigitYear(int(value)) : value;
            i += n;
            break;
        }
        case 'M': {
            if (IsSet(FMonth))
                FailE2();
            const int n = RunLength(p, length, i);
            // Month names (mmm, mmmm) cannot be read, which is E3.
            if (n >= 3)
                FailE3();
            Fields[FMonth] = ReadNumber(n, NumberFieldAt(p, length, i + n));
            i += n;
            break;
        }
        case 'D': {
            const int n = RunLength(p, length, i);
            // ddddd reads the locale short date. ddd and dddd, which are day names, and runs of
            // six or more are E2.
            if (n == 5) {
                const QString shortDate = FormatSettings().ShortDateFormat;
                Scan(shortDate.constData(), shortDate.size(), depth + 1);
            } else if (n >= 3) {
                FailE2();
            } else {
                if (IsSet(FDay))
                    FailE2();
                Fields[FDay] = ReadNumber(n, NumberFieldAt(p, length, i + n));
            }
            i += n;
            break;
        }
        // Any run length is accepted, and the run gives the number of digits, so "zzz" reads
        // exactly three.
        case 'H':
        case 'N':
        case 'S':
        case 'Z': {
            const Field f = up == 'H' ? FHour : up == 'N' ? FMinute : up == 'S' ? FSecond : FMillisecond;
            const int n = RunLength(p, length, i);
            if (IsSet(f))
                FailE2();
            Fields[f] = ReadNumber(n, NumberFieldAt(p, length, i + n));
            i += n;
            break;
        }
        case 'A': {
            // A meridiem needs an hour read before it in the pattern, because it converts that
            // hour in place.
            if (!IsSet(FHour))
                FailE2();
            // AM/PM and A/P match those letters in the text, while AMPM matches the locale's
            // texts. Any other pattern text that starts with an A is E3.
            if (PatternGoesOnAs(p, length, i, "AM/PM")) {
                i += 5;
                TakeMeridiem(QStringLiteral("PM"), QStringLiteral("AM"));
            } else if (PatternGoesOnAs(p, length, i, "A/P")) {
                i += 3;
                TakeMeridiem(QStringLiteral("P"), QStringLiteral("A"));
            } else if (PatternGoesOnAs(p, length, i, "AMPM")) {
                i += 4;
                TakeMeridiem(FormatSettings().TimePMString, FormatSettings().TimeAMString);
            } else {
                FailE3();
            }
            break;
        }
        // A c reads the combined locale format, whatever the length of its run.
        case 'C': {
            i += RunLength(p, length, i);
            ScanCombined(depth);
            break;
        }
        case '-':
        case '/':
            // A - or / in the pattern accepts either character or the locale date separator in the
            // text, so "yyyy-mm" also reads "2009/03".
            if (Pos < TextLength
                && (T[Pos] == QLatin1Char('-') || T[Pos] == QLatin1Char('/') || T[Pos] == FormatSettings().DateSeparator)) {
                ++Pos;
                ++i;
            } else {
                FailE1();
            }
            break;
        case ':':
            if (Pos < TextLength && (T[Pos] == QLatin1Char(':') || T[Pos] == FormatSettings().TimeSeparator)) {
                ++Pos;
                ++i;
            } else {
                FailE1();
            }
            break;
        // A space, or T in either case, in the pattern accepts a space or a T in the text.
        case ' ':
        case 'T':
            if (Pos < TextLength && (T[Pos] == QLatin1Char(' ') || T[Pos] == QLatin1Char('T'))) {
                ++Pos;
                ++i;
            } else {
                FailE1();
            }
            break;
        case '"':
        case '\'': {
            // A quoted literal must appear in the text, compared case-insensitively; an unclosed
            // quote runs to the end of the pattern.
            qsizetype close = i + 1;
            while (close < length && p[close] != pc)
                ++close;
            const qsizetype n = close - (i + 1);
            if (Pos + n > TextLength
                || QStringView(T + Pos, n).compare(QStringView(p + i + 1, n), Qt::CaseInsensitive) != 0)
                FailE1();
            Pos += n;
            i = close < length ? close + 1 : close;
            break;
        }
        default:
            // Any other pattern character, including other letters and punctuation such as '.', is
            // E2.
            FailE2();
        }
    }
}

// ---------------------------------------------------------------------------
// Writing a date-time value by a pattern.

const char *const ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const LongMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
const char *const ShortDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const LongDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

struct TDateParts {
    int Year, Month, Day, Hour, Minute, Second, Millisecond, DayOfWeek; // DayOfWeek 0 = Sunday
    // Midnight is true only when the time is exactly 00:00:00.000; the combined format then leaves
    // out the time.
    bool Midnight;
};

// Digits are built from the least significant one, padded with zeros up to `width`, and then
// written in reverse behind the sign. For example, 7 at width 2 gives "07", and -5 at width 3
// gives "-005".
void AppendNumber(QString &out, int64_t value, int width)
{
    char buffer[24];
    int n = 0;
    const bool negative = value < 0;
    uint64_t v = negative ? uint64_t(-value) : uint64_t(value);
    do {
        buffer[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    while (n < width)
        buffer[n++] = '0';
    if (negative)
        out.append(QLatin1Char('-'));
    while (n)
        out.append(QLatin1Char(buffer[--n]));
}

// The whole pattern is searched, skipping quoted text, so a meridiem anywhere in it puts every h
// field of that pattern on the 12-hour clock.
bool HasMeridiem(const QChar *p, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            ++i;
            while (i < length && p[i] != c)
                ++i;
        } else if (UpperAscii(c.unicode()) == 'A'
                   && (PatternGoesOnAs(p, length, i, "AM/PM") || PatternGoesOnAs(p, length, i, "A/P")
                       || PatternGoesOnAs(p, length, i, "AMPM"))) {
            return true;
        }
    }
    return false;
}

void AppendFormatted(QString &out, const QChar *p, qsizetype length, const TDateParts &dt, int depth);

void AppendCombined(QString &out, const TDateParts &dt, int depth)
{
    const TFormatSettings &fs = FormatSettings();
    AppendFormatted(out, fs.ShortDateFormat.constData(), fs.ShortDateFormat.size(), dt, depth + 1);
    if (!dt.Midnight) {
        out.append(QLatin1Char(' '));
        AppendFormatted(out, fs.LongTimeFormat.constData(), fs.LongTimeFormat.size(), dt, depth + 1);
    }
}

void AppendFormatted(QString &out, const QChar *p, qsizetype length, const TDateParts &dt, int depth)
{
    // Past four levels of nested locale patterns nothing more is written, which ends a locale
    // pattern that names itself.
    if (depth > 4)
        return;
    const bool twelveHour = HasMeridiem(p, length);
    const TFormatSettings &fs = FormatSettings();
    ushort last = ' ';
    qsizetype i = 0;
    while (i < length) {
        const QChar pc = p[i];
        ushort up = UpperAscii(pc.unicode());
        // An A leaves `last` unchanged, so only other letters decide whether a following M means
        // minutes.
        if (up >= 'A' && up <= 'Z' && up != 'A') {
            if (up == 'M' && last == 'H')
                up = 'N';
            last = up;
        }
        const int n = RunLength(p, length, i);
        switch (up) {
        case 'Y':
            // Runs of one or two write the last two digits. The double modulo keeps them
            // non-negative for years before 1, so -5 gives "95".
            if (n <= 2)
                AppendNumber(out, ((dt.Year % 100) + 100) % 100, 2);
            else
                AppendNumber(out, dt.Year, 4);
            i += n;
            break;
        case 'M':
            // m writes the month unpadded and mm pads it to two digits; mmm writes the short
            // English name and four or more the long one.
            if (n <= 2)
                AppendNumber(out, dt.Month, n);
            else
                out.append(QLatin1String(n == 3 ? ShortMonthNames[dt.Month - 1] : LongMonthNames[dt.Month - 1]));
            i += n;
            break;
        case 'D':
            // d and dd write the day, ddd and dddd write the weekday name, and five or more write
            // the locale short date.
            if (n <= 2)
                AppendNumber(out, dt.Day, n);
            else if (n == 3)
                out.append(QLatin1String(ShortDayNames[dt.DayOfWeek]));
            else if (n == 4)
                out.append(QLatin1String(LongDayNames[dt.DayOfWeek]));
            else
                AppendFormatted(out, fs.ShortDateFormat.constData(), fs.ShortDateFormat.size(), dt, depth + 1);
            i += n;
            break;
        case 'H': {
            int hour = dt.Hour;
            // On the 12-hour clock, 0 shows as 12 and 13 shows as 1.
            if (twelveHour) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            AppendNumber(out, hour, n >= 2 ? 2 : 1);
            i += n;
            break;
        }
        case 'N':
            AppendNumber(out, dt.Minute, n >= 2 ? 2 : 1);
            i += n;
            break;
        case 'S':
            AppendNumber(out, dt.Second, n >= 2 ? 2 : 1);
            i += n;
            break;
        case 'Z':
            // A run of three or more writes three padded digits; z and zz write the milliseconds
            // unpadded.
            AppendNumber(out, dt.Millisecond, n >= 3 ? 3 : 1);
            i += n;
            break;
        case 'T':
            // A single t writes the hour unpadded and the minute padded, for example 9:05; a run
            // of two or more writes the locale long time.
            if (n == 1) {
                AppendNumber(out, dt.Hour, 1);
                out.append(fs.TimeSeparator);
                AppendNumber(out, dt.Minute, 2);
            } else {
                AppendFormatted(out, fs.LongTimeFormat.constData(), fs.LongTimeFormat.size(), dt, depth + 1);
            }
            i += n;
            break;
        case 'C':
            AppendCombined(out, dt, depth);
            i += n;
            break;
        // Only the case of the first letter decides between lower and upper case. A lone A that
        // starts none of the three forms is copied as it is.
        case 'A': {
            const bool pm = dt.Hour >= 12;
            const bool lower = pc.unicode() == 'a';
            if (PatternGoesOnAs(p, length, i, "AM/PM")) {
                out.append(lower ? (pm ? QLatin1String("pm") : QLatin1String("am"))
                                 : (pm ? QLatin1String("PM") : QLatin1String("AM")));
                i += 5;
            } else if (PatternGoesOnAs(p, length, i, "A/P")) {
                out.append(lower ? QLatin1Char(pm ? 'p' : 'a') : QLatin1Char(pm ? 'P' : 'A'));
                i += 3;
            } else if (PatternGoesOnAs(p, length, i, "AMPM")) {
                out.append(pm ? fs.TimePMString : fs.TimeAMString);
                i += 4;
            } else {
                out.append(pc);
                ++i;
            }
            break;
        }
        // Only / becomes the locale date separator; a '-' falls to the default branch and is
        // written as it is.
        case '/':
            out.append(fs.DateSeparator);
            ++i;
            break;
        case ':':
            out.append(fs.TimeSeparator);
            ++i;
            break;
        case '"':
        case '\'': {
            qsizetype close = i + 1;
            while (close < length && p[close] != pc)
                ++close;
            out.append(QStringView(p + i + 1, close - (i + 1)));
            i = close < length ? close + 1 : close;
            break;
        }
        default:
            out.append(pc);
            ++i;
            break;
        }
    }
}

} // namespace

// A negative value holds its time as a subtracted fraction. This maps it onto a straight day line
// so that differences and sums work: -1.25 (day -1 at 06:00) becomes -0.75.
double ContinuousDays(TDateTime value)
{
    if (value >= 0)
        return value;
    const double whole = std::trunc(value);
    return whole - (value - whole);
}

// This is the inverse of ContinuousDays: -0.75 gives -0 - 2 + 0.75 = -1.25. Whole negative days
// are returned unchanged.
TDateTime FromContinuousDays(double days)
{
    const double whole = std::trunc(days);
    const double fraction = days - whole;
    if (days >= 0 || fraction == 0)
        return days;
    return whole - 2 - fraction;
}

double DiffInDays(TDateTime a, TDateTime b)
{
    return ContinuousDays(a) - ContinuousDays(b);
}

TDateTime AddDays(TDateTime date, double days)
{
    return FromContinuousDays(ContinuousDays(date) + days);
}

int64_t DiffInSeconds(TDateTime a, TDateTime b)
{
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    return int64_t(std::nearbyint((ContinuousDays(a) - ContinuousDays(b)) * 86400.0));
}

// Only the year and month count, so the 31st of one month to the 1st of the next is 1 and the 1st
// to the 31st of one month is 0.
int32_t DiffInMonths(TDateTime from, TDateTime to)
{
    int fromYear, fromMonth, fromDay, toYear, toMonth, toDay;
    DecodeDate(from, fromYear, fromMonth, fromDay);
    DecodeDate(to, toYear, toMonth, toDay);
    if (fromYear < 1 || toYear < 1)
        throw EAssertionFailed(QStringLiteral("Dates"), QStringLiteral("Years should be >=1 AD"));
    return (toYear - fromYear) * 12 + (toMonth - fromMonth);
}

// With a window of 0, the year goes to the current century. Otherwise, years too far behind the
// current one go forward a century, and years too far ahead go back. For example, if the current
// year ends in 30 and the window is 50, then 85 goes to the previous century, while 80 and below
// stay in this one.
int ExpandTwoDigitYear(int year)
{
    const int current = QDate::currentDate().year();
    const int century = current / 100 * 100;
    const int r = current % 100;
    const int window = FormatSettings().TwoDigitYearCenturyWindow;
    int result = century + year;
    if (window == 0)
        return result;
    if (r - window >= 0) {
        if (year < r - window)
            result += 100;
    } else if (r + window < 100 && year > r + window) {
        result -= 100;
    }
    return result;
}

TDateTime FormatStrToDateTime(const QString &pattern, const QString &text, int hydroStartMonth)
{
    // This one pattern is not scanned but read as a hydrological year.
    if (pattern == QLatin1String("aaaa-bb"))
        return HydrologicalYearToDate(text, hydroStartMonth);

    TDateScan scan(pattern, text);
    if (pattern.isEmpty())
        scan.ScanCombined(0);
    else
        scan.Scan(pattern.constData(), pattern.size(), 0);
    // Text left over after the pattern is E1, so the whole text must be consumed.
    if (scan.Pos != scan.TextLength)
        scan.FailE1();
    int64_t *f = scan.Fields;
    // Only the year is required. A missing month or day becomes 1 and a missing time field becomes
    // 0, so "yyyy" with "2009" gives 1 January at midnight.
    if (f[FYear] < 0)
        scan.FailE2();
    if (f[FMonth] < 0)
        f[FMonth] = 1;
    if (f[FDay] < 0)
        f[FDay] = 1;
    for (int k = FHour; k < FieldCount; ++k) {
        if (f[k] < 0)
            f[k] = 0;
    }
    // The day is checked separately below, once the year that fixes February's length is known.
    if (f[FMonth] < 1 || f[FMonth] > 12 || f[FHour] > 23 || f[FMinute] > 59 || f[FSecond] > 59
        || f[FMillisecond] > 999)
        scan.FailE1();
    // A long run of "y" reads up to ten digits, more than an int holds. A year
    // past 9999 goes to the encoder as one that it refuses, with the same leap
    // rule, rather than wrapping round to a valid year.
    const int year = int(f[FYear] > 9999 ? 10000 + f[FYear] % 400 : f[FYear]);
    if (f[FDay] > DaysInMonth(year, int(f[FMonth])))
        scan.FailE1();
    return EncodeDateTime(year, int(f[FMonth]), int(f[FDay]), int(f[FHour]), int(f[FMinute]), int(f[FSecond]),
                          int(f[FMillisecond]));
}

TDateTime HydrologicalYearToDate(const QString &text, int startMonth)
{
    // The lambda's return type lets each check write `return fail();`; it always throws.
    auto fail = [&text]() -> TDateTime {
        throw EConvertError(text + QStringLiteral(" is not a valid hydrological year"));
    };
    if (text.size() != 7 || text[4] != QLatin1Char('-'))
        return fail();
    for (int k : {0, 1, 2, 3, 5, 6}) {
        if (!IsDigit(text[k]))
            return fail();
    }
    auto digit = [&text](int k) { return text[k].unicode() - '0'; };
    // The second half must be the first half's last two digits plus 1. A second half of 00 stands
    // for 100, so "1999-00" passes (99 + 1), and so does "2008-09".
    int second = digit(5) * 10 + digit(6);
    if (second == 0)
        second = 100;
    const int firstTail = digit(2) * 10 + digit(3);
    if (second != firstTail + 1)
        return fail();
    // The result is the first day of startMonth in the first year, at midnight. The month is
    // written without padding, which mm still reads. A startMonth outside 1 to 12 fails the month
    // range check as E1.
    const QString start = text.left(4) + QLatin1Char('-') + QString::number(startMonth) + QStringLiteral("-01 00:00");
    return FormatStrToDateTime(StdDateFormats[0], start, startMonth);
}

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month)
{
    // A month outside 1 to 12 gives 0, so any day fails the comparison in FormatStrToDateTime.
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

TDateTime EncodeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        ThrowDateEncode();
    // For example, 1900-01-01 is -25567 days from 1970, which gives 2, two days after day zero.
    return double(DaysFromCivil(year, month, day) - DayZeroFromUnix);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0
        || millisecond > 999)
        ThrowTimeEncode();
    // The time is a fraction of one day, so 12:00 gives 0.5 and 06:00 gives 0.25.
    return double(((int64_t(hour) * 60 + minute) * 60 + second) * 1000 + millisecond) / double(MSecsPerDay);
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    const TDateTime date = EncodeDate(year, month, day);
    const TDateTime time = EncodeTime(hour, minute, second, millisecond);
    // The time counts forward from midnight also before day zero.
    return date >= 0 ? date + time : date - time;
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    int64_t dayNumber, ms;
    SplitValue(value, dayNumber, ms);
    CivilFromDays(dayNumber + DayZeroFromUnix, year, month, day);
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &millisecond)
{
    int64_t dayNumber, ms;
    SplitValue(value, dayNumber, ms);
    millisecond = int(ms % 1000);
    ms /= 1000;
    second = int(ms % 60);
    ms /= 60;
    minute = int(ms % 60);
    // SplitValue keeps ms below one day, so the hour is never more than 23.
    hour = int(ms / 60);
}

QString FormatDateTime(const QString &pattern, TDateTime value)
{
    int64_t dayNumber, ms;
    SplitValue(value, dayNumber, ms);
    TDateParts dt;
    CivilFromDays(dayNumber + DayZeroFromUnix, dt.Year, dt.Month, dt.Day);
    // 1899-12-30 was a Saturday.
    dt.DayOfWeek = int(((dayNumber + 6) % 7 + 7) % 7);
    dt.Midnight = ms == 0;
    dt.Millisecond = int(ms % 1000);
    dt.Second = int(ms / 1000 % 60);
    dt.Minute = int(ms / 60000 % 60);
    dt.Hour = int(ms / 3600000);

    QString out;
    out.reserve(pattern.size() + 16);
    // An empty pattern writes the combined locale format, leaving out the time at midnight.
    if (pattern.isEmpty())
        AppendCombined(out, dt, 0);
    else
        AppendFormatted(out, pattern.constData(), pattern.size(), dt, 0);
    return out;
}
