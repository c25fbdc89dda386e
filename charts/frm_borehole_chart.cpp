#include "frm_borehole_chart.h"

TFrmBoreholeChart::TFrmBoreholeChart(QWidget *parent)
    : TPageForm(QStringLiteral("TFrmBoreholeChart"), TChangeTracking::None, parent)
{
}

void TFrmBoreholeChart::RebuildChart()
{
}
