/*
 * One scan over the ring serves all four queries, which differ only in the coordinate read, the
 * direction of comparison and the starting bound; tied vertices come back in ring order.
 */
#include "placement/nfp/extreme_indices.h"

namespace libnfporb {
namespace {

// better(a, b): a beats b by more than the tolerance.
template <typename Value, typename Better>
std::vector<unsigned> ExtremeIndices(const NfpRing& ring, LongDouble start, Value value, Better better) {
    std::vector<unsigned> indices;
    LongDouble best = start;
    // Written as i + 1 so that an empty ring gives an empty result instead of wrapping size() - 1.
    for (unsigned i = 0; i + 1 < ring.size(); ++i) {
        const LongDouble v = value(ring[i]);
        if (better(v, best)) {
            indices.clear();
            best = v;
            indices.push_back(i);
        } else if (Equal(v, best)) {
            // A tie leaves best at the earlier value, so small steps don't add up: minima 0,
            // -0.6e-8, -1.2e-8 end as index 2 alone.
            indices.push_back(i);
        }
    }
    return indices;
}

constexpr LongDouble kLargest = std::numeric_limits<double>::max();
auto X = [](const NfpPoint& p) { return p.x; };
auto Y = [](const NfpPoint& p) { return p.y; };
auto Smaller = [](LongDouble a, LongDouble b) { return Less(a, b); };
auto Larger = [](LongDouble a, LongDouble b) { return Less(b, a); };

}  // namespace

std::vector<unsigned> MinXIndices(const NfpRing& ring) { return ExtremeIndices(ring, kLargest, X, Smaller); }
std::vector<unsigned> MaxXIndices(const NfpRing& ring) { return ExtremeIndices(ring, -kLargest, X, Larger); }
std::vector<unsigned> MinYIndices(const NfpRing& ring) { return ExtremeIndices(ring, kLargest, Y, Smaller); }
std::vector<unsigned> MaxYIndices(const NfpRing& ring) { return ExtremeIndices(ring, -kLargest, Y, Larger); }

}  // namespace libnfporb
