/*
 * Defaults, writing and reading of the parameter block as one run of raw bytes, so the struct's
 * memory layout is the stored format.
 */
#include "model/figure_params.h"

#include "model/raw_block_copy.h"

namespace nesting {

void InitFigureParams(FigureParams& params) {
    // The zeroing also covers the spare bytes, which are saved too.
    std::memset(&params, 0, sizeof params);
    params.scaleNumerator = 1.0;
    params.scaleDenominator = 1.0;
}

void WriteFigureParams(std::uint8_t* buffer, std::size_t length, const FigureParams& params, std::size_t& offset) {
    WriteRawBlock(buffer, length, &params, sizeof params, offset);
}

void ReadFigureParams(const std::uint8_t* buffer, std::size_t length, FigureParams& params, std::size_t& offset) {
    ReadRawBlock(buffer, length, &params, sizeof params, offset);
}

}  // namespace nesting
