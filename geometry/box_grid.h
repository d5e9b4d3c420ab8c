#pragma once
#include "geometry/nrect.h"

#include <cstdint>
#include <span>
#include <vector>

namespace nesting {

// Boxes sorted into the cells of a grid over them all, so that the boxes near a point or a box are
// found without looking at every one. Every box is widened by a margin first; a query returns a
// superset, in ascending order, of the boxes whose widened extent holds the point or meets the box.
class BoxGrid {
public:
    BoxGrid(const std::vector<NRect>& boxes, double margin);

    std::span<const std::uint32_t> Near(const NPoint& p) const;
    // Appends to out (cleared first).
    void Near(const NRect& box, std::vector<std::uint32_t>& out) const;

private:
    std::size_t Column(double x) const;
    std::size_t Row(double y) const;

    NRect extent_;
    std::size_t columns_ = 0, rows_ = 0;
    double cellWidth_ = 1.0, cellHeight_ = 1.0;
    std::vector<std::uint32_t> cellStart_;  // boxes of cell c: items_[cellStart_[c] .. cellStart_[c + 1])
    std::vector<std::uint32_t> items_;
};

}  // namespace nesting
