#pragma once
// Start positions along the contacts of two outlines: a vertex of B slid along an edge of the fixed
// ring, or a vertex of the fixed ring slid along an edge of B.
#include "placement/nfp/nfp_types.h"

#include <functional>

namespace libnfporb {

// Every region where B touches rA without overlapping it is bounded by such contact stretches, so
// trying one translation inside each stretch between two changes of contact reaches every region
// that has room to slide. rA keeps its material on the left of its edges, b (B at its current
// position) is counter-clockwise. inside asks for positions within rA's box (a hole); otherwise
// only positions of B's first vertex strictly inside enclosing (the outer orbit) are tried, since
// the others are on or beyond the outer orbit. accept(t) judges B moved by t; the search stops at
// the first accepted translation and returns true with it in translation.
bool SearchContactStarts(const NfpRing& rA, const NfpRing& b, const NfpRing* enclosing, bool inside,
                         const std::function<bool(const NfpPoint&)>& accept, NfpPoint& translation);

}  // namespace libnfporb
