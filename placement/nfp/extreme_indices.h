#pragma once
// Indices of the extreme vertices of a closed ring (the closing repeat excluded), ties within 1e-8.
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

std::vector<unsigned> MinXIndices(const NfpRing& ring);
std::vector<unsigned> MaxXIndices(const NfpRing& ring);
std::vector<unsigned> MinYIndices(const NfpRing& ring);
std::vector<unsigned> MaxYIndices(const NfpRing& ring);

}  // namespace libnfporb
