#include "placement/nfp/touching_points.h"

#include "placement/nfp/segment_tests.h"

#include <algorithm>
#include <cmath>

namespace libnfporb {
namespace {

// The kernel's on-edge test bounds the cross product, which lets a point lie as far off a short edge
// as the tolerance divided by the edge's length: up to a micrometre off a chord a tenth of a
// millimetre long. Such a point does not touch the edge. Along two outlines whose corners are read as
// short chords, it would make a contact whose edges meet at the angle between the chords, which
// forbids the moves the true contacts allow. A contact also lies within the tolerance of the line.
bool TouchesEdge(const NfpPoint& a, const NfpPoint& b, const NfpPoint& p) {
    if (!IsPointOnSegment(a, b, p)) return false;
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    return std::fabs(kernel::Orientation(a, b, p)) < kernel::kTol * length;
}

}  // namespace

void CollectTouchingPoints(const NfpRing& rA, const NfpRing& rB, std::vector<TouchingPoint>& out) {
    out.clear();
    if (rA.size() < 2 || rB.size() < 2) return;
    NfpPoint low = rB.front(), high = rB.front();
    for (const NfpPoint& p : rB) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    for (unsigned i = 0; i + 1 < rA.size(); ++i) {
        // An edge of A away from B's box can neither hold nor touch a point of B.
        if (SegmentBoxesApart(rA[i], rA[i + 1], low, high)) continue;
        // A vertex of B outside the edge's box widened by the kernel tolerance can neither meet the
        // edge's start nor lie on the edge: only A's vertex on B's edge remains to be asked.
        const NfpPoint& a = rA[i];
        const NfpPoint& next = rA[i + 1];
        const double minX = a.x < next.x ? a.x : next.x, maxX = a.x < next.x ? next.x : a.x;
        const double minY = a.y < next.y ? a.y : next.y, maxY = a.y < next.y ? next.y : a.y;
        for (unsigned k = 0; k + 1 < rB.size(); ++k) {
            const NfpPoint& b = rB[k];
            if (!((minX - kernel::kTol < b.x) & (b.x < maxX + kernel::kTol) & (minY - kernel::kTol < b.y) &
                  (b.y < maxY + kernel::kTol))) {
                if (TouchesEdge(b, rB[k + 1], a) && !KernelEqual(rB[k + 1], a))
                    out.push_back({TouchingPoint::AOnB, i, k + 1});
                continue;
            }
            // Vertices closer than the on-edge tolerance touch as vertices: read as a vertex on an
            // edge, such a pair would give a move along the line between the two vertices, whose
            // direction is noise.
            if (KernelEqual(rA[i], rB[k]))
                out.push_back({TouchingPoint::Vertex, i, k});
            else if (!KernelEqual(rA[i + 1], rB[k]) && TouchesEdge(rA[i], rA[i + 1], rB[k]))
                out.push_back({TouchingPoint::BOnA, i + 1, k});
            else if (!KernelEqual(rB[k + 1], rA[i]) && TouchesEdge(rB[k], rB[k + 1], rA[i]))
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
