// The offset contours on which placement works and the hull contours of the overlap tests.
#include "geometry/close_narrow_necks.h"
#include "geometry/convex_hull.h"
#include "host/access/offset_contours.h"
#include "model/figure.h"

namespace nesting {

namespace {

NRect BoxOf(const NPolygon& polygon) {
    NRect box;
    for (const NPoint& p : polygon.points) box.Add(p);
    return box;
}

// The host gives the pieces of each input polygon in input order and nothing for a polygon whose
// equidistant fails; an outline grown by a non-negative distance encloses the outline, a hole's
// piece never does. So a first piece that does not enclose the outline means the outline is missing.
bool OutlinePieceMissing(const std::vector<NPolygonPtr>& pieces, const NPolygon& outline) {
    return !BoxOf(*pieces.front()).ContainsRect(BoxOf(outline));
}

}  // namespace

void Figure::BuildOffsetContours(double neckWidth, double gapBetweenParts, const FigurePtr& sameShape) {
    if (outerContours.empty() || !offsetContours.empty()) return;
    if (sameShape) {
        CopyOffsetsFrom(*sameShape);
    } else {
        hullContours.clear();
        for (const NPolygonPtr& p : outerContours) p->Straighten();
        std::vector<NPolygonPtr> working = outerContours;
        working.front() = CloseNarrowNecks(working.front(), neckWidth);

        const double distance = gapBetweenParts * 0.5;
        std::vector<NPolygonPtr> pieces;
        OffsetContours(working, distance, 0, pieces);
        if (pieces.empty()) return;
        if (distance >= 0.0 && OutlinePieceMissing(pieces, *working.front())) return;

        for (const NPolygonPtr& piece : pieces) {
            // A distance too small to offset hands back the outer contours themselves; the offset
            // contours must be polygons of their own, or every move would shift them twice.
            NPolygonPtr p = piece->MakeCopy();
            p->origin = piece->origin;
            p->RemoveCollinearPoints();
            if (p->points.empty()) continue;
            // Not straightened: thinning drops arc points within 0.1 of a chord, and at a small gap
            // that cuts across the whole arc round a corner and eats the clearance kept there.
            offsetContours.push_back(std::move(p));
        }
        for (std::size_t i = 0; i < offsetContours.size(); ++i) {
            NPolygon& p = *offsetContours[i];
            p.UpdateBoundingBox();
            // The outline runs counter-clockwise, the holes clockwise.
            if (p.IsCounterClockwise() != (i == 0)) p.ReverseOrder();
        }
        OffsetContours(offsetContours, -kHullShrink, 0, hullContours);
    }
    UpdateBox();
    boxArea = box.Width() * box.Height();
    if (!offsetContours.empty()) convex = IsConvex(offsetContours.front()->points) ? 1 : 0;
}

}  // namespace nesting
