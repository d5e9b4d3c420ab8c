/*
 * Builds a hull by sorting the points and sweeping them twice, left to right for the lower side
 * and back for the upper one, and tests outlines for convexity by comparing pairs of edges.
 */
#include "geometry/convex_hull.h"

#include "geometry/primitives.h"

#include <algorithm>

namespace nesting {

void ConvexHull(const std::vector<NPoint>& points, std::vector<NPoint>& hull) {
    if (points.size() < 4) {
        if (&points != &hull) hull = points;
        return;
    }
    // Working on a copy lets hull be the same vector as points.
    std::vector<NPoint> sorted = points;
    std::sort(sorted.begin(), sorted.end(), [](const NPoint& a, const NPoint& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::vector<NPoint> chain;
    chain.reserve(sorted.size() + 1);
    for (const NPoint& p : sorted) {
        while (chain.size() >= 2 && Orientation(chain[chain.size() - 2], chain.back(), p) <= 0) chain.pop_back();
        chain.push_back(p);
    }
    const std::size_t lowerSize = chain.size();
    // Starts at the second last point, since the rightmost already ends the lower side.
    for (std::size_t i = sorted.size() - 1; i-- > 0;) {
        const NPoint& p = sorted[i];
        // The size guard keeps the upper sweep from popping points of the lower side.
        while (chain.size() >= lowerSize + 1 && Orientation(chain[chain.size() - 2], chain.back(), p) <= 0)
            chain.pop_back();
        chain.push_back(p);
    }
    chain.pop_back();  // repeats the first point
    hull = std::move(chain);
}

bool IsConvex(const std::vector<NPoint>& points) {
    const std::size_t n = points.size();
    if (n == 0) return false;
    const double t = GeometryTolerance;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t c = i == 0 ? n - 1 : i - 1;
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t e = j == 0 ? n - 1 : j - 1;
            if (j == i || e == c || e == i || j == c) continue;  // shares a vertex
            const double g = Cross(points[c], points[i], points[e]);
            const double h = Cross(points[c], points[i], points[j]);
            // Edge e-j crosses the line through edge c-i, which cannot happen in a convex outline.
            if ((g > t && h < -t) || (g < -t && h > t)) return false;
        }
    }
    return true;
}

}  // namespace nesting
