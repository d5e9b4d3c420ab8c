#pragma once
#include "geometry/npolygon.h"
#include "placement/nfp/nfp_types.h"

namespace nesting {

// Appends the polygon's points to ring as a closed ring of the orbiting no-fit code, unmarked. With
// fewer than 3 points only the closing first point is appended, when it differs from the last.
void ContourToNfpRing(const NPolygon& polygon, libnfporb::NfpRing& ring);

}  // namespace nesting
