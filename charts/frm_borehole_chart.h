#pragma once
// The page "Τομή": the vertical section of the borehole drawn from the layer
// lists. The page holds no data fields; it only reads the main window's lists.

#include "layers.h"
#include "page_form.h"

class TFrmBoreholeChart : public TPageForm {
    Q_OBJECT
public:
    explicit TFrmBoreholeChart(QWidget *parent = nullptr);

    TGeoLayerList *GeoLayers = nullptr;
    TPipeLayerList *PipeLayers = nullptr;
    TAquiferLayerList *AquiferLayers = nullptr;

    // Redraws the section from the lists; runs each time the page is shown.
    // The page has no chart yet, so there is nothing to redraw.
    void RebuildChart();
};
