// Overlap tests and slide distances between parts.
#include "geometry/constants.h"
#include "host/access/views.h"
#include "model/figure.h"

#include <cmath>

namespace nesting {

namespace {

// The view's origin in millimetres of the view, or nothing for a missing or degenerate view.
std::optional<NPoint> ViewOrigin(int viewNumber) {
    const std::optional<ViewPlacement> placement = GetViewPlacement(viewNumber);
    if (!placement || !(placement->scale > GeometryTolerance)) return std::nullopt;
    return NPoint{placement->x / placement->scale, placement->y / placement->scale};
}

}  // namespace

bool AnyHoleContains(const std::vector<NPolygonPtr>& list, const NPolygon& polygon) {
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i]->ContainsPolygon(polygon)) return true;
    return false;
}

double Figure::SlideDistance(const Figure& other, const NPoint& direction) const {
    const NPolygonPtr moving = other.GetOffsetOutline();
    if (offsetContours.empty() || !moving) return 0.0;
    return NPolygon::SlideDistance(*offsetContours.front(), *moving, direction, 0);
}

bool Figure::OverlapsFigure(Figure& other) {
    if (hullContours.empty() || other.hullContours.empty()) return false;
    const std::optional<NPoint> mine = ViewOrigin(GetViewNumber());
    const std::optional<NPoint> theirs = ViewOrigin(other.GetViewNumber());
    if (!mine || !theirs) return false;

    // The other part's hull contours, brought into this part's view when the views differ; the test
    // works on copies so that the other part keeps its contours exactly.
    const NPoint shift = *theirs - *mine;
    std::vector<NPolygonPtr> otherHulls = other.hullContours;
    if (std::fabs(shift.x) > GeometryTolerance || std::fabs(shift.y) > GeometryTolerance) {
        for (NPolygonPtr& p : otherHulls) {
            p = std::make_shared<NPolygon>(*p);
            p->Translate(shift);
        }
    }

    const NPolygon& a = *hullContours.front();
    const NPolygon& b = *otherHulls.front();
    if (!a.Overlaps(b, false) && !a.ContainsPolygon(b) && !b.ContainsPolygon(a)) return false;
    const bool overlaps = !AnyHoleContains(hullContours, b) && !AnyHoleContains(otherHulls, a);
    valid = other.valid = overlaps ? 0 : 1;
    return overlaps;
}

}  // namespace nesting
