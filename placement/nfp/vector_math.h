#pragma once
// Vectors, angles and sides in the tolerance of the orbiting layer (1e-8).
#include "placement/nfp/nfp_types.h"

#include <cmath>

namespace libnfporb {

// Length, reported as 0 at 1e-8 or less. Inline, as the per-step loops ask for it per vertex.
inline LongDouble VectorLength(const NfpPoint& v) {
    const LongDouble length = std::sqrt(v.x * v.x + v.y * v.y);
    return length <= kNfpTolerance ? 0.0 : length;
}
// Unit vector with v's mark; (0, 0) unmarked for a zero-length v.
NfpPoint NormalizeVector(const NfpPoint& v);
// Side of p relative to the directed segment (a, b); On within 1e-8 of the cross product.
inline Alignment GetAlignment(const NfpPoint& a, const NfpPoint& b, const NfpPoint& p) {
    const LongDouble c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (c == 0.0 || std::fabs(c) <= kNfpTolerance) return Alignment::On;
    return c > 0.0 ? Alignment::Left : Alignment::Right;
}
// Angle between u and v in radians; 0 when either is shorter than 1e-8.
LongDouble InnerAngle(const NfpPoint& u, const NfpPoint& v);
// t1's vector is strictly shorter than t2's.
bool ShorterVector(const TranslationVector& t1, const TranslationVector& t2);

}  // namespace libnfporb
