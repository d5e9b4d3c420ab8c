// Remnants as free rectangles: the search of one sheet, its last step and the remnants made from it.
#include "placement/waste_builder.h"

#include "model/nesting_setting.h"

#include <algorithm>
#include <cmath>

namespace nesting {
namespace {

// Slack for comparing sides and edges, so that rounding does not push a rectangle just below the
// minimum or an edge just off the sheet's border.
constexpr double kEdgeTolerance = 1e-4;
// Rectangles not above this many gaps in both sides are too small to keep.
constexpr double kSmallestSideInGaps = 2.5;
constexpr double kNearPoint = 0.1;

}  // namespace

// The order is fixed: the grid feeds the merge, the merge feeds the two lists, and stretching
// needs both lists and the grid. FinishRectangles reads only the large list, so what is still
// small by then yields no polygon.
void WasteBuilder::FindRectangles(const SheetPtr& sheet, const std::vector<FigurePtr>& parts, double minSide,
                                  std::vector<NPolygonPtr>& out) {
    // A sheet without parts gives no rectangles at all, not one of the sheet's full size.
    if (!sheet || parts.empty()) return;
    const double gap = GlobalNestingSetting.between_parts;
    columns.clear();
    large.clear();
    small.clear();
    BuildGrid(*sheet, parts);
    Rectangles merged;
    MergeCells(merged);
    // Both sides must reach the minimum: with minSide 100, a piece of 500 by 99 is small.
    for (const NRectanglePtr& r : merged)
        (r->Width() > minSide - kEdgeTolerance && r->Height() > minSide - kEdgeTolerance ? large : small).push_back(r);
    ExtendRectangles();
    CombineSmallRectangles(minSide, 2.0 * gap);
    Rectangles finished;
    FinishRectangles(*sheet, 2.0 * gap, finished);
    RectanglesToPolygons(finished, out);
}

void WasteBuilder::FinishRectangles(const Sheet& sheet, double twiceGap, Rectangles& out) {
    const double length = sheet.GetLength(), width = sheet.GetWidth();
    const double gap = twiceGap / 2.0;
    // With a gap of 10 this is 25. A kept rectangle is longer than that on both sides, so losing a
    // gap at either end still leaves more than 5.
    const double c = kSmallestSideInGaps * gap;
    const std::size_t first = out.size();
    for (const NRectanglePtr& r : large) {
        if (!(r->Width() > c && r->Height() > c)) continue;
        // Away from the parts by one gap; the sheet's border needs none.
        if (length - kEdgeTolerance > r->x1) r->x1 -= gap;
        // x2 is the side of smaller x, so moving inwards adds to it while x1 is lowered. The
        // rectangles are changed in place and are the same objects as in the large list.
        if (r->x2 > kEdgeTolerance) r->x2 += gap;
        if (width - kEdgeTolerance > r->y2) r->y2 -= gap;
        if (r->y1 > kEdgeTolerance) r->y1 += gap;
        out.push_back(r);
    }
    // True if p spans all the rows of s; only then can the whole edge of s lie against p.
    const auto rowsHold = [](const NRectangle& p, const NRectangle& s) {
        return p.y1 < s.y1 + kEdgeTolerance && p.y2 > s.y2 - kEdgeTolerance;
    };
    const auto columnsHold = [](const NRectangle& p, const NRectangle& s) {
        return p.x1 > s.x1 - kEdgeTolerance && s.x2 + kEdgeTolerance > p.x2;
    };
    // Each edge goes to the first other rectangle it nearly meets, so that neighbours touch again.
    const auto firstMatch = [&](const NRectangle& s, const auto& matches) -> const NRectangle* {
        // Starting at first leaves alone whatever the caller already had in the list.
        for (std::size_t k = first; k < out.size(); ++k)
            if (out[k].get() != &s && matches(*out[k])) return out[k].get();
        return nullptr;
    };
    // Later rectangles see the edges already moved. Two that met at x = 200 with a gap of 10 now
    // end at 210 and 190; 20 is below 25, so the first one moves its edge to 190, and the second
    // then finds a distance of 0 and stays.
    for (std::size_t k = first; k < out.size(); ++k) {
        NRectangle& s = *out[k];
        if (const NRectangle* p = firstMatch(s, [&](const NRectangle& p) { return std::fabs(s.x1 - p.x2) < c && rowsHold(p, s); }))
            s.x1 = p->x2;
        if (const NRectangle* p = firstMatch(s, [&](const NRectangle& p) { return std::fabs(s.x2 - p.x1) < c && rowsHold(p, s); }))
            s.x2 = p->x1;
        if (const NRectangle* p = firstMatch(s, [&](const NRectangle& p) { return std::fabs(s.y2 - p.y1) < c && columnsHold(p, s); }))
            s.y2 = p->y1;
        if (const NRectangle* p = firstMatch(s, [&](const NRectangle& p) { return std::fabs(s.y1 - p.y2) < c && columnsHold(p, s); }))
            s.y1 = p->y2;
    }
}

void WasteBuilder::BuildByRectangles(const SheetPtr& sheet, const std::vector<FigurePtr>& parts, double minSide,
                                     std::vector<WastePtr>& out) {
    std::vector<NPolygonPtr> polygons;
    FindRectangles(sheet, parts, minSide, polygons);
    // Each rectangle becomes a remnant of its own, even where two of them touch.
    for (const NPolygonPtr& polygon : polygons) AppendRemnant({polygon}, out);
}

void WasteBuilder::RectanglesToPolygons(const Rectangles& rectangles, std::vector<NPolygonPtr>& out) {
    for (const NRectanglePtr& r : rectangles) {
        // The four corners follow one another around the rectangle, and the first is not repeated
        // at the end.
        auto polygon = std::make_shared<NPolygon>(
            NPoint{}, std::vector<NPoint>{{r->x1, r->y1}, {r->x2, r->y1}, {r->x2, r->y2}, {r->x1, r->y2}});
        polygon->UpdateBoundingBox();
        out.push_back(polygon);
    }
}

// The point stored first stays and a later one within the distance is dropped, so the result
// depends on the order of the calls.
void WasteBuilder::AppendUnlessNear(std::vector<NPoint>& points, const NPoint& point) {
    if (std::none_of(points.begin(), points.end(), [&](const NPoint& p) { return p.IsNear(point, kNearPoint); }))
        points.push_back(point);
}

}  // namespace nesting
