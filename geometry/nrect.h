#pragma once
#include "geometry/npoint.h"

#include <cmath>

namespace nesting {

// Axis-aligned box. A box that has seen no point holds the largest 32-bit integer as its minima and
// the smallest as its maxima, so that the first point sets all four fields.
// The tests widen the box by GeometryTolerance on every side and compare strictly.
struct NRect {
    static constexpr double kEmptyMin = 2147483647.0;
    static constexpr double kEmptyMax = -2147483648.0;

    double minX = kEmptyMin;
    double minY = kEmptyMin;
    double maxX = kEmptyMax;
    double maxY = kEmptyMax;

    // Widens the box to hold the point (a coordinate replaces a bound only when strictly beyond it).
    void Add(const NPoint& p) {
        if (p.x < minX) minX = p.x;
        if (p.y < minY) minY = p.y;
        if (p.x > maxX) maxX = p.x;
        if (p.y > maxY) maxY = p.y;
    }
    double Width() const { return maxX - minX; }
    double Height() const { return maxY - minY; }

    bool IsSameSize(const NRect& other) const {
        return std::fabs(Width() - other.Width()) < GeometryTolerance &&
               std::fabs(Height() - other.Height()) < GeometryTolerance;
    }
    bool ContainsPoint(const NPoint& p) const {
        return minX - GeometryTolerance < p.x && p.x < maxX + GeometryTolerance &&
               minY - GeometryTolerance < p.y && p.y < maxY + GeometryTolerance;
    }
    bool ContainsRect(const NRect& other) const {
        return ContainsPoint({other.minX, other.minY}) && ContainsPoint({other.maxX, other.maxY});
    }
    // The boxes overlap or touch within the tolerance.
    bool Intersects(const NRect& other) const;
};

// The box grown by the margin on every side.
inline NRect Widened(const NRect& r, double margin) {
    return {r.minX - margin, r.minY - margin, r.maxX + margin, r.maxY + margin};
}

}  // namespace nesting
