/*
 * Reports start-up time once. When enabled, Watch hooks a window's events, the first paint prints
 * the times since process start and since construction, and a quit is queued.
 */
#include "startup_measure.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <unistd.h>

TStartupMeasure::TStartupMeasure() : FEnabled(qEnvironmentVariableIsSet("STRATAVEL_MEASURE_STARTUP"))
{
    FSinceMain.start();
}

void TStartupMeasure::Watch(QWidget &window)
{
    if (FEnabled)
        window.installEventFilter(this);
}

bool TStartupMeasure::eventFilter(QObject *watched, QEvent *event)
{
    if (!FDone && event->type() == QEvent::Paint) {
        FDone = true;
        const double fromMain = FSinceMain.nsecsElapsed() / 1e6;
        const double fromStart = MillisecondsSinceProcessStart();
        std::printf("startup: %.1f ms from process start, %.1f ms from main, first paint at %lld ms since epoch\n",
                    fromStart, fromMain, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stdout);
        watched->removeEventFilter(this);
        // Queued, so the paint being filtered finishes before the event loop ends.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }
    // The paint is passed on, not swallowed.
    return QObject::eventFilter(watched, event);
}

double MillisecondsSinceProcessStart()
{
    // Field 22 of /proc/self/stat: start time in clock ticks after boot.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The command name may contain spaces or parentheses, so the last ')' marks its end; mid(close
    // + 2) skips it and the space after it.
    const int close = text.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // After the command name the fields count from 3 (state).
    if (fields.size() < 20)
        return -1;
    // Field 22 sits at index 22 - 3 = 19.
    const double startTicks = fields[19].toDouble();
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    // Start ticks count from boot, so the boot-time clock is the one to compare with. For example,
    // 12345 ticks at 100 per second is 123450 ms, and with now at 125000 ms the result is 1550 ms.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / double(ticksPerSecond);
}
