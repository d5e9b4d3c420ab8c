#include "geometry/npolygon.h"
#include "geometry/point_in_polygon.h"

namespace nesting {
namespace {

NPoint Midpoint(const NPoint& a, const NPoint& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The same closed outline, listed from any vertex in either direction.
bool SameOutline(const std::vector<NPoint>& a, const std::vector<NPoint>& b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    for (std::size_t k = 0; k < n; ++k) {
        if (!(b[k] == a[0])) continue;
        bool forward = true, backward = true;
        for (std::size_t i = 1; i < n && (forward || backward); ++i) {
            forward = forward && a[i] == b[(k + i) % n];
            backward = backward && a[i] == b[(k + n - i) % n];
        }
        if (forward || backward) return true;
    }
    return false;
}

}  // namespace

bool NPolygon::Overlaps(const NPolygon& other, bool boundaryResult) const {
    if (points.empty() || other.points.empty() || !bounds.Intersects(other.bounds)) return false;
    // An identical outline overlaps, wherever its list starts: all its crossings are vertices and
    // every test point would lie on the other outline.
    if (SameOutline(points, other.points)) return true;
    // Placement and sliding call this in tight loops: the crossings reuse one buffer per thread.
    thread_local std::vector<IntersectionPoint> crossings;
    crossings.clear();
    IntersectPolygon(other, crossings);
    const std::size_t c = crossings.size();
    if (c < 2) return false;
    const std::size_t n = points.size();
    const auto inside = [&](const NPoint& t) {
        return other.bounds.ContainsPoint(t) && IsPointInPolygon(other.points, t, boundaryResult);
    };
    // Test points on the stretches of this outline between consecutive crossings.
    for (std::size_t k = 0; k < c; ++k) {
        const IntersectionPoint& previous = crossings[k == 0 ? c - 1 : k - 1];
        const IntersectionPoint& current = crossings[k];
        if (previous.thisIndex == current.thisIndex) {
            if (inside(Midpoint(previous.point, current.point))) return true;
        } else {
            const std::size_t v = previous.thisIndex % n;
            if (inside(Midpoint(previous.point, points[v]))) return true;
            if (inside(Midpoint(previous.point, points[v == 0 ? n - 1 : v - 1]))) return true;
        }
    }
    return false;
}

bool NPolygon::ContainsPolygon(const NPolygon& other) const {
    if (!bounds.ContainsRect(other.bounds)) return false;
    const std::size_t m = other.points.size();
    for (std::size_t i = 0; i < m; ++i) {
        const NPoint& end = other.points[i];
        const NPoint mid = Midpoint(other.points[i == 0 ? m - 1 : i - 1], end);
        if (!bounds.ContainsPoint(end) || !IsPointInPolygon(points, end, true)) return false;
        if (!bounds.ContainsPoint(mid) || !IsPointInPolygon(points, mid, true)) return false;
    }
    return !Overlaps(other, false);
}

}  // namespace nesting
