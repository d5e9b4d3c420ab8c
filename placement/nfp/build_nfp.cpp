#include "placement/nfp/build_nfp.h"

#include "placement/nfp/extreme_indices.h"
#include "placement/nfp/remove_repeated_runs.h"
#include "placement/nfp/ring_predicates.h"
#include "placement/nfp/segment_tests.h"
#include "placement/nfp/slide.h"
#include "placement/nfp/start_search.h"

#include <algorithm>
#include <cmath>

namespace libnfporb {
namespace {

double SignedArea(const NfpRing& ring) {
    double twice = 0.0;
    for (std::size_t i = 1; i < ring.size(); ++i)
        twice += ring[i - 1].x * ring[i].y - ring[i].x * ring[i - 1].y;
    return twice / 2.0;
}

// The ring closed, without repeated neighbours (kernel tolerance), unmarked and turning the asked
// way; the first point stays first. Empty when fewer than 3 distinct vertices or no area remain.
NfpRing Prepared(const NfpRing& ring, bool counterClockwise) {
    for (const NfpPoint& p : ring)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw NfpError("Outline with a coordinate that is not a number");
    NfpRing out;
    out.reserve(ring.size() + 1);
    for (const NfpPoint& p : ring)
        if (out.empty() || !KernelEqual(out.back(), p)) out.push_back({p.x, p.y});
    while (out.size() > 1 && KernelEqual(out.back(), out.front())) out.pop_back();
    if (out.size() < 3) return {};
    out.push_back(out.front());
    const double area = SignedArea(out);
    if (area == 0.0) return {};
    if ((area > 0.0) != counterClockwise) std::reverse(out.begin() + 1, out.end() - 1);
    return out;
}

// Shift of one axis that brings a polygon's coordinates near zero.
double AxisShift(const NfpRing& ring, bool xAxis) {
    auto value = [xAxis](const NfpPoint& p) { return xAxis ? p.x : p.y; };
    const std::vector<unsigned> maxima = xAxis ? MaxXIndices(ring) : MaxYIndices(ring);
    const std::vector<unsigned> minima = xAxis ? MinXIndices(ring) : MinYIndices(ring);
    if (value(ring[maxima.front()]) < 0.0) return -value(ring[maxima.front()]);
    if (value(ring[minima.front()]) < 0.0) return -value(ring[minima.front()]);
    return 0.0;
}

// Among the indices, the vertex whose x beats the others by more than the tolerance (the first on ties).
unsigned PickByX(const NfpRing& ring, const std::vector<unsigned>& indices, bool largest) {
    unsigned best = indices.front();
    for (unsigned i : indices)
        if (largest ? Less(ring[best].x, ring[i].x) : Less(ring[i].x, ring[best].x)) best = i;
    return best;
}

void AppendSinglePointIfNew(NfpResult& result, const NfpPoint& p) {
    if (!PointOnNfp(p, result)) result.push_back({NfpPoint{p.x, p.y}});
}

}  // namespace

NfpResult BuildNfp(const NfpPolygon& inputA, const NfpPolygon& inputB) {
    // The orbit needs A's outline counter-clockwise, its holes clockwise (A's material on the left
    // of every edge) and B counter-clockwise, all closed.
    NfpPolygon A;
    A.outer = Prepared(inputA.outer, true);
    for (const NfpRing& hole : inputA.holes) {
        NfpRing prepared = Prepared(hole, false);
        if (!prepared.empty()) A.holes.push_back(std::move(prepared));  // a hole without area is no hole
    }
    NfpPolygon B;
    B.outer = Prepared(inputB.outer, true);
    if (A.outer.empty() || B.outer.empty())
        throw NfpError("Degenerate outline: fewer than 3 distinct vertices or no area");

    const std::vector<unsigned> lowestA = MinYIndices(A.outer);
    const std::vector<unsigned> highestB = MaxYIndices(B.outer);

    const NfpPoint shift{AxisShift(A.outer, true) + AxisShift(B.outer, true),
                         AxisShift(A.outer, false) + AxisShift(B.outer, false)};
    A = TranslatePolygon(A, shift);
    B = TranslatePolygon(B, shift);

    unsigned a = lowestA.front(), b = highestB.front();
    if (lowestA.size() > 1 || highestB.size() > 1) {
        a = PickByX(A.outer, lowestA, true);
        b = PickByX(B.outer, highestB, false);
    }

    NfpResult result(1);
    const NfpPoint startTranslation = A.outer[a] - B.outer[b];
    const SlideResult outer = Slide(A, A.outer, B.outer, result, startTranslation, false, true);
    if (outer != SlideResult::LoopClosed)
        throw NfpError("Unable to complete outer nfp loop: " + std::to_string(static_cast<int>(outer)));

    // Pockets of A's outline that the outer orbit cannot reach. B stays outside A's material there,
    // so these orbits run with the outside semantics of A's outline.
    NfpPoint t{0.0, 0.0};
    SearchStartResult found = FindStartTranslation(A.outer, B, result, false, t);
    while (found == SearchStartResult::Found) {
        result.emplace_back();
        if (!PointOnNfp(B.outer.front() + t, result)) {
            const SlideResult r = Slide(A, A.outer, B.outer, result, t, true, false);
            if (r == SlideResult::NoTranslation) AppendSinglePointIfNew(result, B.outer.front());
        }
        found = FindStartTranslation(A.outer, B, result, false, t);
    }
    if (found == SearchStartResult::Fit) AppendSinglePointIfNew(result, B.outer.front() + t);

    for (NfpRing& hole : A.holes) {
        SearchStartResult inHole = FindStartTranslation(hole, B, result, true, t);
        while (inHole == SearchStartResult::Found) {
            result.emplace_back();
            Slide(A, hole, B.outer, result, t, true, false);
            inHole = FindStartTranslation(hole, B, result, true, t);
        }
        if (inHole == SearchStartResult::Fit) AppendSinglePointIfNew(result, B.outer.front() + t);
    }

    const NfpPoint back{-shift.x, -shift.y};
    for (NfpRing& ring : result) {
        while (RemoveRepeatedRuns(ring)) {
        }
        for (NfpPoint& p : ring) p = p + back;
    }
    return result;
}

}  // namespace libnfporb
