/*
 * Converts a polygon's points into a closed ring for the orbiting no-fit code, appending to
 * whatever the ring already holds.
 */
#include "placement/contour_to_nfp_ring.h"

namespace nesting {

void ContourToNfpRing(const NPolygon& polygon, libnfporb::NfpRing& ring) {
    const std::vector<NPoint>& points = polygon.points;
    if (points.empty()) return;
    if (points.size() >= 3)
        for (const NPoint& p : points) ring.push_back({p.x, p.y});
    // A triangle stored as 3 distinct points yields 4; one already ending on its first point gains
    // none.
    if (!(points.back() == points.front())) ring.push_back({points.front().x, points.front().y});
}

}  // namespace nesting
