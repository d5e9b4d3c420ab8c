#pragma once
// The kernel's point-in-polygon, overlap and containment tests on point lists of this layer
// (tolerance 1e-4). A list is read as a closed outline whose edge i runs from point i-1 to point i.
#include "placement/nfp/nfp_types.h"

#include <span>

namespace libnfporb {

using PointList = std::span<const NfpPoint>;

// boundaryResult when p lies on the outline, otherwise the parity of a ray cast to the right.
bool IsPointInPolygon(PointList points, const NfpPoint& p, bool boundaryResult);
// A stretch of this outline between crossings with the other lies inside the other; touching is no overlap.
bool PolygonOverlaps(PointList self, PointList other);
// The other outline lies inside this one (the outline counting as inside) without overlapping it.
bool PolygonContains(PointList self, PointList other);
// The first half of PolygonContains: every vertex and edge midpoint of the other lies inside this
// outline or on it.
bool PolygonHoldsPoints(PointList self, PointList other);

}  // namespace libnfporb
