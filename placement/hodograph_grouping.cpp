// Cutting no-fit polygons out of the region a part may use.
#include "geometry/merge_polygons.h"
#include "placement/hodograph_builder.h"

#include <algorithm>

namespace nesting {

void HodographBuilder::GroupOverlapping(NPolygonPtr region, std::vector<NPolygonPtr> polygons,
                                        std::vector<NPolygonPtr>& out) {
    // An empty list appends nothing, not even the region, so the recursion below tests for that
    // case before the method calls itself.
    if (polygons.empty()) return;
    // Polygons wholly inside the region do not cut its outline; they go out as separate outlines
    // and take no part in the cuts.
    std::erase_if(polygons, [&](const NPolygonPtr& p) {
        if (!region->ContainsPolygon(*p)) return false;
        out.push_back(p);
        return true;
    });
    bool keep = true;
    for (const NPolygonPtr& r : polygons) {
        // The polygon covers what is left of the region, so the region itself is not appended at
        // the end.
        if (r->ContainsPolygon(*region)) {
            keep = false;
            continue;
        }
        std::vector<NPolygonPtr> rest;
        if (MergePolygons({region, r}, MergeDifference, rest)) {
            r->merged = true;
            for (const NPolygonPtr& s : rest) s->UpdateBoundingBox();
            if (rest.size() == 1) {
                region = rest.front();
                continue;
            }
            std::vector<NPolygonPtr> unmerged;
            for (const NPolygonPtr& p : polygons)
                if (!p->merged) unmerged.push_back(p);
            // The cut split the region, so each piece goes through the method again with the
            // polygons not marked as merged, or straight to the output when none remain.
            for (const NPolygonPtr& s : rest) {
                if (unmerged.empty()) out.push_back(s);
                else GroupOverlapping(s, unmerged, out);
            }
            return;
        }
        if (region->ContainsPoint(r->points.front(), false)) {
            out.push_back(r);
            keep = false;
        }
    }
    if (keep) out.push_back(region);
}

void HodographBuilder::RemoveCoveredHodographs(const std::vector<FigurePtr>& placed, std::vector<NPolygonPtr>& polygons,
                                               bool useHoles) {
    std::vector<NPolygonPtr> kept;
    for (const NPolygonPtr& u : polygons) {
        bool covered = false;
        for (const FigurePtr& p : placed) {
            if (!p) continue;
            const NPolygonPtr outline = p->GetOffsetOutline();
            if (!outline) continue;
            std::vector<NPolygonPtr> holes;
            p->GetOffsetHoles(holes);
            if (!useHoles && !holes.empty()) continue;
            if (!outline->ContainsPolygon(*u)) continue;
            // An outline inside one of the part's holes lies in free space and stays. For a part
            // without holes none_of is true at once, so lying within the outline is enough to be
            // dropped.
            if (std::none_of(holes.begin(), holes.end(), [&](const NPolygonPtr& h) { return h->ContainsPolygon(*u); })) {
                covered = true;
                break;
            }
        }
        if (!covered) kept.push_back(u);
    }
    polygons = std::move(kept);
}

}  // namespace nesting
