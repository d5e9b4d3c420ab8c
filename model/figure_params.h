#pragma once
// The 160-byte block of a part's persistent parameters, stored in its state block after the base block.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace nesting {

struct FigureParams {
    double thickness;         // mm; 0 fits any sheet
    double scaleNumerator;    // a of the part's scale a:b
    double scaleDenominator;  // b of the part's scale a:b
    double gap;               // gap between parts set when the part was added
    double area;              // outer contours with the holes subtracted
    double cutLength;         // sum of the perimeters of the outer contours
    std::uint8_t spare0[104];
    std::uint8_t inCompound;  // joined into a compound part
    std::uint8_t convex;      // first offset contour is convex
    std::uint8_t spare1[6];
};

// No padding: the doubles come first, then bytes only.
static_assert(sizeof(FigureParams) == 160);
static_assert(std::is_standard_layout_v<FigureParams> && std::is_trivially_copyable_v<FigureParams>);
static_assert(offsetof(FigureParams, thickness) == 0);
static_assert(offsetof(FigureParams, scaleNumerator) == 8);
static_assert(offsetof(FigureParams, scaleDenominator) == 16);
static_assert(offsetof(FigureParams, gap) == 24);
static_assert(offsetof(FigureParams, area) == 32);
static_assert(offsetof(FigureParams, cutLength) == 40);
static_assert(offsetof(FigureParams, inCompound) == 152);
static_assert(offsetof(FigureParams, convex) == 153);

// Zeroes the block and sets the scale pair to 1:1.
void InitFigureParams(FigureParams& params);
// As the base block's: a buffer too short raises std::length_error, nothing copied.
void WriteFigureParams(std::uint8_t* buffer, std::size_t length, const FigureParams& params, std::size_t& offset);
void ReadFigureParams(const std::uint8_t* buffer, std::size_t length, FigureParams& params, std::size_t& offset);

}  // namespace nesting
