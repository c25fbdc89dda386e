/*
 * Reads and writes the fixed date pattern "yyyy-mm-dd hh:nn" and plain decimal numbers directly on
 * UTF-8 bytes, without building a QString. ParseMinuteDate and ParsePlainNumber check every byte
 * and return false for anything outside their narrow form, so the caller can fall back to the
 * general conversions. FormatMinuteDate goes through a single-use TMinuteDateWriter. A writer kept
 * across calls builds the date part once per day number, so later records of the same day only
 * need their hour and minute written.
 */
#include "tsfastio.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline int Digit(char c) { return c - '0'; }

// Writes AValue with at least AWidth digits, zero-padded (as "yyyy" and "mm" do).
char *WritePadded(char *AOut, int AValue, int AWidth)
{
    char digits[16];
    int n = 0;
    // The sign is written apart from the digits, and the padding counts digits only. For example,
    // -5 with width 4 gives "-0005".
    unsigned v = unsigned(AValue < 0 ? -AValue : AValue);
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (AValue < 0)
        *AOut++ = '-';
    for (int i = n; i < AWidth; ++i)
        *AOut++ = '0';
    while (n > 0)
        *AOut++ = digits[--n];
    return AOut;
}

} // namespace

bool ParseMinuteDate(QByteArrayView AText, TDateTime &ADate)
{
    if (AText.size() != 16)
        return false;
    const char *p = AText.data();
    // These are the positions of the twelve digits in "yyyy-mm-dd hh:nn". Positions 4, 7, 10 and
    // 13 hold the separators, which are checked next.
    static const int digitPositions[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15};
    for (int i : digitPositions)
        if (!IsDigit(p[i]))
            return false;
    if (p[4] != '-' || p[7] != '-' || p[10] != ' ' || p[13] != ':')
        return false;
    const int year = Digit(p[0]) * 1000 + Digit(p[1]) * 100 + Digit(p[2]) * 10 + Digit(p[3]);
    const int month = Digit(p[5]) * 10 + Digit(p[6]);
    const int day = Digit(p[8]) * 10 + Digit(p[9]);
    const int hour = Digit(p[11]) * 10 + Digit(p[12]);
    const int minute = Digit(p[14]) * 10 + Digit(p[15]);
    // Two digits can never be negative, so hour and minute need only an upper bound. A year of
    // 0000, or a month or day of 00, is refused here.
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59)
        return false;
    // A date such as 2023-02-29 passes the range checks above but is refused here, so
    // EncodeDateTime only ever sees real calendar dates.
    if (day > DaysInMonth(year, month))
        return false;
    ADate = EncodeDateTime(year, month, day, hour, minute, 0, 0);
    return true;
}

int FormatMinuteDate(char *AOut, TDateTime ADate)
{
    return TMinuteDateWriter().Format(AOut, ADate);
}

int TMinuteDateWriter::Format(char *AOut, TDateTime ADate)
{
    // The day and the milliseconds of the day, split as DecodeDate and
    // DecodeTime split them (rounded to the millisecond, carried to the next day).
    double value = std::isfinite(ADate) ? std::clamp(ADate, -1.0e9, 1.0e9) : 0.0;
    const double whole = std::trunc(value);
    int64_t day = int64_t(whole);
    // fabs makes the time of a negative date count forward from its day number. For example, -1.25
    // gives day -1 and 21600000 ms, which is 06:00.
    int64_t ms = std::llround(std::fabs(value - whole) * 86400000.0);
    // A fraction that rounds to a full day turns 86400000 ms into 0 and moves the day on by one,
    // so hour never reaches 24.
    if (ms >= 86400000) {
        ms -= 86400000;
        ++day;
    }
    // FDay starts at INT64_MIN, which no clamped day can equal, so the first call builds the date
    // part. Later calls rebuild it only when the day number changes.
    if (day != FDay) {
        int year, month, dayOfMonth;
        DecodeDate(ADate, year, month, dayOfMonth);
        char *p = WritePadded(FDatePart, year, 4);
        *p++ = '-';
        p = WritePadded(p, month, 2);
        *p++ = '-';
        p = WritePadded(p, dayOfMonth, 2);
        *p++ = ' ';
        // For a four-digit year the date part is 11 bytes ("yyyy-mm-dd "). A longer or negative
        // year makes it longer, so the returned length is not always 16.
        FDateLength = int(p - FDatePart);
        FDay = day;
    }
    std::memcpy(AOut, FDatePart, size_t(FDateLength));
    char *p = AOut + FDateLength;
    // Only hours and minutes are taken from ms. The seconds and milliseconds are dropped, not
    // rounded, so 10:00:59 is written as 10:00.
    const int hour = int(ms / 3600000);
    const int minute = int(ms / 60000 % 60);
    p[0] = char('0' + hour / 10);
    p[1] = char('0' + hour % 10);
    p[2] = ':';
    p[3] = char('0' + minute / 10);
    p[4] = char('0' + minute % 10);
    return FDateLength + 5;
}

bool ParsePlainNumber(QByteArrayView AText, char ASeparator, double &AValue)
{
    const qsizetype n = AText.size();
    // Texts longer than 40 bytes are left to the slow path, which also keeps the copy within the
    // 48-byte buffer.
    if (n == 0 || n > 40 || (ASeparator != '.' && ASeparator != ','))
        return false;
    char buffer[48];
    const char *p = AText.data();
    qsizetype i = 0;
    // Only '-' is accepted as a sign. A '+' or a leading blank makes the number decline.
    if (p[0] == '-') {
        buffer[0] = '-';
        i = 1;
    }
    const qsizetype firstDigit = i;
    while (i < n && IsDigit(p[i])) {
        buffer[i] = p[i];
        ++i;
    }
    if (i == firstDigit)
        return false;
    if (i < n) {
        if (p[i] != ASeparator)
            return false;
        // The separator is always stored as '.', since from_chars reads only a point. For example,
        // "3,25" with ',' becomes "3.25".
        buffer[i] = '.';
        ++i;
        const qsizetype firstDecimal = i;
        while (i < n && IsDigit(p[i])) {
            buffer[i] = p[i];
            ++i;
        }
        // A separator with no digits after it, as in "3,", declines, and so does any byte left
        // over after the decimals.
        if (i == firstDecimal || i < n)
            return false;
    }
    // The buffer holds one byte for each input byte, so buffer + n is its end. An out-of-range
    // value sets ec, and the number declines.
    const auto r = std::from_chars(buffer, buffer + n, AValue);
    return r.ec == std::errc() && r.ptr == buffer + n;
}
