/*
 * Keeps the hodographs computed for a pair of outlines and serves them again when the same shapes
 * turn up elsewhere. Store copies outlines, holes and results into an entry, Matches compares
 * shapes with it, and Restore shifts copies of the results to the new place. Restore compares
 * nothing itself, so it may only follow a successful Matches for the same outlines.
 */
#include "placement/hodograph_cache.h"

namespace nesting {
namespace {

NPolygonPtr Copy(const NPolygonPtr& p) { return p ? p->MakeCopy() : nullptr; }

NPolygonPtr MovedCopy(const NPolygonPtr& p, const NPoint& d) {
    NPolygonPtr copy = Copy(p);
    if (copy) copy->Translate(d);
    return copy;
}

void CopyMap(const HodographMap& from, HodographMap& to, const NPoint& keyShift, const NPoint& valueShift) {
    for (const auto& [key, value] : from) to.emplace_back(MovedCopy(key, keyShift), MovedCopy(value, valueShift));
}

}  // namespace

bool HodographCacheEntry::Matches(const NPolygon& placed, const NPolygon& moving,
                                  const std::vector<NPolygonPtr>& holes) const {
    if (!placed.IsSameShape(*placedOutline) || !moving.IsSameShape(*movingOutline)) return false;
    if (holes.size() != placedHoles.size()) return false;
    // Holes are compared by their position in the list, so the same holes in another order count
    // as a different pair.
    for (std::size_t i = 0; i < holes.size(); ++i)
        if (!holes[i]->IsSameShape(*placedHoles[i])) return false;
    return true;
}

void HodographCacheEntry::Restore(const NPolygon& placed, const NPolygon& moving, const NPoint& reference,
                                  HodographMap& m1, HodographMap& m2) const {
    // If the placed outline moved by (100, 0) and the reference offset changed from (5, 5) to (7,
    // 5), d is (100, 0) and r is (102, 0): hodographs move by r, the outlines and holes they
    // belong to only by d.
    const NPoint d = placed.points.front() - placedOutline->points.front();
    // The hodographs are positions of the reference point, which may sit elsewhere on this part.
    const NPoint r = d + (reference - moving.points.front()) - referenceOffset;
    CopyMap(hodographs, m1, r, d);
    CopyMap(holeFits, m2, r, d);
}

HodographCacheEntry HodographCacheEntry::Store(const NPolygon& placed, const NPolygon& moving,
                                               const std::vector<NPolygonPtr>& holes, const NPoint& reference,
                                               const HodographMap& m1, const HodographMap& m2) {
    HodographCacheEntry entry;
    entry.placedOutline = placed.MakeCopy();
    entry.movingOutline = moving.MakeCopy();
    for (const NPolygonPtr& h : holes) entry.placedHoles.push_back(h->MakeCopy());
    entry.referenceOffset = reference - moving.points.front();
    CopyMap(m1, entry.hodographs, {}, {});
    CopyMap(m2, entry.holeFits, {}, {});
    return entry;
}

}  // namespace nesting
