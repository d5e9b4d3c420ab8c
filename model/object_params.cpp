/*
 * Clears the base block and copies it as raw bytes, so the stored form is exactly the struct's
 * memory layout.
 */
#include "model/object_params.h"

#include "model/raw_block_copy.h"

#include <bit>

namespace nesting {

// No byte order conversion takes place: kind 2 is stored as 02 00 00 00, and a big-endian build
// would write it reversed.
static_assert(std::endian::native == std::endian::little, "blocks are stored little-endian");

void InitObjectParams(ObjectParams& params) { std::memset(&params, 0, sizeof params); }

void WriteObjectParams(std::uint8_t* buffer, std::size_t length, const ObjectParams& params, std::size_t& offset) {
    WriteRawBlock(buffer, length, &params, sizeof params, offset);
}

void ReadObjectParams(const std::uint8_t* buffer, std::size_t length, ObjectParams& params, std::size_t& offset) {
    ReadRawBlock(buffer, length, &params, sizeof params, offset);
}

}  // namespace nesting
