#pragma once
// The no-fit polygon of a fixed polygon A (outline and holes) and a moving outline B by orbiting.
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

// Ring 0 is the outer orbit, then interlocking orbits, then hole orbits in hole order, each possibly
// followed by a single-point ring of an exact fit. Every ring holds positions of B's first vertex, in
// A's coordinates. Holes of B are ignored. Raises NfpError when the orbit cannot be completed.
NfpResult BuildNfp(const NfpPolygon& A, const NfpPolygon& B);

}  // namespace libnfporb
