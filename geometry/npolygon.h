#pragma once
#include "geometry/nrect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace nesting {

struct NPolygon;
using NPolygonPtr = std::shared_ptr<NPolygon>;

// A closed outline, always held by shared pointer so that its holders see each other's changes.
// The last point is not repeated; edge i runs from point i-1 to point i, edge 0 being the closing edge.
struct NPolygon {
    NPoint origin;                         // reference and rotation point
    std::vector<NPoint> points;
    bool merged = false;                   // already absorbed into a union by the no-fit region builder
    std::vector<NPolygonPtr> children;
    std::vector<std::uint32_t> drawnLines; // temporary host lines drawn for this polygon
    NRect bounds;

    // Recomputes bounds from the points, starting from the empty box.
    void UpdateBounds() {
        bounds = NRect{};
        for (const NPoint& p : points) bounds.Add(p);
    }
};

}  // namespace nesting
