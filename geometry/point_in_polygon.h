#pragma once
#include "geometry/npoint.h"

#include <vector>

namespace nesting {

class EdgeBands;

// Whether p lies on an edge of the closed outline (false for an empty list).
bool IsPointOnBoundary(const std::vector<NPoint>& points, const NPoint& p);
// boundaryResult when p lies on the outline; otherwise whether a ray from p towards +x crosses
// the outline an odd number of times.
bool IsPointInPolygon(const std::vector<NPoint>& points, const NPoint& p, bool boundaryResult);
// The same tests, looking only at the edges the outline's bands give for p's height.
bool IsPointOnBoundary(const std::vector<NPoint>& points, const EdgeBands& bands, const NPoint& p);
bool IsPointInPolygon(const std::vector<NPoint>& points, const EdgeBands& bands, const NPoint& p, bool boundaryResult);

}  // namespace nesting
