/*
 * Decides how two closed outlines lie to each other from the points where their edges cross. The
 * crossings are collected in order along one outline, the stretches around them are sampled by
 * midpoints, and a ray-parity test tells whether a sample lies inside the other outline.
 * Containment joins that overlap test with a check of vertices and edge midpoints. Box comparisons
 * run first to spare the costlier tests, and the thread-local work vectors are refilled on each
 * use.
 */
#include "placement/nfp/polygon_relations.h"

#include "geometry/constants.h"
#include "placement/nfp/segment_tests.h"

#include <algorithm>
#include <cmath>

namespace libnfporb {
namespace {

constexpr double kTol = nesting::GeometryTolerance;

// The extremes start at the 32-bit integer limits, so coordinates are expected within them; an
// empty list leaves min above max.
struct Box {
    double minX = 2147483647.0, minY = 2147483647.0, maxX = -2147483648.0, maxY = -2147483648.0;
    Box() = default;
    explicit Box(PointList points) {
        for (const NfpPoint& p : points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    bool Contains(const NfpPoint& p) const {
        return minX - kTol < p.x && p.x < maxX + kTol && minY - kTol < p.y && p.y < maxY + kTol;
    }
    bool Contains(const Box& other) const {
        return Contains(NfpPoint{other.minX, other.minY}) && Contains(NfpPoint{other.maxX, other.maxY});
    }
    // Both ranges overlap or touch within the tolerance.
    bool Intersects(const Box& other) const {
        return other.minX < maxX + kTol && minX < other.maxX + kTol && other.minY < maxY + kTol &&
               minY < other.maxY + kTol;
    }
};

// An index names an edge by its end point; thisIndex moves on to the next edge when the crossing
// sits on that end point.
struct Crossing {
    NfpPoint point;
    std::size_t thisIndex = 0;
    std::size_t otherIndex = 0;
};

inline NfpPoint Midpoint(const NfpPoint& a, const NfpPoint& b) { return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}; }

inline double SquaredDistance(const NfpPoint& a, const NfpPoint& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

bool IsPointOnBoundary(PointList points, const NfpPoint& p) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        if (IsPointOnSegment(points[i == 0 ? n - 1 : i - 1], points[i], p)) return true;
    return false;
}

// Crossings of this outline's edges with the other's, sorted along each edge of this outline.
void IntersectPolygon(PointList self, PointList other, std::vector<Crossing>& out) {
    out.clear();
    const std::size_t n = self.size(), m = other.size();
    const Box otherBox(other);
    const NfpPoint low{otherBox.minX, otherBox.minY}, high{otherBox.maxX, otherBox.maxY};
    // The other's edge boxes, widened by the margin of SegmentBoxesApart, serve every edge of this
    // outline; they are made when the first edge comes near.
    constexpr double kMargin = 1e-3;
    thread_local std::vector<Box> widened;
    bool boxesMade = false;
    for (std::size_t i = 0; i < n; ++i) {
        const NfpPoint& a = self[i == 0 ? n - 1 : i - 1];
        const NfpPoint& b = self[i];
        // The other's whole box is passed as if its diagonal were a segment.
        if (SegmentBoxesApart(a, b, low, high)) continue;  // no edge of the other comes near
        if (!boxesMade) {
            widened.resize(m);
            for (std::size_t j = 0; j < m; ++j) {
                const NfpPoint& c = other[j == 0 ? m - 1 : j - 1];
                const NfpPoint& d = other[j];
                widened[j].minX = c.x < d.x ? c.x : d.x;
                widened[j].maxX = (c.x < d.x ? d.x : c.x) + kMargin;
                widened[j].minY = c.y < d.y ? c.y : d.y;
                widened[j].maxY = (c.y < d.y ? d.y : c.y) + kMargin;
            }
            boxesMade = true;
        }
        const double minX = a.x < b.x ? a.x : b.x, maxX = a.x < b.x ? b.x : a.x;
        const double minY = a.y < b.y ? a.y : b.y, maxY = a.y < b.y ? b.y : a.y;
        const double maxXm = maxX + kMargin, maxYm = maxY + kMargin;
        const std::size_t edgeStart = out.size();
        for (std::size_t j = 0; j < m; ++j) {
            const Box& box = widened[j];
            // SegmentBoxesApart(a, b, c, d) on the kept boxes.
            if ((maxXm < box.minX) | (box.maxX < minX) | (maxYm < box.minY) | (box.maxY < minY)) continue;
            const NfpPoint& c = other[j == 0 ? m - 1 : j - 1];
            const NfpPoint& d = other[j];
            NfpPoint x;
            if (!SegmentsIntersect(a, b, c, d) || !LineIntersection(a, b, c, d, x)) continue;
            // A crossing at end vertex b is booked on the next edge, wrapping to 0 after the last,
            // so a corner found from both of its edges carries one index.
            const std::size_t index = KernelEqual(x, b) ? (i + 1 == n ? 0 : i + 1) : i;
            out.push_back({x, index, j});
        }
        // An edge meets few others: a stable insertion sort, which needs no buffer (std::stable_sort
        // would allocate one per call).
        for (std::size_t k = edgeStart + 1; k < out.size(); ++k) {
            const Crossing moving = out[k];
            const double distance = SquaredDistance(moving.point, a);
            std::size_t at = k;
            for (; at > edgeStart && distance < SquaredDistance(out[at - 1].point, a); --at) out[at] = out[at - 1];
            out[at] = moving;
        }
        // A crossing equal to the one before it replaces it.
        std::size_t write = edgeStart;
        for (std::size_t k = edgeStart; k < out.size(); ++k) {
            // The comparison also reaches back past edgeStart to the previous edge's last
            // crossing, which merges a corner met by two neighbouring edges.
            if (write > 0 && KernelEqual(out[write - 1].point, out[k].point))
                out[write - 1] = out[k];
            else
                out[write++] = out[k];
        }
        out.resize(write);
    }
}

// Tests stretches of self only. With fewer than two crossings the answer is false, even when one
// outline lies wholly inside the other; lists equal point by point count as overlapping without
// any crossing test.
bool Overlaps(PointList self, PointList other, bool boundaryResult) {
    if (self.empty() || other.empty()) return false;
    const Box otherBox(other);
    if (!Box(self).Intersects(otherBox)) return false;
    if (self.size() == other.size() &&
        std::equal(self.begin(), self.end(), other.begin(), [](const NfpPoint& a, const NfpPoint& b) {
            return KernelEqual(a, b);
        }))
        return true;

    thread_local std::vector<Crossing> crossings;
    IntersectPolygon(self, other, crossings);
    if (crossings.size() < 2) return false;

    thread_local std::vector<NfpPoint> tests;
    tests.clear();
    auto add = [](const NfpPoint& p) {
        for (const NfpPoint& q : tests)
            if (KernelEqual(p, q)) return;
        tests.push_back(p);
    };
    const std::size_t n = self.size();
    for (std::size_t k = 0; k < crossings.size(); ++k) {
        const Crossing& previous = crossings[k == 0 ? crossings.size() - 1 : k - 1];
        const Crossing& current = crossings[k];
        // Two crossings on one edge bound a stretch, sampled at its middle. Otherwise the edge of
        // the previous crossing is sampled on both sides of it. For self (0,0),(2,0),(2,2),(0,2)
        // and a square from (1,1) to (3,3), the crossings are (2,1) and (1,2); the latter gives
        // (0.5,2) and (1.5,2), and the second lies inside the other, so they overlap.
        if (previous.thisIndex == current.thisIndex) {
            add(Midpoint(previous.point, current.point));
        } else {
            const std::size_t index = previous.thisIndex;
            add(Midpoint(previous.point, self[index]));
            add(Midpoint(previous.point, self[index == 0 ? n - 1 : index - 1]));
        }
    }
    for (const NfpPoint& t : tests)
        if (otherBox.Contains(t) && IsPointInPolygon(other, t, boundaryResult)) return true;
    return false;
}

}  // namespace

bool IsPointInPolygon(PointList points, const NfpPoint& p, bool boundaryResult) {
    const std::size_t n = points.size();
    if (n == 0) return false;
    // Settled before the ray is cast, so the parity below only has to decide points off the
    // outline.
    if (IsPointOnBoundary(points, p)) return boundaryResult;

    const NfpPoint rayEnd{p.x + 1e10, p.y};
    // The walk starts at an edge whose start vertex is off the ray line, so that a run along the
    // ray is never split between the end and the start of the walk.
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::fabs(points[i == 0 ? n - 1 : i - 1].y - p.y) >= kTol) {
            start = i;
            break;
        }
    }
    int crossings = 0;
    NfpPoint last{1e10, 1e10};
    bool below = false, above = false;
    auto count = [&](const NfpPoint& at) {
        ++crossings;
        last = at;
        below = above = false;
    };
    for (std::size_t step = 0; step < n; ++step) {
        const std::size_t i = (start + step) % n;
        const NfpPoint& a = points[i == 0 ? n - 1 : i - 1];
        const NfpPoint& b = points[i];
        // A vertex on the ray counts once if the outline passes through to the other side, and not
        // if it turns back; below and above remember the side it came from along a level run. For
        // p (1,0) in the diamond (1,-1),(2,0),(1,1),(0,0), vertex (2,0) comes from below and
        // leaves upwards: one crossing, so inside.
        if (b.x > p.x - kTol && std::fabs(b.y - p.y) < kTol) {
            const NfpPoint& c = points[(i + 1) % n];
            const double lo = b.y - kTol, hi = b.y + kTol;
            if (a.y < lo) {
                if (c.y > hi && !above)
                    count(b);
                else
                    below = true;
            } else if (a.y > hi) {
                if (c.y < lo && !below)
                    count(b);
                else
                    above = true;
            } else if (below && c.y > hi) {
                count(b);
            } else if (above && c.y < lo) {
                count(b);
            }
            continue;
        }
        if (!(a.x > p.x - kTol || b.x > p.x - kTol)) continue;
        NfpPoint x;
        // A hit equal to the last counted one, or at the edge's start, belongs to a vertex already
        // dealt with; counting it again would flip the parity.
        if (below || above || !SegmentsIntersect(a, b, p, rayEnd) || !LineIntersection(a, b, p, rayEnd, x) ||
            KernelEqual(x, last) || KernelEqual(x, a)) {
            below = above = false;
            continue;
        }
        count(x);
    }
    return crossings % 2 == 1;
}

// Not symmetric: swapping the arguments samples the other outline's stretches instead. A sample
// lying on the other's outline does not count.
bool PolygonOverlaps(PointList self, PointList other) { return Overlaps(self, other, false); }

bool PolygonHoldsPoints(PointList self, PointList other) {
    if (self.empty() || other.empty()) return false;
    const Box box(self);
    if (!box.Contains(Box(other))) return false;
    const std::size_t m = other.size();
    for (std::size_t j = 0; j < m; ++j) {
        const NfpPoint& end = other[j];
        // Vertices alone would accept a bar laid across the mouth of a U with its ends in both
        // arms; its middle lies in the gap.
        const NfpPoint middle = Midpoint(other[j == 0 ? m - 1 : j - 1], end);
        if (!box.Contains(end) || !IsPointInPolygon(self, end, true)) return false;
        if (!box.Contains(middle) || !IsPointInPolygon(self, middle, true)) return false;
    }
    return true;
}

// Equal point lists overlap by definition here, so neither contains the other.
bool PolygonContains(PointList self, PointList other) {
    return PolygonHoldsPoints(self, other) && !Overlaps(self, other, false);
}

}  // namespace libnfporb
