/*
 * Provides tolerance-based distance, crossing, angle and circle calculations for points, segments
 * and outlines. SegmentsIntersect only decides whether segments meet and LineIntersection only
 * computes where their unlimited lines cross, so a caller that wants a segment crossing needs
 * both. The nearest-point search combines the line distance with the perpendicular foot.
 */
#include "geometry/primitives.h"

#include "geometry/npolygon.h"

#include <algorithm>

namespace nesting {

// Measures to the unlimited line, not the segment: for a (0,0) and b (10,0), both (3,4) and (20,4)
// give 4.
double PointLineDistance(const NPoint& a, const NPoint& b, const NPoint& p) {
    const double dx = Snap(b.x - a.x), dy = Snap(b.y - a.y);
    // The constant term is taken from the snapped direction through a, so that a snapped direction
    // still describes a line through a (far from the origin a mixed form is off by |a| times the snap).
    const double k = Snap(dx * a.y - dy * a.x);
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) return Distance(a, p);  // the two points coincide: distance to that point
    return std::fabs(dy * p.x - dx * p.y + k) / length;
}

NPoint PerpendicularFoot(const NPoint& a, const NPoint& b, const NPoint& p) {
    const double d = PointLineDistance(a, b, p);
    const double s = Cross(a, b, p);
    const double ex = b.x - a.x, ey = b.y - a.y;
    double h;
    if (std::fabs(ex) < GeometryTolerance) h = ey > 0 ? Pi / 2 : 3 * Pi / 2;
    else if (std::fabs(ey) >= GeometryTolerance) {
        h = std::atan2(ey, ex);
        if (h < 0) h += 2 * Pi;
    } else h = ex > 0 ? 0.0 : Pi;
    // h is the heading from a to b; a quarter turn from it points from p back to the line. For a
    // (0,0), b (10,0), p (3,4): h = 0, t = -Pi/2, d = 4, foot (3,0).
    const double t = s > 0 ? h - Pi / 2 : h + Pi / 2;
    return {p.x + d * std::cos(t), p.y + d * std::sin(t)};
}

bool SegmentsIntersect(const NPoint& p1, const NPoint& p2, const NPoint& q1, const NPoint& q2) {
    const double t = GeometryTolerance;
    const double o1 = Orientation(p1, p2, q1), o2 = Orientation(p1, p2, q2);
    // Each segment's ends must lie on opposite sides of the other's line or within the tolerance
    // of it. Collinear segments pass even when apart; LineIntersection then refuses them as
    // parallel.
    if (!((o1 > -t && o2 < t) || (o1 < t && o2 > -t))) return false;
    const double o3 = Orientation(q1, q2, p1), o4 = Orientation(q1, q2, p2);
    return (o3 > -t && o4 < t) || (o3 < t && o4 > -t);
}

bool LineIntersection(const NPoint& p1, const NPoint& p2, const NPoint& q1, const NPoint& q2, NPoint& out) {
    const NPoint d1{Snap(p2.x - p1.x), Snap(p2.y - p1.y)};
    const NPoint d2{Snap(q2.x - q1.x), Snap(q2.y - q1.y)};
    const double den = d2.x * d1.y - d2.y * d1.x;
    if (std::fabs(den) < GeometryTolerance) return false;
    const double u = q1.y * d2.x - q1.x * d2.y;
    const double w = p1.y * d1.x - p1.x * d1.y;
    // For (0,0)-(10,10) and (10,0)-(0,10): den = -200, u = -100, w = 0, so out = (5,5).
    out = {(u * d1.x - w * d2.x) / den, (u * d1.y - w * d2.y) / den};
    return true;
}

bool NearestPointOnPolygon(const NPolygon& polygon, const NPoint& p, NPoint& out) {
    const std::vector<NPoint>& pts = polygon.points;
    if (pts.empty()) return false;
    double bestSquared = 2147483647.0;
    NPoint best = pts.front();
    for (const NPoint& v : pts) {
        const double d = SquaredDistance(v, p);
        if (d < bestSquared) {
            bestSquared = d;
            best = v;
        }
    }
    double b = std::sqrt(bestSquared);
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const NPoint& s = pts[i == 0 ? n - 1 : i - 1];
        const NPoint& e = pts[i];
        const double u = PointLineDistance(s, e, p);
        // The line distance is a lower bound for the distance to the edge, so an edge that cannot
        // beat the best so far is skipped before its foot is worked out.
        if (u >= b) continue;
        const NPoint f = PerpendicularFoot(s, e, p);
        const double t = GeometryTolerance;
        const bool inBox = std::min(s.x, e.x) - t < f.x && f.x < std::max(s.x, e.x) + t &&
                           std::min(s.y, e.y) - t < f.y && f.y < std::max(s.y, e.y) + t;
        if (inBox && std::fabs(Cross(s, e, f)) < t) {
            best = f;
            b = u;
        }
    }
    out = best;
    return true;
}

double AngleBetweenSegments(const NSegment& s1, const NSegment& s2) {
    const NPoint a = s1.end - s1.start, b = s2.end - s2.start;
    const double la = a.x * a.x + a.y * a.y, lb = b.x * b.x + b.y * b.y;
    if (lb <= GeometryTolerance || la <= GeometryTolerance) return 0.0;
    const double dot = a.x * b.x + a.y * b.y;
    // Squaring the dot product loses its sign, so the angle lies in 0..Pi/2: directions 135
    // degrees apart give 45. Opposite parallel directions are singled out below and give Pi.
    const double c = dot * dot / lb / la;
    // Rounding can put c just above 1 for parallel directions.
    const double angle = std::acos(std::clamp(std::sqrt(c), -1.0, 1.0));
    if (std::fabs(angle) < GeometryTolerance && (a.x * b.x < 0 || a.y * b.y < 0)) return Pi;
    return angle;
}

void Circumcircle(const NPoint& a, const NPoint& b, const NPoint& c, NPoint& centre, double& squaredRadius) {
    const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    const double det = bx * cy - by * cx;  // twice the triangle's area
    // Collinear points have no circle: squaredRadius becomes 0 and centre keeps its old value.
    if (std::fabs(det) < GeometryTolerance) {
        squaredRadius = 0.0;
        return;
    }
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double d = 2.0 * det;
    // The points (0,0), (4,0), (0,2) give det = 8, centre (2,1) and squared radius 5.
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    centre = {a.x + ux, a.y + uy};
    squaredRadius = ux * ux + uy * uy;
}

}  // namespace nesting
