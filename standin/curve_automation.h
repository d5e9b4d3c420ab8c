#pragma once
// IHostCurve for the automation objects of curves: closedness and the curve as a function of a
// parameter running from 0 to the number of its elementary pieces, in the frame of the 2D API's
// approximation pieces.
#include "host/access/host_curves.h"

#include <cstdint>

namespace standin {

HRESULT CurveIsClosed(std::uint32_t ref, VARIANT_BOOL* closed);
HRESULT CurveMathOf(std::uint32_t ref, IHostCurveMath** math);

}  // namespace standin

// Implements IHostCurve for a wrapper whose key is the curve's reference.
#define STANDIN_CURVE_METHODS                                                                              \
    HRESULT IsClosed(VARIANT_BOOL* closed) override { return CurveIsClosed(this->key_, closed); }         \
    HRESULT GetCurveMath(IHostCurveMath** math) override { return CurveMathOf(this->key_, math); }
