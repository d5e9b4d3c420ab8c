#pragma once
// The byte layout of a list of outlines inside a state block: int32 count, then per outline int32 n
// and n points as two little-endian doubles (x, y). Only the points are stored.
#include "geometry/npolygon.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nesting {

// Writes the list at the offset and advances it. The buffer of the given length must hold the
// whole list; std::length_error otherwise, with nothing written.
void WriteContourBlob(std::uint8_t* buffer, std::size_t length, const std::vector<NPolygonPtr>& polygons,
                      std::size_t& offset);
// Reads a list at the offset, appends one polygon (origin (0, 0)) per outline with points, and
// advances the offset. A negative count, or one that runs past the length, raises
// std::length_error; the output and the offset are then left as they were.
void ReadContourBlob(const std::uint8_t* buffer, std::size_t length, std::vector<NPolygonPtr>& polygons,
                     std::size_t& offset);

}  // namespace nesting
