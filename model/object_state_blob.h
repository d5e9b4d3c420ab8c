#pragma once
// The state block of a part (and of a compound part) as its twin keeps it: base block, part block,
// label text heights, then the outer, offset and hull contour lists in the part's own frame, then
// 12 + 4 x (number of polygons) zero bytes. No header, tag, length or version: the twin's kind tells
// the layout.
#include "geometry/npolygon.h"
#include "model/figure_params.h"
#include "model/object_params.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nesting {

struct PartStateBlob {
    ObjectParams objectParams{};
    FigureParams figureParams{};
    std::vector<double> labelHeights;
    std::vector<NPolygonPtr> outerContours;
    std::vector<NPolygonPtr> offsetContours;
    std::vector<NPolygonPtr> hullContours;
};

// 252 + 8 x polygons + 16 x points + 8 x heights bytes.
std::size_t PartStateBlobSize(const PartStateBlob& blob);
std::vector<std::uint8_t> WritePartStateBlob(const PartStateBlob& blob);
// Reads the items in order and ignores what follows the hull list. A block too short for what its
// counts announce, or with a negative count, gives false and leaves out as it was.
bool ReadPartStateBlob(const std::vector<std::uint8_t>& bytes, PartStateBlob& out);

}  // namespace nesting
