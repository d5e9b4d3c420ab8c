#pragma once
// The area of an outline with holes, measured by the host.
#include "geometry/npolygon.h"

#include <vector>

namespace nesting {

// The first polygon's area less those of the others (each drawn as a temporary contour, measured,
// deleted); polygons without points count nothing; 0 for an empty list.
double PolygonArea(const std::vector<NPolygonPtr>& polygons);

}  // namespace nesting
