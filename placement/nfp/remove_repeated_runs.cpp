#include "placement/nfp/remove_repeated_runs.h"

namespace libnfporb {

bool RemoveRepeatedRuns(NfpRing& ring) {
    const std::size_t before = ring.size();

    // Repeated sequences: a period p whose p points repeat right after themselves loses one copy.
    for (std::size_t p = 1; p <= ring.size() / 2; ++p) {
        std::size_t run = 0;
        for (std::size_t c = p; c < ring.size(); ++c) {
            if (!(ring[c] == ring[c - p])) {
                run = 0;
                continue;
            }
            ++run;
            if (run == p && p > 2) {
                ring.erase(ring.begin() + static_cast<long>(c - p), ring.begin() + static_cast<long>(c));
                c -= p;
                run = 0;
            }
        }
    }

    // Runs of three or more equal neighbours followed by a different point keep their ends.
    std::size_t first = 0;
    for (std::size_t i = 1; i <= ring.size(); ++i) {
        if (i < ring.size() && ring[i] == ring[i - 1]) continue;
        const std::size_t last = i - 1;  // the run is first ... last
        if (i < ring.size() && last - first >= 2) {
            ring.erase(ring.begin() + static_cast<long>(first + 1), ring.begin() + static_cast<long>(last));
            i = first + 2;  // the different point that followed the run
        }
        first = i;
    }
    return ring.size() < before;
}

}  // namespace libnfporb
