#pragma once
// Contacts between the fixed ring A and the moving ring B.
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

std::vector<TouchingPoint> CollectTouchingPoints(const NfpRing& rA, const NfpRing& rB);
// The same into a reused vector (cleared first).
void CollectTouchingPoints(const NfpRing& rA, const NfpRing& rB, std::vector<TouchingPoint>& out);

}  // namespace libnfporb
