#pragma once
#include "geometry/npoint.h"

#include <vector>

namespace nesting {

// Rotation in radians that makes the minimum-area enclosing rectangle of a convex hull
// axis-parallel (rotating calipers).
double MinAreaRectAngle(const std::vector<NPoint>& hull);
// The angle snapped to 0, Pi/2, Pi or 3Pi/2 when within one degree of it, sign kept.
double SnapRightAngle(double angle);

}  // namespace nesting
