#pragma once
// Host2D: views of the active drawing.
#include "host/access/host_api.h"

#include <cstdint>

namespace Host2D {

// The reference of the view with this number in the active drawing, 0 when there is none.
HOST_API std::uint32_t GetViewRef(int viewNumber);
// Between the current view's own coordinates and layout-sheet coordinates (X + scale * p).
HOST_API int ViewPointToSheet(double x, double y, double* outX, double* outY);
HOST_API int SheetPointToView(double x, double y, double* outX, double* outY);

}  // namespace Host2D
