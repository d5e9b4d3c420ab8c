#pragma once
// Point, segment and line functions with the coordinate tolerance.
#include "geometry/npoint.h"
#include "geometry/nsegment.h"

#include <algorithm>
#include <cmath>

namespace nesting {

struct NPolygon;

// A coordinate difference below the tolerance counts as 0.
inline double Snap(double t) { return std::fabs(t) < GeometryTolerance ? 0.0 : t; }

inline double SquaredDistance(const NPoint& a, const NPoint& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}
inline double Distance(const NPoint& a, const NPoint& b) { return std::sqrt(SquaredDistance(a, b)); }
// Second spellings of the two distances.
inline double PointDistance(const NPoint& a, const NPoint& b) { return Distance(a, b); }
inline double PointSquaredDistance(const NPoint& a, const NPoint& b) { return SquaredDistance(a, b); }

inline bool PointsEqual(double x1, double y1, double x2, double y2) { return NPoint{x1, y1} == NPoint{x2, y2}; }
inline bool PointsEqual(const NPoint& a, const NPoint& b) { return a == b; }

// Raw orientation (twice the signed triangle area), no snapping.
inline double Orientation(const NPoint& a, const NPoint& b, const NPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Positive when c lies left of the directed line a->b; differences below the tolerance are snapped.
inline double Cross(const NPoint& a, const NPoint& b, const NPoint& c) {
    return Snap(b.x - a.x) * Snap(c.y - a.y) - Snap(b.y - a.y) * Snap(c.x - a.x);
}
inline bool IsCollinear(const NPoint& a, const NPoint& b, const NPoint& c) {
    return std::fabs(Cross(a, b, c)) < GeometryTolerance;
}
inline bool IsPointOnSegment(const NPoint& a, const NPoint& b, const NPoint& p) {
    const double t = GeometryTolerance;
    return std::min(a.x, b.x) - t < p.x && p.x < std::max(a.x, b.x) + t && std::min(a.y, b.y) - t < p.y &&
           p.y < std::max(a.y, b.y) + t && IsCollinear(a, b, p);
}

// Distance of p from the infinite line through a and b.
double PointLineDistance(const NPoint& a, const NPoint& b, const NPoint& p);
// Foot of the perpendicular from p on the line through a and b.
NPoint PerpendicularFoot(const NPoint& a, const NPoint& b, const NPoint& p);
// Whether segments p1-p2 and q1-q2 cross or touch (collinear segments always count).
bool SegmentsIntersect(const NPoint& p1, const NPoint& p2, const NPoint& q1, const NPoint& q2);
// Crossing of the infinite lines; false for parallel lines, the output then untouched.
bool LineIntersection(const NPoint& p1, const NPoint& p2, const NPoint& q1, const NPoint& q2, NPoint& out);
// Point of the outline nearest to p; false (output untouched) for a polygon without points.
bool NearestPointOnPolygon(const NPolygon& polygon, const NPoint& p, NPoint& out);
// Angle between the directions in [0, Pi/2], or Pi when they run against each other.
double AngleBetweenSegments(const NSegment& s1, const NSegment& s2);
// Circle through three points; squared radius 0 when they are (nearly) collinear.
void Circumcircle(const NPoint& a, const NPoint& b, const NPoint& c, NPoint& centre, double& squaredRadius);

}  // namespace nesting
