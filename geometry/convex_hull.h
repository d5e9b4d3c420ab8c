#pragma once
#include "geometry/npoint.h"

#include <vector>

namespace nesting {

// Convex hull counter-clockwise from the point of smallest x (then y), collinear hull points dropped.
// Fewer than 4 points are copied as they are; input and output may be the same vector.
void ConvexHull(const std::vector<NPoint>& points, std::vector<NPoint>& hull);
// Whether the closed outline is convex (false without points).
bool IsConvex(const std::vector<NPoint>& points);

}  // namespace nesting
