#pragma once
#include "geometry/npoint.h"

namespace nesting {

// Axis-aligned box. A box that has seen no point holds the largest 32-bit integer as its minima and
// the smallest as its maxima, so that the first point sets all four fields.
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
};

}  // namespace nesting
