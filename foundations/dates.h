#pragma once
// Module Dates: the date-time value, arithmetic on the continuous day count,
// and reading a date-time text against an explicit pattern.
//
// A date-time value counts days from 30 December 1899 in its integer part
// (negative before it); the fraction is the time of day, also for negative
// values, so -1.25 is 29 December 1899, 06:00.

#include <QString>
#include <cstdint>

using TDateTime = double;

// The module's standard patterns, in this order:
// "yyyy-mm-dd hh:nn", "yyyy-mm-dd", "yyyy-mm", "yyyy/mm", "yyyy", "", "".
extern const QString StdDateFormats[7];

double ContinuousDays(TDateTime value);
TDateTime FromContinuousDays(double days);
double DiffInDays(TDateTime a, TDateTime b);
TDateTime AddDays(TDateTime date, double days);
int64_t DiffInSeconds(TDateTime a, TDateTime b);
int32_t DiffInMonths(TDateTime from, TDateTime to);
int ExpandTwoDigitYear(int year);

// Reads `text` against `pattern`; EConvertError with the exact message on failure.
// "aaaa-bb" reads a hydrological year. "C" and the empty pattern read what the
// empty pattern writes: the short date, then optionally a space (or "T") and
// the long time. A single pattern letter takes one or two digits.
TDateTime FormatStrToDateTime(const QString &pattern, const QString &text, int hydroStartMonth);
TDateTime HydrologicalYearToDate(const QString &text, int startMonth);

// Calendar encoding and decoding of a date-time value (proleptic Gregorian).
// EncodeDate/EncodeDateTime raise EConvertError for an invalid date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute,
                         int second = 0, int millisecond = 0);
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &millisecond);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Writes a date-time value by a pattern: yyyy, yy, mm (minutes after h/hh),
// m, dd, d, hh, h, nn, n, ss, s, zzz, AM/PM, A/P, AMPM and quoted literals;
// "/" writes FormatSettings().DateSeparator and ":" its TimeSeparator. The empty
// pattern writes the short date, a space and the long time, leaving the time
// out at exactly midnight.
QString FormatDateTime(const QString &pattern, TDateTime value);
