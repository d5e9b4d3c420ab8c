#pragma once
// Host2D: drawing into the current container (the current view, or an open macro object).
#include "host/access/host_api.h"

#include <cstdint>

namespace Host2D {

// Starts a temporary closed contour; the segments drawn until EndObject form it.
HOST_API int BeginContour(int kind);
// A line segment in the current container's own coordinates: a member of the open contour, or a
// drawn line of the given style. Returns its reference.
HOST_API std::uint32_t DrawLineSegment(double x1, double y1, double x2, double y2, int style);
// Ends the open contour and returns its reference (0 when none was open or it is empty).
HOST_API std::uint32_t EndObject();

}  // namespace Host2D
