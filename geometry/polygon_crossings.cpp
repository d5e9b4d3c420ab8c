/*
 * Finds where an outline crosses a segment, another outline or itself, and answers related
 * questions about points and edges on the outline. A crossing search first asks SegmentsIntersect
 * whether two edges meet, then takes the point from LineIntersection, which refuses parallel
 * edges, so edges lying along each other add no crossing of their own. Results are appended to the
 * caller's list. Splitting a self-crossing outline depends on the order and indices that the
 * self-crossing search delivers.
 */
#include "geometry/npolygon.h"
#include "geometry/point_in_polygon.h"
#include "geometry/primitives.h"

#include <algorithm>

namespace nesting {
namespace {

// Sorts the crossings appended from begin on by distance from a point, then folds each into the
// entry before it when the two are equal (the later one replaces the earlier).
void SortAndFold(std::vector<IntersectionPoint>& out, std::size_t begin, const NPoint& from) {
    if (out.size() - begin > 1)
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end(),
                         [&](const IntersectionPoint& l, const IntersectionPoint& r) {
                             return SquaredDistance(l.point, from) < SquaredDistance(r.point, from);
                         });
    std::size_t kept = begin;
    for (std::size_t r = begin; r < out.size(); ++r) {
        // Testing kept > 0 rather than kept > begin lets the first new crossing replace the last
        // one of an earlier edge, so a vertex shared by two successive edges is listed once.
        if (kept > 0 && out[kept - 1].point == out[r].point) out[kept - 1] = out[r];
        else out[kept++] = out[r];
    }
    out.resize(kept);
}

// The orientation test accepts nearly collinear edges that only come close; their line crossing
// can lie off both edges. A crossing further than this from either edge is not one.
constexpr double kCrossingReach = 0.1;

NRect EdgeBox(const NPoint& a, const NPoint& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Overlap(const NRect& a, const NRect& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

bool WithinReach(const NRect& widenedBox, const NPoint& p) {
    return widenedBox.minX <= p.x && p.x <= widenedBox.maxX && widenedBox.minY <= p.y && p.y <= widenedBox.maxY;
}

}  // namespace

bool NPolygon::IntersectSegment(const NSegment& segment, std::vector<IntersectionPoint>& out) const {
    const std::size_t n = points.size();
    if (n == 0) return false;
    const NPoint& a = segment.start;
    const NPoint& b = segment.end;
    const std::size_t begin = out.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t from = i == 0 ? n - 1 : i - 1;
        NPoint x;
        if (SegmentsIntersect(a, b, points[from], points[i]) && LineIntersection(a, b, points[from], points[i], x))
            out.push_back({x, from, 0});
    }
    // Equal distances (a vertex found on both its edges) keep the order of the crossed edges.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end(),
                     [&](const IntersectionPoint& l, const IntersectionPoint& r) {
                         const double dl = SquaredDistance(l.point, a), dr = SquaredDistance(r.point, a);
                         return dl < dr || (dl == dr && l.thisIndex < r.thisIndex);
                     });
    return out.size() > begin;
}

bool NPolygon::IntersectPolygon(const NPolygon& other, std::vector<IntersectionPoint>& out) const {
    const std::size_t n = points.size(), m = other.points.size();
    // Both bounds must match their points before this call, since they decide the early exit and
    // which edges are looked at; point list edits need an UpdateBoundingBox first.
    if (n == 0 || m == 0 || !bounds.Intersects(other.bounds)) return false;
    const std::vector<NPoint>& q = other.points;
    const NRect thisReach = Widened(bounds, kCrossingReach);
    const NRect otherReach = Widened(other.bounds, kCrossingReach);
    // Only edges within reach of the other outline's box can hold a crossing with it. The lists are
    // kept between calls to spare their allocations.
    thread_local std::vector<std::size_t> near;
    thread_local std::vector<NRect> nearBoxes;
    near.clear();
    nearBoxes.clear();
    for (std::size_t j = 0; j < m; ++j) {
        const NRect box = Widened(EdgeBox(q[j == 0 ? m - 1 : j - 1], q[j]), kCrossingReach);
        if (!Overlap(box, thisReach)) continue;
        near.push_back(j);
        nearBoxes.push_back(box);
    }
    bool any = false;
    for (std::size_t i = 0; i < n && !near.empty(); ++i) {
        const NPoint& p0 = points[i == 0 ? n - 1 : i - 1];
        const NPoint& p1 = points[i];
        const NRect box = Widened(EdgeBox(p0, p1), kCrossingReach);
        if (!Overlap(box, otherReach)) continue;
        const std::size_t begin = out.size();
        for (std::size_t k = 0; k < near.size(); ++k) {
            // An accepted crossing has to lie in both widened boxes, so edges whose boxes are
            // apart can be skipped without losing one.
            if (!Overlap(box, nearBoxes[k])) continue;
            const std::size_t j = near[k];
            const NPoint& q0 = q[j == 0 ? m - 1 : j - 1];
            NPoint x;
            // A crossing at the end of edge i gets the index of the edge that starts there, the
            // same index that edge gives it, so folding the two loses nothing. On four points the
            // end of edge 3 wraps to index 0.
            if (SegmentsIntersect(p0, p1, q0, q[j]) && LineIntersection(p0, p1, q0, q[j], x) &&
                WithinReach(box, x) && WithinReach(nearBoxes[k], x))
                out.push_back({x, x == p1 ? (i + 1) % n : i, j});
        }
        if (out.size() == begin) continue;
        any = true;
        SortAndFold(out, begin, p0);
    }
    return any;
}

bool NPolygon::SelfIntersections(std::vector<IntersectionPoint>& out) const {
    const std::size_t n = points.size();
    if (n == 0) return false;
    bool any = false;
    for (std::size_t a = 0; a + 1 < n; ++a) {
        const NPoint& a0 = points[a == 0 ? n - 1 : a - 1];
        const NPoint& a1 = points[a];
        const std::size_t begin = out.size();
        for (std::size_t j = a + 1; j < n; ++j) {
            NPoint x;
            // Each pair is tried once, with thisIndex below otherIndex. The vertex between edges a
            // and a + 1 is dropped by the test against a1, but point n-1, where edge n-1 meets the
            // closing edge, is reported with indices 0 and n-1 unless those edges are parallel.
            if (SegmentsIntersect(a0, a1, points[j - 1], points[j]) &&
                LineIntersection(a0, a1, points[j - 1], points[j], x) && !(x == a1))
                out.push_back({x, a, j});
        }
        if (out.size() == begin) continue;
        any = true;
        SortAndFold(out, begin, a0);
    }
    return any;
}

void NPolygon::SplitSelfIntersecting(std::vector<NPolygonPtr>& out) const {
    std::vector<IntersectionPoint> crossings;
    SelfIntersections(crossings);
    // A lone crossing is what the closing vertex of a simple outline gives, so there is nothing to
    // split and out stays as it was.
    if (crossings.size() < 2) return;
    const std::size_t n = points.size();
    std::vector<NPoint> loop;
    // Each crossing opens a loop over the vertices from its thisIndex to its otherIndex - 1; a
    // crossing nested in that range is a shortcut to its own otherIndex. For (0,0), (10,10),
    // (10,0), (0,10) the crossings are (0,10) with indices 0 and 3, and (5,5) with 1 and 3, giving
    // the loops (0,10), (0,0), (5,5) and (5,5), (10,10), (10,0).
    for (const IntersectionPoint& c : crossings) {
        loop.clear();
        loop.push_back(c.point);
        std::size_t i = c.thisIndex;
        const std::size_t limit = c.otherIndex;
        for (const IntersectionPoint& q : crossings) {
            if (q.thisIndex >= i && q.otherIndex <= limit && !(q.point == c.point)) {
                for (std::size_t v = i; v < q.thisIndex && v < n; ++v) loop.push_back(points[v]);
                loop.push_back(q.point);
                i = q.otherIndex;
            }
        }
        for (std::size_t v = i; v < limit && v < n; ++v) loop.push_back(points[v]);
        auto polygon = std::make_shared<NPolygon>(NPoint{}, loop);
        polygon->RemoveCollinearPoints();
        if (polygon->points.size() >= 3) out.push_back(std::move(polygon));
    }
}

// best is both limit and result: the caller sets it first and can pass it on from polygon to
// polygon to keep the nearest crossing overall. Both out and best stay untouched when false is
// returned.
bool NPolygon::NearestIntersection(const NSegment& segment, const NPoint& p, NPoint& out, double& best) const {
    std::vector<IntersectionPoint> crossings;
    IntersectSegment(segment, crossings);
    bool changed = false;
    for (const IntersectionPoint& c : crossings) {
        if (c.point == p) continue;
        const double d = Distance(c.point, p);
        if (d < best) {
            best = d;
            out = c.point;
            changed = true;
        }
    }
    return changed;
}

bool NPolygon::HasOnBoundary(const NPolygon& other) const {
    if (!bounds.ContainsRect(other.bounds)) return false;
    const std::size_t m = other.points.size();
    for (std::size_t i = 0; i < m; ++i) {
        const NPoint& a = other.points[i == 0 ? m - 1 : i - 1];
        const NPoint& b = other.points[i];
        // Two end points on the outline do not prove that the edge runs along it: the diagonal of
        // a square has both ends on the boundary but its midpoint inside.
        const NPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        if (!nesting::IsPointOnBoundary(points, b) || !nesting::IsPointOnBoundary(points, mid)) return false;
    }
    return true;
}

// The lowest matching index wins, so a point shared by edges 2 and 3 gives 2, while point n-1
// gives 0 because the closing edge starts there. When nothing matches, edge is left alone.
bool NPolygon::FindEdgeOf(const NPoint& p, std::size_t& edge) const {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (IsPointOnSegment(points[i == 0 ? n - 1 : i - 1], points[i], p)) {
            edge = i;
            return true;
        }
    }
    return false;
}

NPoint NPolygon::MidpointToVertex(const IntersectionPoint& crossing) const {
    if (points.empty()) return crossing.point;
    // For a crossing from IntersectPolygon this is the next vertex along the outline, so the
    // result lies on the stretch just after the crossing: (5,0) before vertex (10,0) gives
    // (7.5,0).
    const NPoint& v = points[crossing.thisIndex % points.size()];
    return {(crossing.point.x + v.x) / 2, (crossing.point.y + v.y) / 2};
}

}  // namespace nesting
