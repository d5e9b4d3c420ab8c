/*
 * Solves the two line equations by Cramer's rule, with components under 1e-4 snapped to zero
 * first; a determinant under 1e-4 returns false and leaves out as it was.
 */
#include "placement/nfp/segment_tests.h"

namespace libnfporb {

bool LineIntersection(const NfpPoint& p1, const NfpPoint& p2, const NfpPoint& q1, const NfpPoint& q2, NfpPoint& out) {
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

}  // namespace libnfporb
