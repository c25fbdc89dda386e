#pragma once
// The page "Χρονοσειρές": the graph of the two measurement series against
// time. The page holds no data fields; it only reads the main window's series.

#include "page_form.h"
#include "tseries.h"

class TFrmTimeseriesGraph : public TPageForm {
    Q_OBJECT
public:
    explicit TFrmTimeseriesGraph(QWidget *parent = nullptr);

    TTSeries *PumpingSeries = nullptr;
    TTSeries *ManometricSeries = nullptr;

    // Refills the graph from both series; runs each time the page is shown.
    // The page has no graph yet, so there is nothing to refill.
    void RebuildGraph();
};
