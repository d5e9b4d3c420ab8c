#include "placement/nfp/start_search.h"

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
    if (PolygonsOverlap(R, rA, inside)) return false;
    const bool covered = RingCoveredBy(R, rA) || RingCoveredBy(rA, R);
    return inside ? covered : !covered;
}

Trial Try(const NfpRing& rA, const NfpRing& R, const NfpResult& result, bool inside) {
    // Outside A an exact fit of every vertex is B lying on A itself, unless B does not overlap A.
    if (FitsExactly(rA, R) && (inside || !PolygonsOverlap(R, rA, false))) return Trial::Fit;
    if (Acceptable(rA, R, inside) && !PointOnNfp(R.front(), result)) return Trial::Found;
    return Trial::Rejected;
}

}  // namespace

SearchStartResult FindStartTranslation(NfpRing& rA, const NfpPolygon& B, const NfpResult& result, bool inside,
                                       NfpPoint& translation) {
    thread_local NfpRing R;
    for (std::size_t i = 0; i + 1 < rA.size(); ++i) {
        if (rA[i].marked) continue;
        rA[i].marked = true;
        const NfpPoint along = rA[i + 1] - rA[i];
        for (const NfpPoint& p : B.outer) {
            NfpPoint t{rA[i].x - p.x, rA[i].y - p.y};
            for (int attempt = 0; attempt < 2; ++attempt) {
                if (attempt == 1) t = t + along;
                TranslateRing(B.outer, t, R);
                const Trial trial = Try(rA, R, result, inside);
                if (trial == Trial::Rejected) continue;
                translation = t;
                return trial == Trial::Fit ? SearchStartResult::Fit : SearchStartResult::Found;
            }
        }
    }
    return SearchStartResult::NotFound;
}

}  // namespace libnfporb
