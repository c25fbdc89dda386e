#pragma once
// Start-up timing on request: with STRATAVEL_MEASURE_STARTUP set, the program
// prints how long it took from process start (and from main) until the main
// window was first painted, then quits. Without it nothing happens.

#include <QElapsedTimer>
#include <QObject>

class QWidget;

class TStartupMeasure : public QObject {
    Q_OBJECT
public:
    TStartupMeasure();

    bool Enabled() const { return FEnabled; }
    // Reports at the first paint of `window` and ends the event loop.
    void Watch(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool FEnabled;
    bool FDone = false;
    QElapsedTimer FSinceMain;
};

// Milliseconds since the process started, from the kernel's process table;
// -1 where that is not available.
double MillisecondsSinceProcessStart();
