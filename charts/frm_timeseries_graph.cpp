#include "frm_timeseries_graph.h"

TFrmTimeseriesGraph::TFrmTimeseriesGraph(QWidget *parent)
    : TPageForm(QStringLiteral("TFrmTimeseriesGraph"), TChangeTracking::None, parent)
{
}

void TFrmTimeseriesGraph::RebuildGraph()
{
}
