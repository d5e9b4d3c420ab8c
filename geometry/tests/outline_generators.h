#pragma once
// Generated outlines whose orientation is known by construction, and independent measures for them.
#include "geometry/npolygon.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <random>
#include <vector>

namespace nesting::testing {

using Points = std::vector<NPoint>;

// A star-shaped outline around a centre: angles strictly increasing, so it is simple and
// counter-clockwise. Radii between minRadius and maxRadius.
inline Points StarOutline(std::mt19937& rng, NPoint centre, int vertices, double minRadius, double maxRadius) {
    std::uniform_real_distribution<double> jitter(0.15, 0.85), radius(minRadius, maxRadius);
    Points points;
    const double step = 2 * std::acos(-1.0) / vertices;
    for (int i = 0; i < vertices; ++i) {
        const double a = (i + jitter(rng)) * step;
        const double r = radius(rng);
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return points;
}

// A histogram of columns of whole-number heights on [0, columns]: a simple counter-clockwise
// rectilinear outline with many horizontal runs, some of them continued by collinear vertices.
inline Points HistogramOutline(std::mt19937& rng, int columns, int maxHeight) {
    std::uniform_int_distribution<int> height(1, maxHeight);
    std::vector<int> h(columns);
    for (int& v : h) v = height(rng);
    Points points{{0, 0}, {double(columns), 0}};
    for (int c = columns - 1; c >= 0; --c) {
        points.push_back({double(c + 1), double(h[c])});
        points.push_back({double(c), double(h[c])});
    }
    return points;
}

inline Points Rotated(const Points& points, double angle, NPoint about) {
    const double c = std::cos(angle), s = std::sin(angle);
    Points out;
    for (const NPoint& p : points) {
        const NPoint d = p - about;
        out.push_back({about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c});
    }
    return out;
}

inline Points StartingAt(const Points& points, std::size_t start) {
    Points out;
    for (std::size_t i = 0; i < points.size(); ++i) out.push_back(points[(start + i) % points.size()]);
    return out;
}

inline Points Reversed(Points points) {
    std::reverse(points.begin(), points.end());
    return points;
}

inline NPolygonPtr Polygon(const Points& points) { return std::make_shared<NPolygon>(NPoint{}, points); }

// Even-odd point test without tolerances (the classic crossing rule with half-open edges).
inline bool CrossingParity(const Points& points, const NPoint& p) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const NPoint& a = points[i];
        const NPoint& b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

inline double SegmentPointDistance(const NPoint& a, const NPoint& b, const NPoint& p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

inline double BoundaryDistance(const Points& points, const NPoint& p) {
    double best = 1e300;
    for (std::size_t i = 0; i < points.size(); ++i)
        best = std::fmin(best, SegmentPointDistance(points[i], points[(i + 1) % points.size()], p));
    return best;
}

// Smallest distance between two outlines (they cross or touch when it is 0).
inline double OutlineDistance(const Points& a, const Points& b) {
    double best = 1e300;
    for (const NPoint& p : a) best = std::fmin(best, BoundaryDistance(b, p));
    for (const NPoint& p : b) best = std::fmin(best, BoundaryDistance(a, p));
    return best;
}

// Clipper as the independent oracle for areas, at a micrometre-fine integer grid.
inline constexpr double kClipperScale = 1e6;

inline ClipperLib::Path ToPath(const Points& points) {
    ClipperLib::Path path;
    for (const NPoint& p : points)
        path.push_back({static_cast<ClipperLib::cInt>(std::llround(p.x * kClipperScale)),
                        static_cast<ClipperLib::cInt>(std::llround(p.y * kClipperScale))});
    return path;
}

inline ClipperLib::Paths ToPaths(const std::vector<NPolygonPtr>& polygons) {
    ClipperLib::Paths paths;
    for (const NPolygonPtr& p : polygons) paths.push_back(ToPath(p->points));
    return paths;
}

inline double PathsArea(const ClipperLib::Paths& paths) {
    double area = 0;
    for (const ClipperLib::Path& p : paths) area += ClipperLib::Area(p);
    return area / (kClipperScale * kClipperScale);
}

// Area covered by the outlines counted even-odd (holes are further outlines).
inline double EvenOddArea(const std::vector<NPolygonPtr>& polygons) {
    ClipperLib::Clipper c;
    c.AddPaths(ToPaths(polygons), ClipperLib::ptSubject, true);
    ClipperLib::Paths result;
    c.Execute(ClipperLib::ctUnion, result, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return PathsArea(result);
}

inline double ClipperArea(ClipperLib::ClipType type, const ClipperLib::Paths& subject, const ClipperLib::Paths& clip) {
    ClipperLib::Clipper c;
    c.AddPaths(subject, ClipperLib::ptSubject, true);
    if (!clip.empty()) c.AddPaths(clip, ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    c.Execute(type, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return PathsArea(result);
}

// The same for two outlines; an empty clip outline means none.
inline double ClipperArea(ClipperLib::ClipType type, const Points& subject, const Points& clip) {
    return ClipperArea(type, {ToPath(subject)}, clip.empty() ? ClipperLib::Paths{} : ClipperLib::Paths{ToPath(clip)});
}

}  // namespace nesting::testing
