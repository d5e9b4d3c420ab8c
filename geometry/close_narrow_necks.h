#pragma once
// Bridges narrow slots of empty space that open into an outline: a gap narrower than a width whose
// mouth lies on the line of an edge.
#include "geometry/npolygon.h"

namespace nesting {

// A new outline (origin (0, 0)) with every such slot closed along the line of its mouth, when that
// outline contains the given one; otherwise the given polygon itself. Null gives null.
NPolygonPtr CloseNarrowNecks(const NPolygonPtr& polygon, double width);

}  // namespace nesting
