#pragma once
// The table of named time zones, built at start-up from a text held in the
// program and released at exit.

#include <QString>
#include <QVector>

struct TZoneItem {
    QString Abbreviation;
    QString ZoneName;
    QString Region;
    double UtcOffset = 0;
};

using TArrayOfTimeZones = QVector<TZoneItem>;

// The process-wide table; empty until BuildTimeZones() runs.
const TArrayOfTimeZones &TimeZones();
void BuildTimeZones();
void ReleaseTimeZones();
