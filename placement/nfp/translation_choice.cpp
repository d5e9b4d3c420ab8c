#include "placement/nfp/translation_choice.h"

#include "placement/nfp/ring_predicates.h"
#include "placement/nfp/segment_tests.h"
#include "placement/nfp/vector_math.h"

#include <algorithm>

namespace libnfporb {
namespace {

struct Bounds {
    double minX, minY, maxX, maxY;
    explicit Bounds(const NfpRing& ring)
        : minX(std::numeric_limits<double>::max()), minY(minX), maxX(-minX), maxY(-minX) {
        for (const NfpPoint& p : ring) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // The segment's box comes within the margin of this box; segments farther away cannot meet the ring.
    bool Near(const NfpPoint& p, const NfpPoint& q) const {
        constexpr double kMargin = 1e-3;
        return std::min(p.x, q.x) < maxX + kMargin && minX - kMargin < std::max(p.x, q.x) &&
               std::min(p.y, q.y) < maxY + kMargin && minY - kMargin < std::max(p.y, q.y);
    }
};

// Points closer than the on-edge tolerance are one contact: a ring point that near p already
// touches it, and a hit that near the start of a move is the contact the move starts from.
bool HasEqualPoint(const NfpRing& ring, const NfpPoint& p) {
    for (const NfpPoint& q : ring)
        if (KernelEqual(q, p)) return true;
    return false;
}
inline bool FartherThanContact(LongDouble t) { return t >= nesting::GeometryTolerance; }
// A shortened move keeps the direction of the move. Where an edge lies nearly along the move, the
// crossing of the two lines can fall behind the point that moves, which would turn the move round
// and push B into A.
inline bool Ahead(const NfpPoint& shortened, const NfpPoint& move) {
    return shortened.x * move.x + shortened.y * move.y > 0.0;
}

// The first candidate longer than every earlier one by more than the tolerance; npos when none.
std::size_t LongestIndex(const std::vector<TranslationVector>& candidates) {
    std::size_t best = static_cast<std::size_t>(-1);
    LongDouble bestLength = -std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const LongDouble length = VectorLength(candidates[i].vector);
        if (Less(bestLength, length)) {
            best = i;
            bestLength = length;
        }
    }
    return best;
}

// Stable insertion sort: a step has a handful of candidates, and std::stable_sort would allocate
// a buffer on every step.
template <typename T, typename Before>
void StableSort(std::vector<T>& items, Before before) {
    for (std::size_t k = 1; k < items.size(); ++k) {
        const T moving = items[k];
        std::size_t at = k;
        for (; at > 0 && before(moving, items[at - 1]); --at) items[at] = items[at - 1];
        items[at] = moving;
    }
}

}  // namespace

TranslationVector ShortenTranslationVector(const NfpRing& rA, const NfpRing& rB, const TranslationVector& v) {
    TranslationVector result = v;
    LongDouble best = VectorLength(v.edge.second - v.edge.first);
    thread_local std::vector<NfpPoint> hits;

    // The closing repeat of a ring would only find again what its first point found.
    const std::size_t nA = rA.size() > 1 && rA.back() == rA.front() ? rA.size() - 1 : rA.size();
    const std::size_t nB = rB.size() > 1 && rB.back() == rB.front() ? rB.size() - 1 : rB.size();
    // The moves of the points that come near the other ring, and the edges of that ring near any of
    // those moves: the only edges a move can meet (listed once for all of them).
    thread_local std::vector<unsigned> movers, edges;
    auto nearMoves = [](const NfpRing& from, std::size_t n, const NfpRing& to, const NfpPoint& move) {
        const Bounds box(to);
        movers.clear();
        double minX = std::numeric_limits<double>::max(), minY = minX, maxX = -minX, maxY = -minX;
        for (std::size_t i = 0; i < n; ++i) {
            const NfpPoint& p = from[i];
            const NfpPoint end = p + move;
            if (!box.Near(p, end)) continue;
            movers.push_back(static_cast<unsigned>(i));
            minX = std::min({minX, p.x, end.x});
            maxX = std::max({maxX, p.x, end.x});
            minY = std::min({minY, p.y, end.y});
            maxY = std::max({maxY, p.y, end.y});
        }
        if (!movers.empty()) EdgesNearBox(to, minX, minY, maxX, maxY, edges);
    };

    const NfpPoint back{-v.vector.x, -v.vector.y};
    nearMoves(rA, nA, rB, back);
    for (const unsigned i : movers) {
        const NfpPoint& p = rA[i];
        const NfpPoint end = p - v.vector;
        hits.clear();
        SegmentRingIntersections(rB, edges, p, end, hits);
        if (hits.empty() || (hits.size() < 2 && HasEqualPoint(rB, p))) continue;
        for (const NfpPoint& q : hits) {
            const LongDouble t = VectorLength(p - q);
            if (FartherThanContact(t) && Less(t, best) && Ahead(p - q, v.vector)) {
                result.vector = {p.x - q.x, p.y - q.y};
                result.edge = {{p.x, p.y}, q};
                best = t;
            }
        }
    }
    nearMoves(rB, nB, rA, v.vector);
    for (const unsigned k : movers) {
        const NfpPoint& r = rB[k];
        const NfpPoint end = r + v.vector;
        hits.clear();
        SegmentRingIntersections(rA, edges, r, end, hits);
        if (hits.empty() || (hits.size() < 2 && HasEqualPoint(rA, r))) continue;
        for (const NfpPoint& s : hits) {
            const LongDouble t = VectorLength(r - s);
            if (FartherThanContact(t) && Less(t, best) && Ahead(s - r, v.vector)) {
                result.vector = {s.x - r.x, s.y - r.y};
                result.edge = {{r.x, r.y}, s};
                best = t;
            }
        }
    }
    return result;
}

TranslationVector LongestTranslationVector(const std::vector<TranslationVector>& candidates) {
    const std::size_t index = LongestIndex(candidates);
    if (index < candidates.size()) return candidates[index];
    TranslationVector none;
    none.vector = InvalidNfpPoint;
    return none;
}

const TranslationVector& ShortenedCandidate(const NfpRing& rA, const NfpRing& rB,
                                            const std::vector<TranslationVector>& candidates,
                                            std::vector<TranslationVector>& shortened, std::size_t index) {
    if (!(shortened[index].vector == InvalidNfpPoint)) return shortened[index];
    // Several rules give the very same move; its shortened form is computed once.
    auto same = [](const NfpPoint& a, const NfpPoint& b) { return a.x == b.x && a.y == b.y; };
    const TranslationVector& v = candidates[index];
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const TranslationVector& w = candidates[k];
        if (k != index && !(shortened[k].vector == InvalidNfpPoint) && same(w.vector, v.vector) &&
            same(w.edge.first, v.edge.first) && same(w.edge.second, v.edge.second))
            return shortened[index] = shortened[k];
    }
    shortened[index] = ShortenTranslationVector(rA, rB, v);
    return shortened[index];
}

std::size_t ChooseTranslationIndex(const NfpResult& result, const NfpRing& rA, const NfpRing& rB,
                                   const std::vector<TranslationVector>& candidates,
                                   const std::vector<TranslationVector>& history,
                                   std::vector<TranslationVector>& shortened) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    if (candidates.empty()) return kNone;
    if (candidates.size() == 1) return 0;
    if (history.size() < 2) return LongestIndex(candidates);

    struct Ranked {
        std::size_t uses;
        LongDouble length;
        std::size_t index;
    };
    thread_local std::vector<Ranked> ranked;
    ranked.clear();
    for (std::size_t i = 0; i < candidates.size(); ++i)
        ranked.push_back({count(history, candidates[i]), VectorLength(candidates[i].vector), i});
    StableSort(ranked, [](const Ranked& l, const Ranked& r) { return l.uses < r.uses; });

    for (const Ranked& r : ranked) {
        const TranslationVector& trimmed = ShortenedCandidate(rA, rB, candidates, shortened, r.index);
        if (!PointOnNfp(rB.front() + trimmed.vector, result)) return r.index;
    }

    // Every move ends on the result: the shortest unused one, else the shortest of the least used.
    StableSort(ranked, [](const Ranked& l, const Ranked& r) { return l.length < r.length; });
    const Ranked* leastUsed = &ranked.front();
    for (const Ranked& r : ranked) {
        if (r.uses == 0) return r.index;
        if (r.uses < leastUsed->uses) leastUsed = &r;
    }
    return leastUsed->index;
}

TranslationVector ChooseTranslationVector(const NfpResult& result, const NfpRing& rA, const NfpRing& rB,
                                          const std::vector<TranslationVector>& candidates,
                                          const std::vector<TranslationVector>& history) {
    TranslationVector none;
    none.vector = InvalidNfpPoint;
    std::vector<TranslationVector> shortened(candidates.size(), none);
    const std::size_t index = ChooseTranslationIndex(result, rA, rB, candidates, history, shortened);
    return index < candidates.size() ? candidates[index] : none;
}

}  // namespace libnfporb
