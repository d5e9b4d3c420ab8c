#pragma once
// Choosing, shortening and comparing the moves of the sliding ring.
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

// The next move among the feasible candidates, preferring moves not yet taken that lead off the result.
TranslationVector ChooseTranslationVector(const NfpResult& result, const NfpRing& rA, const NfpRing& rB,
                                          const std::vector<TranslationVector>& candidates,
                                          const std::vector<TranslationVector>& history);
// The move shortened to the first contact of the two rings along it.
TranslationVector ShortenTranslationVector(const NfpRing& rA, const NfpRing& rB, const TranslationVector& v);
// The longest candidate (the first of equally long ones); InvalidNfpPoint as vector when there is none.
TranslationVector LongestTranslationVector(const std::vector<TranslationVector>& candidates);

}  // namespace libnfporb
