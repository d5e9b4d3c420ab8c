#pragma once
// Start positions of further orbits: pockets of A's outline and holes of A.
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

enum class SearchStartResult : std::int32_t { Fit = 0, Found = 1, NotFound = 2 };

// Tries B's outer ring with each of its points on each unmarked vertex of rA (marking it), and moved
// on along the vertex's edge. inside asks for a position inside rA (a hole), else outside it; when
// no vertex start is found there, B is tried against the hole's edges, a vertex of B on an edge,
// and then along every contact of a vertex of one outline with an edge of the other.
SearchStartResult FindStartTranslation(NfpRing& rA, const NfpPolygon& B, const NfpResult& result, bool inside,
                                       NfpPoint& translation);

}  // namespace libnfporb
