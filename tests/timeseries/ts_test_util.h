#pragma once
// Shared bits of the time series tests.

#include "test_helpers.h"

#include "dates.h"
#include "errors.h"
#include "timeseries.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

inline TDateTime D(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0)
{
    return EncodeDateTime(y, m, d, h, n, s, ms);
}

// A strict series of the given step that already holds a record at AFirst.
inline void MakeStrict(TTimeseries &ts, const TTimeStep &step, TDateTime first)
{
    ts.SetTimeStep(step);
    ts.SetTimeStepStrict(true);
    ts.Add(first, false, 1, QString(), 0);
}

inline QByteArray ReadAll(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline void WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
