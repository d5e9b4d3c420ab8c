#include "placement/nfp/touching_points.h"

#include "placement/nfp/segment_tests.h"

namespace libnfporb {

void CollectTouchingPoints(const NfpRing& rA, const NfpRing& rB, std::vector<TouchingPoint>& out) {
    out.clear();
    if (rA.size() < 2 || rB.size() < 2) return;
    for (unsigned i = 0; i + 1 < rA.size(); ++i) {
        for (unsigned k = 0; k + 1 < rB.size(); ++k) {
            if (rA[i] == rB[k])
                out.push_back({TouchingPoint::Vertex, i, k});
            else if (!(rA[i + 1] == rB[k]) && IsPointOnSegment(rA[i], rA[i + 1], rB[k]))
                out.push_back({TouchingPoint::BOnA, i + 1, k});
            else if (!(rB[k + 1] == rA[i]) && IsPointOnSegment(rB[k], rB[k + 1], rA[i]))
                out.push_back({TouchingPoint::AOnB, i, k + 1});
        }
    }
}

std::vector<TouchingPoint> CollectTouchingPoints(const NfpRing& rA, const NfpRing& rB) {
    std::vector<TouchingPoint> out;
    CollectTouchingPoints(rA, rB, out);
    return out;
}

}  // namespace libnfporb
