/*
 * Decides whether two boxes overlap or touch: a corner of one inside the other settles the common
 * cases, and the band tests catch boxes that cross like a plus sign.
 */
#include "geometry/nrect.h"

namespace nesting {

bool NRect::Intersects(const NRect& other) const {
    if (ContainsPoint({other.minX, other.minY}) || ContainsPoint({other.maxX, other.minY}) ||
        ContainsPoint({other.maxX, other.maxY}) || ContainsPoint({other.minX, other.maxY}))
        return true;
    if (other.ContainsPoint({minX, minY}) || other.ContainsPoint({maxX, minY}) ||
        other.ContainsPoint({maxX, maxY}) || other.ContainsPoint({minX, maxY}))
        return true;
    // Box 0..10 by 0..2 against 4..6 by -5..5 has no corner inside either, yet they cross.
    const bool xRangeInside = minX - GeometryTolerance < other.minX && other.maxX < maxX + GeometryTolerance;
    if (xRangeInside && minY > other.minY && other.maxY > maxY) return true;  // vertical band across
    const bool yRangeInside = minY - GeometryTolerance < other.minY && other.maxY < maxY + GeometryTolerance;
    if (yRangeInside && minX > other.minX && maxX < other.maxX) return true;  // horizontal band across
    return false;
}

}  // namespace nesting
