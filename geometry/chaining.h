#pragma once
// Chaining loose pieces into outlines.
#include "geometry/ncontour.h"
#include "geometry/npolygon.h"

#include <vector>

namespace nesting {

// Chains the segments (the input is emptied) and appends one contour per chain.
void BuildContours(std::vector<NSegmentPtr>& segments, std::vector<NContourPtr>& contours);
// Chains polygon pieces (consumed and modified) into outlines; appends those with at least 2 points.
void BuildPolygons(std::vector<NPolygonPtr>& pieces, std::vector<NPolygonPtr>& polygons);

}  // namespace nesting
