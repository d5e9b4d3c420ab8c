/*
 * Sets up, stores and repairs the job's 224-byte parameter block. Reading copies raw bytes without
 * judging them, so a block from a drawing goes through SanitizeModelParams before use.
 * NormalizeScale then deals with finite scale parts that are too small.
 */
#include "model/model_params.h"

#include "model/raw_block_copy.h"

#include <cmath>

namespace nesting {

namespace {

constexpr double kMinScalePart = 0.001;

// Replaces NaN and both infinities; zero and negative numbers pass.
void KeepFiniteOr(double& value, double fallback) {
    if (!std::isfinite(value)) value = fallback;
}

}  // namespace

void InitModelParams(ModelParams& params) {
    // What is not set below starts at zero, including the remnant limits, the edge offset and the
    // reserved bytes.
    std::memset(&params, 0, sizeof params);
    params.scaleNumerator = 1.0;
    params.scaleDenominator = 1.0;
    params.sheetThickness = 10.0;
    params.labelHeight = 1.5;
    params.remnantLayerColor = kDefaultRemnantLayerColor;
    params.rectangularSheet = 1;
    params.combineTriangular = 1;
}

void WriteModelParams(std::uint8_t* buffer, std::size_t length, const ModelParams& params, std::size_t& offset) {
    WriteRawBlock(buffer, length, &params, sizeof params, offset);
}

void ReadModelParams(const std::uint8_t* buffer, std::size_t length, ModelParams& params, std::size_t& offset) {
    ReadRawBlock(buffer, length, &params, sizeof params, offset);
}

void SanitizeModelParams(ModelParams& params) {
    ModelParams defaults;
    InitModelParams(defaults);
    KeepFiniteOr(params.scaleNumerator, defaults.scaleNumerator);
    KeepFiniteOr(params.scaleDenominator, defaults.scaleDenominator);
    KeepFiniteOr(params.sheetThickness, defaults.sheetThickness);
    KeepFiniteOr(params.labelHeight, defaults.labelHeight);
    KeepFiniteOr(params.remnantSimplification, defaults.remnantSimplification);
    KeepFiniteOr(params.remnantMinSide, defaults.remnantMinSide);
    KeepFiniteOr(params.layoutEdgeOffset, defaults.layoutEdgeOffset);
    // The finite check must come first: NaN <= 0.0 is false, so NaN would slip through here.
    if (params.labelHeight <= 0.0) params.labelHeight = defaults.labelHeight;
}

void NormalizeScale(ModelParams& params) {
    // Each part is judged alone: 0:5 becomes 1:5, and a negative part also turns into 1.
    if (params.scaleNumerator < kMinScalePart) params.scaleNumerator = 1.0;
    if (params.scaleDenominator < kMinScalePart) params.scaleDenominator = 1.0;
}

}  // namespace nesting
