#pragma once
// The moves of ring B that keep it in contact with ring A without entering it.
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

// Marks A's touching vertices. inner selects the semantics of a hole: B must stay inside rA.
// With failWhenNone an empty outcome raises NfpError carrying the last discard code.
std::vector<TranslationVector> Find_feasible_translation_vectors(NfpRing& rA, const NfpRing& rB,
                                                                 const std::vector<TouchingPoint>& touching,
                                                                 bool failWhenNone, bool inner);
// The same into a reused vector (cleared first). When shortened is given, it receives for each
// feasible vector its shortened form where the filter computed one, else an entry whose vector is
// InvalidNfpPoint.
void FindFeasibleTranslationVectors(NfpRing& rA, const NfpRing& rB, const std::vector<TouchingPoint>& touching,
                                    bool failWhenNone, bool inner, std::vector<TranslationVector>& out,
                                    std::vector<TranslationVector>* shortened = nullptr);

}  // namespace libnfporb
