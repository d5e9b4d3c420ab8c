#pragma once
// Hodographs computed for a pair of outlines, kept so that copies of a part and repeated runs do
// not build the same no-fit polygon twice. Entries hold shapes only: a hit for a pair in another
// place gets the stored hodographs moved by the displacement of the placed outline and by the
// difference of the moving part's reference point relative to its outline.
#include "geometry/npolygon.h"

#include <utility>
#include <vector>

namespace nesting {

// Hodograph -> the polygon it belongs to (placed outline or hole), in the order built.
using HodographMap = std::vector<std::pair<NPolygonPtr, NPolygonPtr>>;

struct HodographCacheEntry {
    NPolygonPtr placedOutline;
    NPolygonPtr movingOutline;
    std::vector<NPolygonPtr> placedHoles;
    NPoint referenceOffset;  // the moving part's reference point minus its outline's first point
    HodographMap hodographs;
    HodographMap holeFits;
    bool failedOrbit = false;  // the orbit failed and the box region stands in; never used on the plain path

    bool Matches(const NPolygon& placed, const NPolygon& moving, const std::vector<NPolygonPtr>& holes) const;
    // Appends moved copies of the stored pairs.
    void Restore(const NPolygon& placed, const NPolygon& moving, const NPoint& reference, HodographMap& m1,
                 HodographMap& m2) const;
    static HodographCacheEntry Store(const NPolygon& placed, const NPolygon& moving,
                                     const std::vector<NPolygonPtr>& holes, const NPoint& reference,
                                     const HodographMap& m1, const HodographMap& m2);
};

}  // namespace nesting
