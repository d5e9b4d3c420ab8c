#include "geometry/point_in_polygon.h"

#include "geometry/edge_bands.h"
#include "geometry/npolygon.h"
#include "geometry/primitives.h"

#include <algorithm>

namespace nesting {
namespace {

// The first edge of the ray walk: one whose start vertex is off the ray's line, so that a run
// along the ray is always seen from its beginning, wherever the list starts (the closing edge
// first when its start qualifies).
std::size_t FirstWalkEdge(const std::vector<NPoint>& points, const NPoint& p) {
    const std::size_t n = points.size();
    std::size_t first = n - 1;
    if (std::fabs(points[first].y - p.y) < GeometryTolerance) {
        for (std::size_t k = 0; k < n; ++k) {
            if (std::fabs(points[k].y - p.y) >= GeometryTolerance) {
                first = k;
                break;
            }
        }
    }
    return first;
}

// Counts the crossings of the ray from p towards +x with the edges that visitEdges hands to the
// step, by start index in walk order from FirstWalkEdge. An edge wholly above or below the ray's
// line by more than the tolerance changes nothing, so the caller may leave such edges out.
template <typename VisitEdges>
bool OddCrossings(const std::vector<NPoint>& points, const NPoint& p, VisitEdges visitEdges) {
    const std::size_t n = points.size();
    const double t = GeometryTolerance;
    const NPoint rayEnd{p.x + 1e10, p.y};
    const auto onRayLine = [&](const NPoint& v) { return v.x > p.x - t && std::fabs(v.y - p.y) < t; };

    int crossings = 0;
    NPoint last{1e10, 1e10};
    bool below = false;  // on the ray's line after arriving from below
    bool above = false;  // on the ray's line after arriving from above
    const auto count = [&](const NPoint& at) {
        ++crossings;
        last = at;
        below = above = false;
    };
    visitEdges([&](std::size_t start) {
        const NPoint& a = points[start];
        const std::size_t bi = (start + 1) % n;
        const NPoint& b = points[bi];
        if (onRayLine(b)) {
            const NPoint& c = points[(bi + 1) % n];
            const double lo = b.y - t, hi = b.y + t;
            if (a.y < lo) {
                if (c.y > hi && !above) count(b);
                else below = true;
            } else if (a.y > hi) {
                if (c.y < lo && !below) count(b);
                else above = true;
            } else if (below && c.y > hi) {
                count(b);
            } else if (above && c.y < lo) {
                count(b);
            }
            return;
        }
        if (!(a.x > p.x - t || b.x > p.x - t)) return;
        // An edge leaving a vertex on the ray's line adds nothing: that vertex was decided as the end
        // of the edge before. Its crossing can lie more than the tolerance from the vertex when the
        // edge is shallow, so comparing the crossing with the vertex is not enough.
        NPoint x;
        if (below || above || onRayLine(a) || !SegmentsIntersect(a, b, p, rayEnd) ||
            !LineIntersection(a, b, p, rayEnd, x) || x == last || x == a) {
            below = above = false;
            return;
        }
        count(x);
    });
    return crossings % 2 == 1;
}

}  // namespace

bool IsPointOnBoundary(const std::vector<NPoint>& points, const NPoint& p) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        if (IsPointOnSegment(points[i == 0 ? n - 1 : i - 1], points[i], p)) return true;
    return false;
}

bool IsPointOnBoundary(const std::vector<NPoint>& points, const EdgeBands& bands, const NPoint& p) {
    const std::size_t n = points.size();
    for (std::uint32_t s : bands.Near(p.y))
        if (IsPointOnSegment(points[s], points[(s + 1) % n], p)) return true;
    return false;
}

bool IsPointInPolygon(const std::vector<NPoint>& points, const NPoint& p, bool boundaryResult) {
    const std::size_t n = points.size();
    if (n == 0) return false;
    if (IsPointOnBoundary(points, p)) return boundaryResult;
    const std::size_t first = FirstWalkEdge(points, p);
    return OddCrossings(points, p, [&](const auto& step) {
        for (std::size_t m = 0; m < n; ++m) step((first + m) % n);
    });
}

bool IsPointInPolygon(const std::vector<NPoint>& points, const EdgeBands& bands, const NPoint& p,
                      bool boundaryResult) {
    const std::size_t n = points.size();
    if (n == 0) return false;
    if (IsPointOnBoundary(points, bands, p)) return boundaryResult;
    const std::size_t first = FirstWalkEdge(points, p);
    const std::span<const std::uint32_t> near = bands.Near(p.y);
    // The walk order: the edges from the first one on, then those before it.
    const auto from = std::lower_bound(near.begin(), near.end(), first);
    return OddCrossings(points, p, [&](const auto& step) {
        for (auto it = from; it != near.end(); ++it) step(*it);
        for (auto it = near.begin(); it != from; ++it) step(*it);
    });
}

bool NPolygon::IsPointOnBoundary(const NPoint& p) const {
    return bounds.ContainsPoint(p) && nesting::IsPointOnBoundary(points, p);
}

bool NPolygon::ContainsPoint(const NPoint& p, bool boundaryResult) const {
    return bounds.ContainsPoint(p) && IsPointInPolygon(points, p, boundaryResult);
}

}  // namespace nesting
