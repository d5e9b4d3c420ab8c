#pragma once
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

// Removes one copy of each repeated sequence of more than two points and shortens runs of three or
// more equal points to their ends; true when the ring got shorter.
bool RemoveRepeatedRuns(NfpRing& ring);

}  // namespace libnfporb
