#pragma once
// Lays a second part against a first one along their longest edges, for pairing two parts into
// one placeable unit.
#include "geometry/npolygon.h"

namespace nesting {

// Both outlines counter-clockwise, as parts hold them. The second part is turned by angle degrees
// (in [-180, 180), counter-clockwise) about (0, 0) and then shifted by (dx, dy), so that its longest
// edge runs against the first part's longest edge at the distance gap on the first part's outer
// side. Returns the joint outline (origin (0, 0)); null, with the outputs left as they were, when
// either outline is null or has no edge of non-zero length.
NPolygonPtr JoinPolygonPair(const NPolygonPtr& first, const NPolygonPtr& second, double gap, double& dx,
                            double& dy, double& angle);

}  // namespace nesting
