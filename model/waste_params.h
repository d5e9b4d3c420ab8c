#pragma once
// The 144-byte block of a usable remnant's persistent parameters: the whole state block of a remnant.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace nesting {

// How a remnant was made.
enum class RemnantOrigin : std::uint8_t {
    Manual = 0,     // around a picked point
    Automatic = 1,  // from the free regions of a sheet
};

struct WasteParams {
    double remnantLength;        // long side of a rectangular remnant, mm
    double remnantWidth;         // short side of a rectangular remnant, mm
    std::uint8_t reserved0[80];
    std::int32_t sheetRef;       // host reference of the remnant's sheet
    std::uint8_t reserved1[36];
    std::uint8_t hasSize;        // a single rectangle whose sides are known
    std::uint8_t remnantOrigin;  // RemnantOrigin
    std::uint8_t reserved2[6];
};

static_assert(sizeof(WasteParams) == 144);
static_assert(std::is_standard_layout_v<WasteParams> && std::is_trivially_copyable_v<WasteParams>);
static_assert(offsetof(WasteParams, remnantLength) == 0);
static_assert(offsetof(WasteParams, remnantWidth) == 8);
static_assert(offsetof(WasteParams, sheetRef) == 96);
static_assert(offsetof(WasteParams, hasSize) == 136);
static_assert(offsetof(WasteParams, remnantOrigin) == 137);

// Zeroes all 144 bytes.
void InitWasteParams(WasteParams& params);
// As the other blocks': a buffer too short raises std::length_error, nothing copied.
void WriteWasteParams(std::uint8_t* buffer, std::size_t length, const WasteParams& params, std::size_t& offset);
void ReadWasteParams(const std::uint8_t* buffer, std::size_t length, WasteParams& params, std::size_t& offset);

}  // namespace nesting
