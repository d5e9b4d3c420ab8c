#include "placement/nfp/ring_predicates.h"

#include "placement/nfp/polygon_relations.h"
#include "placement/nfp/segment_tests.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ranges>

namespace libnfporb {

bool PointOnRing(const NfpPoint& p, const NfpRing& ring) {
    const std::size_t n = ring.size();
    if (n == 0) return false;
    for (std::size_t i = 1; i < n; ++i)
        if (IsPointOnSegment(ring[i - 1], ring[i], p)) return true;
    return IsPointOnSegment(ring[n - 1], ring[0], p);
}

bool PointOnNfp(const NfpPoint& p, const NfpResult& result) {
    for (const NfpRing& ring : result)
        if (PointOnRing(p, ring)) return true;
    return false;
}

bool RingContainsPoint(const NfpPoint& p, const NfpRing& ring, bool onEdgeResult) {
    return IsPointInPolygon(ring, p, onEdgeResult);
}

bool PointInRing(const NfpPoint& p, const NfpRing& ring) {
    const std::size_t n = ring.size();
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const NfpPoint& a = ring[i];
        const NfpPoint& b = ring[j];
        if (((p.y > a.y && p.y <= b.y) || (p.y > b.y && p.y <= a.y)) &&
            p.x > a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside;
}

bool PointInsideRingByAngle(const NfpRing& ring, const NfpPoint& p) {
    const std::size_t n = ring.size();
    if (n < 3) return false;
    double sum = 0.0;
    NfpPoint previous{ring[n - 1].x - p.x, ring[n - 1].y - p.y};
    for (std::size_t k = 0; k < n; ++k) {
        const NfpPoint u{ring[k].x - p.x, ring[k].y - p.y};
        const double e = previous.x * u.y - previous.y * u.x;
        if (e != 0.0) {
            const double dot = previous.x * u.x + previous.y * u.y;
            sum += std::atan((u.x * u.x + u.y * u.y - dot) / e) +
                   std::atan((previous.x * previous.x + previous.y * previous.y - dot) / e);
        }
        previous = u;
    }
    return std::fabs(std::fabs(sum) - 2.0 * std::numbers::pi) < kNfpTolerance;
}

bool RingCoveredBy(const NfpRing& t, const NfpRing& r) {
    auto covered = [&r](const NfpPoint& p) { return PointOnRing(p, r) || PointInRing(p, r); };
    for (const NfpPoint& p : t)
        if (!covered(p)) return false;
    // Vertices alone cannot tell a ring filling a slot of r exactly (every vertex on r) from one
    // inside r: the middle of each edge must be covered too.
    for (std::size_t i = 1; i < t.size(); ++i)
        if (!covered({(t[i - 1].x + t[i].x) / 2.0, (t[i - 1].y + t[i].y) / 2.0})) return false;
    return true;
}

bool SomeVertexInside(const NfpRing& ring, const NfpRing& other) {
    std::size_t from = 0;
    return SomeVertexInside(ring, other, from);
}

bool SomeVertexInside(const NfpRing& ring, const NfpRing& other, std::size_t& from) {
    if (other.empty() || ring.empty()) return false;
    // A point beyond the other's box has no crossing on one side, or every edge of its height on
    // it (an even count): the crossing test cannot hold there. The margin keeps points whose edge
    // crossing is rounded past the box.
    constexpr double kMargin = 1e-6;
    double minX = other.front().x, maxX = minX, minY = other.front().y, maxY = minY;
    for (const NfpPoint& p : other) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    minX -= kMargin, maxX += kMargin, minY -= kMargin, maxY += kMargin;
    const std::size_t n = ring.size();
    if (from >= n) from = 0;
    for (std::size_t step = 0, k = from; step < n; ++step, k = k + 1 == n ? 0 : k + 1) {
        const NfpPoint& p = ring[k];
        if ((p.x < minX) | (p.x > maxX) | (p.y < minY) | (p.y > maxY)) continue;
        if (PointInRing(p, other) && !PointOnRing(p, other)) {
            from = k;
            return true;
        }
    }
    return false;
}

bool PolygonsOverlap(const NfpRing& r1, const NfpRing& r2, bool strict) {
    // With r2 overlapping r1, r2 cannot contain r1 (containment excludes that overlap): only r1
    // containing r2 excuses it. Outside the strict case r1 is known here not to overlap r2, which
    // leaves the points of r2 to decide whether r1 contains it.
    if (strict) {
        if (!RingCoveredBy(r1, r2)) return true;
        return PolygonOverlaps(r2, r1) && !PolygonContains(r1, r2);
    }
    if (PolygonOverlaps(r1, r2)) return true;
    return PolygonOverlaps(r2, r1) && !PolygonHoldsPoints(r1, r2);
}

void TranslateRing(const NfpRing& ring, const NfpPoint& v, NfpRing& out) {
    out.resize(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) out[i] = ring[i] + v;
}

NfpPolygon TranslatePolygon(const NfpPolygon& polygon, const NfpPoint& v) {
    NfpPolygon moved;
    TranslateRing(polygon.outer, v, moved.outer);
    moved.holes.resize(polygon.holes.size());
    for (std::size_t h = 0; h < polygon.holes.size(); ++h) TranslateRing(polygon.holes[h], v, moved.holes[h]);
    return moved;
}

namespace {

// The body of SegmentRingIntersections over the edges with the given indices (ascending; edge k
// ends at ring[k], edge 0 is the closing edge).
template <typename Indices>
bool IntersectionsWithEdges(const NfpRing& ring, const NfpPoint& p, const NfpPoint& q, std::vector<NfpPoint>& out,
                            const Indices& indices) {
    thread_local std::vector<NfpPoint> found;
    found.clear();
    auto add = [](const NfpPoint& x) {
        for (const NfpPoint& f : found)
            if (KernelEqual(f, x)) return;
        found.push_back({x.x, x.y});
    };
    // Edges whose boxes lie apart from the segment's cannot meet it (see SegmentBoxesApart).
    const double lowX = std::min(p.x, q.x) - kSegmentBoxMargin, highX = std::max(p.x, q.x) + kSegmentBoxMargin;
    const double lowY = std::min(p.y, q.y) - kSegmentBoxMargin, highY = std::max(p.y, q.y) + kSegmentBoxMargin;
    const std::size_t n = ring.size();
    for (const std::size_t k : indices) {
        const NfpPoint& a = ring[k == 0 ? n - 1 : k - 1];
        const NfpPoint& b = ring[k];
        // One branch for the four comparisons: the outcome varies from edge to edge.
        if ((std::max(a.x, b.x) < lowX) | (std::min(a.x, b.x) > highX) | (std::max(a.y, b.y) < lowY) |
            (std::min(a.y, b.y) > highY))
            continue;
        // The ends on the edge matter only for an edge the segment does not cross, or whose line
        // runs parallel to it.
        const bool crosses = SegmentsIntersect(a, b, p, q);
        bool pOn = false, qOn = false;
        if (!crosses) {
            pOn = IsPointOnSegment(a, b, p);
            qOn = IsPointOnSegment(a, b, q);
            if (!pOn && !qOn) continue;
        }
        NfpPoint x;
        if (LineIntersection(a, b, p, q, x)) {
            add(x);
        } else {
            if (crosses) {
                pOn = IsPointOnSegment(a, b, p);
                qOn = IsPointOnSegment(a, b, q);
            }
            if (pOn) add(p);
            if (qOn) add(q);
        }
    }
    if (found.empty()) return !out.empty();
    out.assign(found.begin(), found.end());
    return true;
}

}  // namespace

bool SegmentRingIntersections(const NfpRing& ring, const NfpPoint& p, const NfpPoint& q, std::vector<NfpPoint>& out) {
    return IntersectionsWithEdges(ring, p, q, out, std::views::iota(std::size_t{0}, ring.size()));
}

void EdgesNearBox(const NfpRing& ring, double minX, double minY, double maxX, double maxY,
                  std::vector<unsigned>& out) {
    out.clear();
    const std::size_t n = ring.size();
    minX -= kSegmentBoxMargin, minY -= kSegmentBoxMargin, maxX += kSegmentBoxMargin, maxY += kSegmentBoxMargin;
    for (std::size_t k = 0; k < n; ++k) {
        const NfpPoint& a = ring[k == 0 ? n - 1 : k - 1];
        const NfpPoint& b = ring[k];
        if ((std::max(a.x, b.x) < minX) | (std::min(a.x, b.x) > maxX) | (std::max(a.y, b.y) < minY) |
            (std::min(a.y, b.y) > maxY))
            continue;
        out.push_back(static_cast<unsigned>(k));
    }
}

bool SegmentRingIntersections(const NfpRing& ring, const std::vector<unsigned>& edges, const NfpPoint& p,
                              const NfpPoint& q, std::vector<NfpPoint>& out) {
    return IntersectionsWithEdges(ring, p, q, out, edges);
}

}  // namespace libnfporb
