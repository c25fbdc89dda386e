#pragma once
// The hot paths of the file reader and writer: the record date in the fixed
// pattern "yyyy-mm-dd hh:nn" and plain decimal values, straight on UTF-8
// bytes. They give exactly what FormatStrToDateTime, FormatDateTime and
// TextToNumber give, and decline whatever they are not sure of, so that the
// caller falls back to those.

#include "dates.h"

#include <QByteArrayView>

#include <cstdint>

// "yyyy-mm-dd hh:nn" in its canonical form (four, two, two, two and two
// digits, "-", "-", " ", ":"), a valid date and time. False: use FormatStrToDateTime.
bool ParseMinuteDate(QByteArrayView AText, TDateTime &ADate);

// The date as FormatDateTime("yyyy-mm-dd hh:nn") writes it with ":" as the
// time separator; AOut has room for 32 bytes. Returns the length.
int FormatMinuteDate(char *AOut, TDateTime ADate);

// The same for many dates in a row: the date part of the last day is kept,
// so only the time is worked out for the next record of that day.
class TMinuteDateWriter {
public:
    int Format(char *AOut, TDateTime ADate);

private:
    int64_t FDay = INT64_MIN;
    char FDatePart[24] = {};
    int FDateLength = 0;
};

// Optional "-", digits, optionally ASeparator and digits (ASeparator "." or
// ","), nothing else. False: use TextToNumber.
bool ParsePlainNumber(QByteArrayView AText, char ASeparator, double &AValue);
