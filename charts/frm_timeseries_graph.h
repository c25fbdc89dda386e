#pragma once
// The page "Χρονοσειρές": the graph of the two measurement series against
// time. The page holds no data fields; it only reads the main window's series.

#include <QList>

#include "chart_component.h"
#include "page_form.h"
#include "tseries.h"

class QCheckBox;
class QPushButton;
class QStackedWidget;

class TFrmTimeseriesGraph : public TPageForm {
    Q_OBJECT
public:
    explicit TFrmTimeseriesGraph(QWidget *parent = nullptr);

    TTSeries *PumpingSeries = nullptr;
    TTSeries *ManometricSeries = nullptr;

    // The graph: four line series, by index (which is also the Tag of the
    // matching check box) pumping time from, pumping level, pumping
    // discharge, manometric level.
    TChart *ChartTimeseries = nullptr;
    TLineSeries *Series1 = nullptr;
    TLineSeries *Series2 = nullptr;
    TLineSeries *Series3 = nullptr;
    TLineSeries *Series4 = nullptr;

    QCheckBox *chkShowPumpFromTime = nullptr;
    QCheckBox *chkPumpingLevel = nullptr;
    QCheckBox *chkPumpingDischarge = nullptr;
    QCheckBox *chkManLevel = nullptr;

    // The pumping test as it is read: drawdown against the time since the
    // first pumping record on a logarithmic axis, discharge on the right.
    // The check box shows it in place of the graph above.
    QCheckBox *chkPumpingTestView = nullptr;
    TChart *ChartPumpingTest = nullptr;
    TLineSeries *DrawdownSeries = nullptr;
    TLineSeries *DischargeSeries = nullptr;
    // The chart the page shows now: ChartTimeseries or ChartPumpingTest.
    TChart *ShownChart() const;

    QPushButton *btnResetZoom = nullptr;
    QPushButton *btnExportGraph = nullptr;
    void btnExportGraphClick();

    // Refills the four series from both document series; runs each time the
    // page is shown and before the graph is printed or copied. A missing
    // value becomes a null point at its column's mean, so the line breaks there.
    void RebuildGraph();
    // Shared handler of the four check boxes: the series whose index is the
    // box's Tag follows the box.
    void chkShowPumpFromTimeClick(QCheckBox *sender);

private:
    TLineSeries *AddLineSeries(const QString &title, TAxisKind axis, const QColor &color, TPointerStyle pointer);
    QCheckBox *AddCheckBox(const char *name, const QString &caption, int tag);
    void RebuildPumpingTest();
    QList<QCheckBox *> FCheckBoxes;
    QStackedWidget *FStack = nullptr;
};
