#pragma once
// The 224-byte block of a nesting job's parameters, stored as the whole state block of every sheet's
// macro object and read back from the first sheet.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace nesting {

inline constexpr std::int32_t kDefaultRemnantLayerColor = 0x00C8D200;

struct ModelParams {
    double scaleNumerator;               // a of the parts' drawing scale a:b
    double scaleDenominator;             // b of the scale a:b
    double sheetThickness;               // parts must match it
    double labelHeight;                  // text height of part and remnant labels
    double remnantSimplification;        // opening distance of automatic remnants
    double remnantMinSide;               // minimum side of a usable remnant
    double layoutEdgeOffset;             // edge offset at the last layout reset; nothing reads it back
    std::uint8_t reserved0[104];
    std::int32_t remnantLayerColor;      // colour of the remnant layer
    std::uint8_t reserved1[36];
    std::uint8_t rectangularSheet;       // "Прямоугольник" of the nesting task
    std::uint8_t hideLabelText;          // hide the label layer
    std::uint8_t combineTriangular;      // pair triangular parts
    std::uint8_t combineMirrored;        // also pair mirror-image triangles
    std::uint8_t remnantCreationMode;    // RemnantOrigin of new remnants
    std::uint8_t rectanglesOnly;         // "Только прямоугольные" of the remnant panel
    std::uint8_t hideRemnantLayer;       // hide the remnant layer
    std::uint8_t reserved2[17];
};

// The doubles first, then the colour and the bytes: the members' own alignment gives the stored
// offsets without packing.
static_assert(sizeof(ModelParams) == 224);
static_assert(std::is_standard_layout_v<ModelParams> && std::is_trivially_copyable_v<ModelParams>);
static_assert(offsetof(ModelParams, scaleNumerator) == 0);
static_assert(offsetof(ModelParams, scaleDenominator) == 8);
static_assert(offsetof(ModelParams, sheetThickness) == 16);
static_assert(offsetof(ModelParams, labelHeight) == 24);
static_assert(offsetof(ModelParams, remnantSimplification) == 32);
static_assert(offsetof(ModelParams, remnantMinSide) == 40);
static_assert(offsetof(ModelParams, layoutEdgeOffset) == 48);
static_assert(offsetof(ModelParams, reserved0) == 56);
static_assert(offsetof(ModelParams, remnantLayerColor) == 160);
static_assert(offsetof(ModelParams, reserved1) == 164);
static_assert(offsetof(ModelParams, rectangularSheet) == 200);
static_assert(offsetof(ModelParams, hideLabelText) == 201);
static_assert(offsetof(ModelParams, combineTriangular) == 202);
static_assert(offsetof(ModelParams, combineMirrored) == 203);
static_assert(offsetof(ModelParams, remnantCreationMode) == 204);
static_assert(offsetof(ModelParams, rectanglesOnly) == 205);
static_assert(offsetof(ModelParams, hideRemnantLayer) == 206);
static_assert(offsetof(ModelParams, reserved2) == 207);

// Zeroes the block, then sets the defaults.
void InitModelParams(ModelParams& params);
// As the other blocks': a buffer too short raises std::length_error, nothing copied.
void WriteModelParams(std::uint8_t* buffer, std::size_t length, const ModelParams& params, std::size_t& offset);
void ReadModelParams(const std::uint8_t* buffer, std::size_t length, ModelParams& params, std::size_t& offset);
// A stored value that cannot be used reads as its default: a value that is not a finite number or a
// label height of 0 or less. Reserved bytes stay as they are.
void SanitizeModelParams(ModelParams& params);
// A scale part below 0.001 (a stored 0:0 among them) reads as 1.
void NormalizeScale(ModelParams& params);

}  // namespace nesting
