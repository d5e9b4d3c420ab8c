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

// Fixed offsets of the part block; the contour lists follow the label heights.
inline constexpr std::size_t kPartBlobFigureParamsOffset = 64;
inline constexpr std::size_t kPartBlobHeightCountOffset = 224;
inline constexpr std::size_t kPartBlobHeightsOffset = 228;
static_assert(kPartBlobFigureParamsOffset == sizeof(ObjectParams));
static_assert(kPartBlobHeightCountOffset == kPartBlobFigureParamsOffset + sizeof(FigureParams));
// The smallest block: both parameter blocks, four zero counts and the 12 trailing zero bytes.
inline constexpr std::size_t kEmptyPartBlobSize = 252;
static_assert(kEmptyPartBlobSize == kPartBlobHeightsOffset + 3 * 4 + 12);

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
