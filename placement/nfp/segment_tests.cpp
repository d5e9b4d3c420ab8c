#include "placement/nfp/segment_tests.h"

#include "geometry/constants.h"

#include <cmath>

namespace libnfporb {
namespace {

constexpr double kTol = nesting::GeometryTolerance;

inline double Snap(double t) { return std::fabs(t) < kTol ? 0.0 : t; }

inline double SnappedCross(const NfpPoint& a, const NfpPoint& b, const NfpPoint& c) {
    return Snap(b.x - a.x) * Snap(c.y - a.y) - Snap(b.y - a.y) * Snap(c.x - a.x);
}

inline double Orientation(const NfpPoint& a, const NfpPoint& b, const NfpPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace

bool KernelEqual(const NfpPoint& a, const NfpPoint& b) {
    return std::fabs(a.x - b.x) < kTol && std::fabs(a.y - b.y) < kTol;
}

bool IsPointOnSegment(const NfpPoint& a, const NfpPoint& b, const NfpPoint& p) {
    const double minX = a.x < b.x ? a.x : b.x, maxX = a.x < b.x ? b.x : a.x;
    if (!(minX - kTol < p.x && p.x < maxX + kTol)) return false;
    const double minY = a.y < b.y ? a.y : b.y, maxY = a.y < b.y ? b.y : a.y;
    if (!(minY - kTol < p.y && p.y < maxY + kTol)) return false;
    return std::fabs(SnappedCross(a, b, p)) < kTol;
}

bool SegmentsIntersect(const NfpPoint& p1, const NfpPoint& p2, const NfpPoint& q1, const NfpPoint& q2) {
    const double o1 = Orientation(p1, p2, q1), o2 = Orientation(p1, p2, q2);
    if (!((o1 > -kTol && o2 < kTol) || (o1 < kTol && o2 > -kTol))) return false;
    const double o3 = Orientation(q1, q2, p1), o4 = Orientation(q1, q2, p2);
    return (o3 > -kTol && o4 < kTol) || (o3 < kTol && o4 > -kTol);
}

bool LineIntersection(const NfpPoint& p1, const NfpPoint& p2, const NfpPoint& q1, const NfpPoint& q2, NfpPoint& out) {
    const double d1x = Snap(p2.x - p1.x), d1y = Snap(p2.y - p1.y);
    const double d2x = Snap(q2.x - q1.x), d2y = Snap(q2.y - q1.y);
    const double den = d2x * d1y - d2y * d1x;
    if (std::fabs(den) < kTol) return false;
    const double u = q1.y * d2x - q1.x * d2y;
    const double w = p1.y * d1x - p1.x * d1y;
    out = {(u * d1x - w * d2x) / den, (u * d1y - w * d2y) / den};
    return true;
}

}  // namespace libnfporb
