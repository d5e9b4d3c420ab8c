/*
 * Packs a part's state into one flat byte array and unpacks it again. The size is computed first,
 * so the array is allocated once, and both directions then walk the items in the same order with a
 * running offset. A change to the order or to an item must therefore be made in the writer, the
 * reader and the size formula together.
 */
#include "model/object_state_blob.h"

#include "geometry/contour_blob.h"
#include "model/raw_block_copy.h"

#include <stdexcept>

namespace nesting {

namespace {

std::size_t PolygonCount(const PartStateBlob& blob) {
    return blob.outerContours.size() + blob.offsetContours.size() + blob.hullContours.size();
}

// A null polygon adds no points here, though PolygonCount still counts its entry.
std::size_t PointCount(const std::vector<NPolygonPtr>& list) {
    std::size_t count = 0;
    for (const NPolygonPtr& p : list) count += p ? p->points.size() : 0;
    return count;
}

}  // namespace

std::size_t PartStateBlobSize(const PartStateBlob& blob) {
    const std::size_t points =
        PointCount(blob.outerContours) + PointCount(blob.offsetContours) + PointCount(blob.hullContours);
    // One outer contour of 4 points and one label height give 252 + 8 + 64 + 8 = 332 bytes. Half
    // of the 8 bytes per polygon belongs to the zero tail, which is 12 + 4 = 16 bytes here.
    return kEmptyPartBlobSize + 8 * PolygonCount(blob) + 16 * points + 8 * blob.labelHeights.size();
}

std::vector<std::uint8_t> WritePartStateBlob(const PartStateBlob& blob) {
    std::vector<std::uint8_t> bytes(PartStateBlobSize(blob), 0);
    std::uint8_t* buffer = bytes.data();
    const std::size_t length = bytes.size();
    std::size_t offset = 0;
    WriteObjectParams(buffer, length, blob.objectParams, offset);
    WriteFigureParams(buffer, length, blob.figureParams, offset);
    const std::int32_t count = static_cast<std::int32_t>(blob.labelHeights.size());
    WriteRawBlock(buffer, length, &count, sizeof count, offset);
    for (const double height : blob.labelHeights) WriteRawBlock(buffer, length, &height, sizeof height, offset);
    WriteContourBlob(buffer, length, blob.outerContours, offset);
    WriteContourBlob(buffer, length, blob.offsetContours, offset);
    WriteContourBlob(buffer, length, blob.hullContours, offset);
    // The rest of the array stays zero.
    return bytes;
}

bool ReadPartStateBlob(const std::vector<std::uint8_t>& bytes, PartStateBlob& out) {
    const std::uint8_t* buffer = bytes.data();
    const std::size_t length = bytes.size();
    PartStateBlob read;
    // Only a block that is too short turns into false; other exceptions, such as a failed
    // allocation, reach the caller.
    try {
        std::size_t offset = 0;
        ReadObjectParams(buffer, length, read.objectParams, offset);
        ReadFigureParams(buffer, length, read.figureParams, offset);
        std::int32_t count = 0;
        ReadRawBlock(buffer, length, &count, sizeof count, offset);
        // The count is checked before the resize, so a damaged one cannot request a huge array.
        // Dividing the remaining bytes avoids an overflowing product: with 20 bytes left, 20 / 8
        // gives 2 and a count of 3 is refused.
        if (count < 0 || static_cast<std::size_t>(count) > (length - offset) / sizeof(double)) return false;
        read.labelHeights.resize(static_cast<std::size_t>(count));
        for (double& height : read.labelHeights) ReadRawBlock(buffer, length, &height, sizeof height, offset);
        ReadContourBlob(buffer, length, read.outerContours, offset);
        ReadContourBlob(buffer, length, read.offsetContours, offset);
        ReadContourBlob(buffer, length, read.hullContours, offset);
    } catch (const std::length_error&) {
        return false;
    }
    // The result is handed over only after every item was read, so a failure halfway leaves no
    // mixed state in out.
    out = std::move(read);
    return true;
}

}  // namespace nesting
