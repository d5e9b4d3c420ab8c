#pragma once
// Vectors, angles and sides in the tolerance of the orbiting layer (1e-8).
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

// Length, reported as 0 at 1e-8 or less.
LongDouble VectorLength(const NfpPoint& v);
// Unit vector with v's mark; (0, 0) unmarked for a zero-length v.
NfpPoint NormalizeVector(const NfpPoint& v);
// Side of p relative to the directed segment (a, b); On within 1e-8 of the cross product.
Alignment GetAlignment(const NfpPoint& a, const NfpPoint& b, const NfpPoint& p);
// Angle between u and v in radians; 0 when either is shorter than 1e-8.
LongDouble InnerAngle(const NfpPoint& u, const NfpPoint& v);
// t1's vector is strictly shorter than t2's.
bool ShorterVector(const TranslationVector& t1, const TranslationVector& t2);

}  // namespace libnfporb
