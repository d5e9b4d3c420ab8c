#pragma once
// The kernel's point-on-segment and intersection tests, on this layer's points. They keep the
// kernel's absolute tolerance of 1e-4 on coordinate differences and cross products.
#include "placement/nfp/nfp_types.h"

#include "geometry/constants.h"

#include <cmath>

namespace libnfporb {

namespace kernel {
inline constexpr double kTol = nesting::GeometryTolerance;
inline double Snap(double t) { return std::fabs(t) < kTol ? 0.0 : t; }
inline double Orientation(const NfpPoint& a, const NfpPoint& b, const NfpPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}
}  // namespace kernel

// p within the box of a-b widened by 1e-4 (strict) and collinear with it within 1e-4.
inline bool IsPointOnSegment(const NfpPoint& a, const NfpPoint& b, const NfpPoint& p) {
    using namespace kernel;
    const double minX = a.x < b.x ? a.x : b.x, maxX = a.x < b.x ? b.x : a.x;
    const double minY = a.y < b.y ? a.y : b.y, maxY = a.y < b.y ? b.y : a.y;
    // One branch for the box: callers ask many points that mostly lie outside it.
    if (!((minX - kTol < p.x) & (p.x < maxX + kTol) & (minY - kTol < p.y) & (p.y < maxY + kTol))) return false;
    return std::fabs(Snap(b.x - a.x) * Snap(p.y - a.y) - Snap(b.y - a.y) * Snap(p.x - a.x)) < kTol;
}
// Segments p1-p2 and q1-q2 cross or touch; collinear pairs count as intersecting.
inline bool SegmentsIntersect(const NfpPoint& p1, const NfpPoint& p2, const NfpPoint& q1, const NfpPoint& q2) {
    using namespace kernel;
    const double o1 = Orientation(p1, p2, q1), o2 = Orientation(p1, p2, q2);
    if (!((o1 > -kTol && o2 < kTol) || (o1 < kTol && o2 > -kTol))) return false;
    const double o3 = Orientation(q1, q2, p1), o4 = Orientation(q1, q2, p2);
    return (o3 > -kTol && o4 < kTol) || (o3 < kTol && o4 > -kTol);
}
// Crossing of the infinite lines; false, out untouched, when they count as parallel.
inline bool LineIntersection(const NfpPoint& p1, const NfpPoint& p2, const NfpPoint& q1, const NfpPoint& q2,
                             NfpPoint& out) {
    using namespace kernel;
    const double d1x = Snap(p2.x - p1.x), d1y = Snap(p2.y - p1.y);
    const double d2x = Snap(q2.x - q1.x), d2y = Snap(q2.y - q1.y);
    const double den = d2x * d1y - d2y * d1x;
    if (std::fabs(den) < kTol) return false;
    const double u = q1.y * d2x - q1.x * d2y;
    const double w = p1.y * d1x - p1.x * d1y;
    out = {(u * d1x - w * d2x) / den, (u * d1y - w * d2y) / den};
    return true;
}
// The boxes of the segments a-b and c-d lie farther apart than ten times the tolerance: neither
// segment can touch the other, so the tests above need not be asked (collinear or nearly collinear
// segments that far apart would only give crossings far from both).
inline bool SegmentBoxesApart(const NfpPoint& a, const NfpPoint& b, const NfpPoint& c, const NfpPoint& d) {
    constexpr double kMargin = 1e-3;
    return ((a.x < b.x ? b.x : a.x) + kMargin < (c.x < d.x ? c.x : d.x)) |
           ((c.x < d.x ? d.x : c.x) + kMargin < (a.x < b.x ? a.x : b.x)) |
           ((a.y < b.y ? b.y : a.y) + kMargin < (c.y < d.y ? c.y : d.y)) |
           ((c.y < d.y ? d.y : c.y) + kMargin < (a.y < b.y ? a.y : b.y));
}
// Points equal in the kernel's sense: both coordinates closer than 1e-4.
inline bool KernelEqual(const NfpPoint& a, const NfpPoint& b) {
    return std::fabs(a.x - b.x) < kernel::kTol && std::fabs(a.y - b.y) < kernel::kTol;
}

}  // namespace libnfporb
