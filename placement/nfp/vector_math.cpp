/*
 * Turns vectors into unit vectors, angles and a length order; near-zero lengths are caught before
 * they can become divisors.
 */
#include "placement/nfp/vector_math.h"

#include <algorithm>
#include <cmath>

namespace libnfporb {

NfpPoint NormalizeVector(const NfpPoint& v) {
    const LongDouble length = VectorLength(v);
    if (Equal(length, 0.0)) return {0.0, 0.0};
    return {v.x / length, v.y / length, v.marked};
}

LongDouble InnerAngle(const NfpPoint& u, const NfpPoint& v) {
    const LongDouble lu = std::sqrt(u.x * u.x + u.y * u.y);
    const LongDouble lv = std::sqrt(v.x * v.x + v.y * v.y);
    if (lu < kNfpTolerance || lv < kNfpTolerance) return 0.0;
    // Rounding puts the cosine of (anti)parallel unit vectors just outside [-1, 1].
    const LongDouble cosine = std::clamp((u.x * v.x + u.y * v.y) / (lu * lv), -1.0, 1.0);
    return std::acos(cosine);
}

// Lengths within the tolerance both count as 0, so neither of two tiny vectors is shorter than the
// other.
bool ShorterVector(const TranslationVector& t1, const TranslationVector& t2) {
    return VectorLength(t1.vector) < VectorLength(t2.vector);
}

}  // namespace libnfporb
