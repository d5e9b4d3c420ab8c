#include "geometry/principal_angle.h"

#include "geometry/convex_hull.h"
#include "geometry/npolygon.h"

#include <array>
#include <cmath>

namespace nesting {
namespace {

NPoint Turn(const NPoint& v, int quarterTurns) {  // counter-clockwise by quarterTurns * 90 degrees
    switch ((quarterTurns % 4 + 4) % 4) {
        case 1: return {-v.y, v.x};
        case 2: return {-v.x, -v.y};
        case 3: return {v.y, -v.x};
        default: return v;
    }
}

double Dot(const NPoint& a, const NPoint& b) { return a.x * b.x + a.y * b.y; }

// Edge-by-edge search for outlines of few points: the edge along which the box of the rotated
// points is smallest (the first of nearly equal areas wins; the closing edge is not tried).
double SmallestBoxEdgeAngle(const NPolygon& polygon) {
    const std::vector<NPoint>& pts = polygon.points;
    if (pts.size() < 2) return 0.0;
    double best = 2147483647.0;
    std::size_t bestEdge = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const double a = -std::atan2(pts[i].y - pts[i - 1].y, pts[i].x - pts[i - 1].x);
        const double c = std::cos(a), s = std::sin(a);
        NRect box;
        for (const NPoint& p : pts) {
            const NPoint d = p - polygon.origin;
            box.Add({d.x * c - d.y * s, d.x * s + d.y * c});
        }
        const double area = box.Width() * box.Height();
        if (area < best - GeometryTolerance) {
            best = area;
            bestEdge = i;
        }
    }
    if (bestEdge == 0) return 0.0;
    const NPoint d = pts[bestEdge] - pts[bestEdge - 1];
    return SnapRightAngle(-std::atan2(d.y, d.x));
}

}  // namespace

double SnapRightAngle(double angle) {
    const double a = std::fabs(angle);
    double r = a;
    if (a < DegToRad || std::fabs(a - 2 * Pi) < DegToRad) r = 0.0;
    else if (std::fabs(a - Pi / 2) < DegToRad) r = Pi / 2;
    else if (std::fabs(a - Pi) < DegToRad) r = Pi;
    else if (std::fabs(a - 3 * Pi / 2) < DegToRad) r = 3 * Pi / 2;
    return std::copysign(r, angle);
}

double MinAreaRectAngle(const std::vector<NPoint>& points) {
    std::vector<NPoint> hull;
    ConvexHull(points, hull);
    const std::size_t n = hull.size();
    if (n == 0) return 0.0;
    std::vector<NPoint> edges(n);
    std::vector<double> inverseLength(n);
    for (std::size_t j = 0; j < n; ++j) {
        edges[j] = hull[(j + 1) % n] - hull[j];
        const double length = std::hypot(edges[j].x, edges[j].y);
        inverseLength[j] = length > 0 ? 1.0 / length : 0.0;
    }
    // Calipers: 0 bottom, 1 right, 2 top, 3 left; each starts at the first extreme vertex in hull order.
    std::array<std::size_t, 4> at{0, 0, 0, 0};
    for (std::size_t j = 1; j < n; ++j) {
        if (hull[j].y < hull[at[0]].y) at[0] = j;
        if (hull[j].x > hull[at[1]].x) at[1] = j;
        if (hull[j].y > hull[at[2]].y) at[2] = j;
        if (hull[j].x < hull[at[3]].x) at[3] = j;
    }
    double w = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        const NPoint& e0 = edges[(j + n - 1) % n];
        const NPoint& e1 = edges[j];
        const double cross = e0.x * e1.y - e0.y * e1.x;
        if (cross != 0.0) {
            w = cross > 0 ? 1.0 : -1.0;
            break;
        }
    }
    if (w == 0.0) return 0.0;  // all points on one line: no direction to choose
    NPoint bottom{w, 0.0};
    double bestArea = 2147483647.0;
    NPoint bestDirection = bottom;
    double bestWidth = 0.0;
    for (std::size_t step = 0; step < n; ++step) {
        int turning = 0;
        double bestCos = -2.0;
        for (int k = 0; k < 4; ++k) {
            const NPoint direction = Turn(bottom, k);
            const double c = Dot(direction, edges[at[k]]) * inverseLength[at[k]];
            if (c > bestCos) {
                bestCos = c;
                turning = k;
            }
        }
        const std::size_t e = at[turning];
        const NPoint unit{edges[e].x * inverseLength[e], edges[e].y * inverseLength[e]};
        bottom = Turn(unit, -turning);
        at[turning] = (e + 1) % n;
        const double width = Dot(hull[at[1]] - hull[at[3]], bottom);
        const double height = Dot(hull[at[2]] - hull[at[0]], Turn(bottom, 1));
        if (width * height <= bestArea) {
            bestArea = width * height;
            bestDirection = bottom;
            bestWidth = width;
        }
    }
    const double angle = std::atan2(bestWidth * bestDirection.y, bestWidth * bestDirection.x);
    return SnapRightAngle(-angle);
}

double NPolygon::PrincipalAngle() const {
    if (points.empty()) return 0.0;
    std::vector<NPoint> hull;
    ConvexHull(points, hull);
    double theta = points.size() >= 20 ? MinAreaRectAngle(hull) : SmallestBoxEdgeAngle(*this);
    if (theta < 0) theta += 2 * Pi;
    return theta * RadToDeg;
}

}  // namespace nesting
