#include "placement/nfp/slide.h"

#include "placement/nfp/feasible_vectors.h"
#include "placement/nfp/ring_predicates.h"
#include "placement/nfp/segment_tests.h"
#include "placement/nfp/touching_points.h"
#include "placement/nfp/translation_choice.h"

#include <algorithm>

namespace libnfporb {
namespace {

bool OnSomeEdge(const NfpRing& ring, const NfpPoint& p) {
    for (std::size_t i = 1; i < ring.size(); ++i)
        if (IsPointOnSegment(ring[i - 1], ring[i], p)) return true;
    return false;
}

// Both checks look at every vertex of B. Farther from the outline than the on-edge tolerance the
// angle sum and the crossing parity agree, so the cheaper crossing test stands in for the angle sum;
// nearer, the on-edge test decides.

// Outside A: no vertex of B lies inside A's outline unless it lies on it.
void CheckOutside(const NfpRing& rA, const NfpRing& rB) {
    double minX = rA[0].x, maxX = minX, minY = rA[0].y, maxY = minY;
    for (const NfpPoint& p : rA) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    for (const NfpPoint& p : rB) {
        if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY) continue;
        if (PointInRing(p, rA) && !OnSomeEdge(rA, p)) throw NfpError("Internal error: Slide resulted in overlap");
    }
}

// Inside a hole: every vertex of B lies inside the hole or on its outline.
void CheckInsideHole(const NfpRing& hole, const NfpRing& rB) {
    for (const NfpPoint& p : rB)
        if (!PointInRing(p, hole) && !OnSomeEdge(hole, p))
            throw NfpError("Internal error: Slide resulted in overlap inners");
}

// Outlines whose corners are read as many short chords meet at vertices that lie a fraction of the
// on-edge tolerance apart. Moves taken from A's edges keep that offset and add to it, step after
// step, until the orbit misses its start. The first vertex of B closer to a vertex of A than the
// tolerance, without being equal to it, is put on it, B moving with it.
void SnapToNearVertex(const NfpRing& rA, NfpRing& rB) {
    for (std::size_t i = 0; i + 1 < rA.size(); ++i)
        for (std::size_t k = 0; k + 1 < rB.size(); ++k) {
            if (!KernelEqual(rA[i], rB[k])) continue;
            if (rA[i].x == rB[k].x && rA[i].y == rB[k].y) return;
            const NfpPoint shift{rA[i].x - rB[k].x, rA[i].y - rB[k].y};
            for (NfpPoint& p : rB) p = p + shift;
            return;
        }
}

}  // namespace

SlideResult Slide(NfpPolygon& A, NfpRing& rA, NfpRing& rB, NfpResult& result, const NfpPoint& startTranslation,
                  bool inner, bool failWhenNone) {
    const bool insideHole = &rA != &A.outer;
    for (NfpPoint& p : rB) p = p + startTranslation;
    const NfpPoint start = rB.front();

    // Each ring edge comes from one contact of a vertex of one outline with an edge of the other,
    // so a loop has at most 2 |rA| |rB| steps; the counts of the outlines alone are too few for two
    // non-convex outlines, whose orbits would otherwise end in a box region.
    std::size_t usualSteps = A.outer.size() + rA.size() + rB.size();
    for (const NfpRing& hole : A.holes) usualSteps += hole.size();
    const std::size_t limit = usualSteps + 2 * rA.size() * rB.size();

    std::vector<TranslationVector> history;
    history.reserve(usualSteps + 1);
    result.back().reserve(result.back().size() + usualSteps + 2);
    thread_local std::vector<TouchingPoint> touching;
    thread_local std::vector<TranslationVector> candidates;
    thread_local std::vector<TranslationVector> shortened;  // the candidates' moves trimmed to first contact
    for (std::size_t steps = 0;; ++steps) {
        result.back().push_back({rB.front().x, rB.front().y});

        CollectTouchingPoints(rA, rB, touching);
        if (touching.empty()) throw NfpError("Internal error: No touching points found");

        FindFeasibleTranslationVectors(rA, rB, touching, failWhenNone, insideHole, candidates, &shortened);
        if (candidates.empty()) return SlideResult::NoFeasibleVector;

        const std::size_t chosen = ChooseTranslationIndex(result, rA, rB, candidates, history, shortened);
        if (chosen >= candidates.size() || candidates[chosen].vector == InvalidNfpPoint)
            return SlideResult::NoTranslation;

        const NfpPoint move = ShortenedCandidate(rA, rB, candidates, shortened, chosen).vector;
        const NfpPoint before = rB.front();
        history.push_back(candidates[chosen]);
        for (NfpPoint& p : rB) p = p + move;
        SnapToNearVertex(rA, rB);

        if (insideHole)
            CheckInsideHole(rA, rB);
        else
            CheckOutside(rA, rB);

        // A start on an edge rather than at a corner (a hole start) is not a stopping point of the
        // moves: the loop closes where a move passes over it.
        const bool passedStart = !(before == start) && IsPointOnSegment(before, rB.front(), start);
        const bool done = rB.front() == start || passedStart || (inner && PointOnRing(rB.front(), result.front()));
        if (steps > limit) throw NfpError("Internal error: Infinite loop");
        if (done) return SlideResult::LoopClosed;
    }
}

}  // namespace libnfporb
