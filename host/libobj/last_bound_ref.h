#pragma once
// The host reference of the part last handed to the host as a library object, or last moved into
// another view. Read by the editing commands, which handle that part themselves.
#include <cstdint>

namespace nesting {

inline std::uint32_t LastBoundRef = 0;

}  // namespace nesting
