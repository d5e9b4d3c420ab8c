#pragma once
// One orbit of ring B around a ring of A.
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

enum class SlideResult : std::int32_t { LoopClosed = 0, NoFeasibleVector = 1, NoTranslation = 2 };

// Moves rB by startTranslation and slides it around rA (A's outer ring or one of its holes),
// appending the positions of rB's first vertex to the last ring of the result; rB ends where the
// orbit stopped. Whether B stays outside or inside rA follows from the ring: inside for a hole.
// inner marks a further orbit, which also ends when it reaches ring 0 of the result.
SlideResult Slide(NfpPolygon& A, NfpRing& rA, NfpRing& rB, NfpResult& result, const NfpPoint& startTranslation,
                  bool inner, bool failWhenNone);

}  // namespace libnfporb
