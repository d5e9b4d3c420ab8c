/*
 * Moves the remnant parameter block to and from a byte buffer as one raw copy, so the struct's
 * memory layout is also its stored format.
 */
#include "model/waste_params.h"

#include "model/raw_block_copy.h"

namespace nesting {

void InitWasteParams(WasteParams& params) { std::memset(&params, 0, sizeof params); }

void WriteWasteParams(std::uint8_t* buffer, std::size_t length, const WasteParams& params, std::size_t& offset) {
    WriteRawBlock(buffer, length, &params, sizeof params, offset);
}

void ReadWasteParams(const std::uint8_t* buffer, std::size_t length, WasteParams& params, std::size_t& offset) {
    ReadRawBlock(buffer, length, &params, sizeof params, offset);
}

}  // namespace nesting
