/*
 * Orders layers by a depth member, each comparer returning 1, -1 or 0; a separate helper throws
 * the list index error.
 */
#include "layers.h"

namespace {
// A NaN depth compares equal to any depth.
int CompareDepths(double a, double b) { return a > b ? 1 : (a < b ? -1 : 0); }
} // namespace

int CompareGeoLayers(const TGeoLayer &a, const TGeoLayer &b) { return CompareDepths(a.BaseDepth, b.BaseDepth); }
int ComparePipeLayers(const TPipeLayer &a, const TPipeLayer &b) { return CompareDepths(a.EndDepth, b.EndDepth); }
int CompareAquiferLayers(const TAquiferLayer &a, const TAquiferLayer &b) { return CompareDepths(a.BaseDepth, b.BaseDepth); }
int CompareDrillDescLayers(const TDrillDescLayer &a, const TDrillDescLayer &b)
{
    return CompareDepths(a.BaseDepth, b.BaseDepth);
}

void RaiseListIndexError(int index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
