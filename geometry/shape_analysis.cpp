#include "geometry/npolygon.h"
#include "geometry/primitives.h"

#include <algorithm>
#include <array>

namespace nesting {
namespace {

double SquaredEdgeLength(const std::vector<NPoint>& pts, std::size_t i) {
    return SquaredDistance(pts[i == 0 ? pts.size() - 1 : i - 1], pts[i]);
}

NSegment Edge(const std::vector<NPoint>& pts, std::size_t i) {
    return NSegment(pts[i == 0 ? pts.size() - 1 : i - 1], pts[i]);
}

}  // namespace

bool NPolygon::IsCounterClockwise() const {
    // The sign of the enclosed area; a probe line through the outline misjudges non-convex outlines.
    const std::size_t n = points.size();
    if (n == 0) return false;
    double twiceArea = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const NPoint& a = points[i == 0 ? n - 1 : i - 1];
        const NPoint& b = points[i];
        twiceArea += (a.x - points[0].x) * (b.y - points[0].y) - (b.x - points[0].x) * (a.y - points[0].y);
    }
    return twiceArea > 0.0;
}

bool NPolygon::IsRectangle() const {
    if (points.size() != 4) return false;
    const NPoint& p0 = points[0];
    const NPoint& p1 = points[1];
    const NPoint& p2 = points[2];
    const NPoint& p3 = points[3];
    if (std::fabs(SquaredDistance(p0, p2) - SquaredDistance(p1, p3)) >= GeometryTolerance) return false;
    const NPoint m1{(p0.x + p2.x) / 2, (p0.y + p2.y) / 2};
    const NPoint m2{(p1.x + p3.x) / 2, (p1.y + p3.y) / 2};
    return m1 == m2;
}

bool NPolygon::RectangleSides(double& longSide, double& shortSide) const {
    if (!IsRectangle()) return false;
    const double a = Distance(points[0], points[1]), b = Distance(points[1], points[2]);
    longSide = std::max(a, b);
    shortSide = std::min(a, b);
    return true;
}

NSegmentPtr NPolygon::LongestEdge(std::size_t& from, std::size_t& to) const {
    const std::size_t n = points.size();
    if (n == 0) return nullptr;
    double best = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double length = SquaredEdgeLength(points, i);
        if (length > best) {
            best = length;
            to = i;
        }
    }
    const std::size_t t = to < n ? to : 0;  // an untouched index the caller passed may not fit
    from = t == 0 ? n - 1 : t - 1;
    return std::make_shared<NSegment>(points[from], points[t]);
}

bool NPolygon::LongestEdgeDiffers(const NPolygon& other) const {
    if (points.empty() || other.points.empty()) return false;
    std::size_t fromA = 0, toA = 0, fromB = 0, toB = 0;
    LongestEdge(fromA, toA);
    other.LongestEdge(fromB, toB);
    return fromA != fromB || toA != toB;
}

bool NPolygon::IsRightTriangleLike() const {
    const std::size_t n = points.size();
    if (n < 3) return false;  // three distinct edges are needed
    std::vector<double> lengths(n);
    for (std::size_t i = 0; i < n; ++i) lengths[i] = SquaredEdgeLength(points, i);
    std::array<std::size_t, 3> picked{n, n, n};
    for (std::size_t k = 0; k < 3; ++k) {
        double best = -1.0;
        for (std::size_t i = 0; i < n; ++i) {
            if (std::find(picked.begin(), picked.begin() + static_cast<std::ptrdiff_t>(k), i) !=
                picked.begin() + static_cast<std::ptrdiff_t>(k))
                continue;
            if (lengths[i] > best) {
                best = lengths[i];
                picked[k] = i;
            }
        }
    }
    const NSegment l1 = Edge(points, picked[0]), l2 = Edge(points, picked[1]), l3 = Edge(points, picked[2]);
    if (std::fabs(AngleBetweenSegments(l2, l3) - Pi / 2) >= GeometryTolerance) return false;
    double a = AngleBetweenSegments(l1, l2);
    if (a > Pi / 2) a = Pi - a;
    return 15 * DegToRad - GeometryTolerance < a && a < Pi / 2 - 15 * DegToRad + GeometryTolerance;
}

bool NPolygon::NormalLine(const NPoint& p, NPoint& a, NPoint& b) const {
    const std::size_t n = points.size();
    if (n == 0) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(p == points[i])) continue;
        const NPoint toPrev = p - points[(i + n - 1) % n];
        const NPoint toNext = p - points[(i + 1) % n];
        const double lp = std::hypot(toPrev.x, toPrev.y), ln = std::hypot(toNext.x, toNext.y);
        NPoint u{};
        if (lp > 0) u += NPoint{toPrev.x / lp, toPrev.y / lp};  // a repeated vertex adds no direction
        if (ln > 0) u += NPoint{toNext.x / ln, toNext.y / ln};
        a = {p.x - 1e10 * u.x, p.y - 1e10 * u.y};
        b = {p.x + 1e10 * u.x, p.y + 1e10 * u.y};
        return true;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const NPoint& s = points[i == 0 ? n - 1 : i - 1];
        const NPoint& e = points[i];
        if (!IsPointOnSegment(s, e, p)) continue;
        const NPoint v{s.y - e.y, e.x - s.x};
        a = {p.x - 1e10 * v.x, p.y - 1e10 * v.y};
        b = {p.x + 1e10 * v.x, p.y + 1e10 * v.y};
        return true;
    }
    return false;
}

double NPolygon::BoxArea() const { return (bounds.maxY - bounds.minY) * (bounds.maxX - bounds.minX); }

double NPolygon::Perimeter(const std::vector<NPoint>& points) {
    const std::size_t n = points.size();
    double total = 0.0;
    for (std::size_t i = 0; i < n; ++i) total += Distance(points[i == 0 ? n - 1 : i - 1], points[i]);
    return total;
}

}  // namespace nesting
