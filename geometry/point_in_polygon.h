#pragma once
#include "geometry/npoint.h"

#include <vector>

namespace nesting {

// Whether p lies on an edge of the closed outline (false for an empty list).
bool IsPointOnBoundary(const std::vector<NPoint>& points, const NPoint& p);
// boundaryResult when p lies on the outline; otherwise whether a ray from p towards +x crosses
// the outline an odd number of times.
bool IsPointInPolygon(const std::vector<NPoint>& points, const NPoint& p, bool boundaryResult);

}  // namespace nesting
