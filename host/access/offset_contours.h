#pragma once
// Outlines and holes offset through the host's equidistant.
#include "geometry/npolygon.h"

#include <cstdint>
#include <vector>

namespace nesting {

// Offsets an outline (first) and its holes by distance: a positive distance grows the outline and
// shrinks the holes. The output receives the offset pieces of each input polygon in input order,
// each group largest box first; a distance below 1e-4 gives the input polygons themselves. An
// equidistant found on the wrong side is built again on the other side. Every temporary contour
// and equidistant is deleted before the call returns.
void OffsetContours(const std::vector<NPolygonPtr>& polygons, double distance, std::uint8_t flag,
                    std::vector<NPolygonPtr>& out);

}  // namespace nesting
