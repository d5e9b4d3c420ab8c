#pragma once
// A part's contours between the coordinates of its view and the part's own frame, the frame of its
// macro object's placement (x, y, angle in degrees).
#include "geometry/npolygon.h"

#include <vector>

namespace nesting {

// Copies of the polygons as R(-angle) (p - (x, y)), with origin (0, 0).
std::vector<NPolygonPtr> ToPartFrame(const std::vector<NPolygonPtr>& list, double x, double y, double angle);

}  // namespace nesting
