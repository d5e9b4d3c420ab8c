#pragma once
// Choosing, shortening and comparing the moves of the sliding ring.
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

// The next move among the feasible candidates, preferring moves not yet taken that lead off the result.
TranslationVector ChooseTranslationVector(const NfpResult& result, const NfpRing& rA, const NfpRing& rB,
                                          const std::vector<TranslationVector>& candidates,
                                          const std::vector<TranslationVector>& history);
// The same as an index into the candidates (npos for none), using and completing shortened: the
// candidates' shortened forms, InvalidNfpPoint as vector where not yet computed.
std::size_t ChooseTranslationIndex(const NfpResult& result, const NfpRing& rA, const NfpRing& rB,
                                   const std::vector<TranslationVector>& candidates,
                                   const std::vector<TranslationVector>& history,
                                   std::vector<TranslationVector>& shortened);
// The shortened form of candidates[index], computed once.
const TranslationVector& ShortenedCandidate(const NfpRing& rA, const NfpRing& rB,
                                            const std::vector<TranslationVector>& candidates,
                                            std::vector<TranslationVector>& shortened, std::size_t index);
// The move shortened to the first contact of the two rings along it.
TranslationVector ShortenTranslationVector(const NfpRing& rA, const NfpRing& rB, const TranslationVector& v);
// The longest candidate (the first of equally long ones); InvalidNfpPoint as vector when there is none.
TranslationVector LongestTranslationVector(const std::vector<TranslationVector>& candidates);

}  // namespace libnfporb
