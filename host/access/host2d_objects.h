#pragma once
// Host2D: drawing objects by reference.
#include "host/access/host_api.h"
#include "platform/com_ptr.h"

#include <cstdint>

namespace Host2D {

// The automation object behind a reference (null when the reference names nothing).
HOST_API ComPtr<IUnknown> GetObjectInterface(std::uint32_t ref, int flags);
// Removes any object: a drawn object, a temporary contour or a group with its members. Non-zero on success.
HOST_API int DeleteObject(std::uint32_t ref);
// Deltas in the coordinates of the object's own view.
HOST_API int MoveObject(std::uint32_t ref, double dx, double dy);
// Counter-clockwise by degrees about (cx, cy), in the coordinates of the object's own view.
HOST_API int RotateObject(std::uint32_t ref, double cx, double cy, double degrees);
// Tells the host that a library object changed; the code says how.
HOST_API int NotifyObject(int code, std::uint32_t ref);

}  // namespace Host2D
