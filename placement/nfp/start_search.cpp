#include "placement/nfp/start_search.h"

#include "placement/nfp/contact_start_search.h"
#include "placement/nfp/result_point_index.h"
#include "placement/nfp/ring_predicates.h"

namespace libnfporb {
namespace {

enum class Trial { Fit, Found, Rejected };

bool FitsExactly(const NfpRing& rA, const NfpRing& R) {
    for (const NfpPoint& a : rA) {
        bool matched = false;
        for (const NfpPoint& r : R)
            if (r == a) {
                matched = true;
                break;
            }
        if (!matched) return false;
    }
    return true;
}

// B placed as R: on the wanted side of rA, neither overlapping it nor (outside) covering or covered.
bool Acceptable(const NfpRing& rA, const NfpRing& R, bool inside) {
    bool sideOk = !inside;  // every point of R on rA
    for (const NfpPoint& p : R) {
        if (PointOnRing(p, rA)) continue;
        sideOk = RingContainsPoint(p, rA, false) == inside;
        break;
    }
    if (!sideOk) return false;
    if (inside) return !PolygonsOverlap(R, rA, true) && (RingCoveredBy(R, rA) || RingCoveredBy(rA, R));
    // Two short edges leaving a shared vertex a fraction of a degree apart overlap in a sliver that
    // the crossing-based overlap test does not see (its crossings meet in the shared vertex); the
    // slide's overlap check would raise at the first step. The vertex tests are the cheapest of
    // the conditions and refuse most trials, so they come first.
    if (SomeVertexInside(R, rA) || SomeVertexInside(rA, R)) return false;
    return !PolygonsOverlap(R, rA, false) && !RingCoveredBy(R, rA) && !RingCoveredBy(rA, R);
}

Trial Try(const NfpRing& rA, const NfpRing& R, const ResultPointIndex& onResult, bool inside) {
    // Outside A an exact fit of every vertex is B lying on A itself, unless B does not overlap A.
    if (FitsExactly(rA, R) && (inside || !PolygonsOverlap(R, rA, false))) return Trial::Fit;
    // A start on the result was reached by an orbit already; that test is the cheaper one.
    if (!onResult.OnResult(R.front()) && Acceptable(rA, R, inside)) return Trial::Found;
    return Trial::Rejected;
}

// Every vertex turns left (or goes straight): the ring bounds a convex region on its left.
bool TurnsLeftOnly(const NfpRing& ring) {
    const std::size_t n = ring.size() - 1;
    for (std::size_t k = 0; k < n; ++k) {
        const NfpPoint& prev = ring[k == 0 ? n - 1 : k - 1];
        const NfpPoint& p = ring[k];
        const NfpPoint& next = ring[k + 1];
        if ((p.x - prev.x) * (next.y - p.y) - (p.y - prev.y) * (next.x - p.x) < 0.0) return false;
    }
    return true;
}

// No vertex of the hole pokes into B: the acceptance tests look at B's vertices only, which leaves
// a reflex corner of the hole inside B unnoticed.
bool HoleCornerInside(const NfpRing& hole, const NfpRing& R) {
    for (const NfpPoint& a : hole)
        if (PointInRing(a, R) && !PointOnRing(a, R)) return true;
    return false;
}

// Inside a hole with corners sharper than B's, no vertex of B can sit in a corner, so the vertex
// starts find nothing. B is then put against each edge of the hole with the vertex that reaches
// farthest towards it (towards A's material, on the left of the hole's edges), at points spread
// along the edge, the middle first.
bool EdgeStart(const NfpRing& hole, const NfpRing& b, const NfpResult& result, NfpPoint& translation) {
    static constexpr double kFractions[] = {0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875};
    thread_local NfpRing R;
    for (std::size_t i = 0; i + 1 < hole.size(); ++i) {
        const NfpPoint along = hole[i + 1] - hole[i];
        const NfpPoint towardsMaterial{-along.y, along.x};
        std::size_t farthest = 0;
        for (std::size_t k = 1; k + 1 < b.size(); ++k)
            if (b[k].x * towardsMaterial.x + b[k].y * towardsMaterial.y >
                b[farthest].x * towardsMaterial.x + b[farthest].y * towardsMaterial.y)
                farthest = k;
        for (double f : kFractions) {
            const NfpPoint t{hole[i].x + f * along.x - b[farthest].x, hole[i].y + f * along.y - b[farthest].y};
            TranslateRing(b, t, R);
            if (!Acceptable(hole, R, true) || HoleCornerInside(hole, R) || PointOnNfp(R.front(), result)) continue;
            translation = t;
            return true;
        }
    }
    return false;
}

}  // namespace

SearchStartResult FindStartTranslation(NfpRing& rA, const NfpPolygon& B, const NfpResult& result, bool inside,
                                       NfpPoint& translation) {
    thread_local NfpRing R;
    const ResultPointIndex onResult(result);
    for (std::size_t i = 0; i + 1 < rA.size(); ++i) {
        if (rA[i].marked) continue;
        rA[i].marked = true;
        const NfpPoint along = rA[i + 1] - rA[i];
        for (const NfpPoint& p : B.outer) {
            NfpPoint t{rA[i].x - p.x, rA[i].y - p.y};
            for (int attempt = 0; attempt < 2; ++attempt) {
                if (attempt == 1) t = t + along;
                TranslateRing(B.outer, t, R);
                const Trial trial = Try(rA, R, onResult, inside);
                if (trial == Trial::Rejected) continue;
                translation = t;
                return trial == Trial::Fit ? SearchStartResult::Fit : SearchStartResult::Found;
            }
        }
    }
    if (inside && EdgeStart(rA, B.outer, result, translation)) return SearchStartResult::Found;

    // No start with a vertex on a vertex: a vertex of either outline sliding along an edge of the
    // other (parts turned so that no corner of B fits a corner of the pocket or hole).
    std::size_t fromA = 0, fromB = 0;
    const std::function<bool(const NfpPoint&)> accept = [&](const NfpPoint& t) {
        TranslateRing(B.outer, t, R);
        // Most positions along a contact overlap; a vertex inside the other outline shows it
        // cheaply, most often the vertex that showed it at the position before.
        if (inside ? SomeVertexInside(rA, R, fromA) : SomeVertexInside(R, rA, fromB) || SomeVertexInside(rA, R, fromA))
            return false;
        return !onResult.OnResult(R.front()) && Acceptable(rA, R, inside);
    };
    const NfpRing* enclosing = inside || result.empty() || result.front().size() < 3 ? nullptr : &result.front();
    if (!inside && enclosing == nullptr) return SearchStartResult::NotFound;
    // Two convex outlines that do not overlap are parted by a line: B can move off to any distance
    // from every such position, so the outer orbit has passed them all.
    if (!inside && TurnsLeftOnly(rA) && TurnsLeftOnly(B.outer)) return SearchStartResult::NotFound;
    if (SearchContactStarts(rA, B.outer, enclosing, inside, accept, translation)) return SearchStartResult::Found;
    return SearchStartResult::NotFound;
}

}  // namespace libnfporb
