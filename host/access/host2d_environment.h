#pragma once
// Host2D: screen updates and the message pump during long steps.
#include "host/access/host_api.h"

namespace Host2D {

// 0 before a long batch of drawing changes, 1 after.
HOST_API void EnableUpdates(int enable);
// Lets the host handle pending messages (progress display, cancel).
HOST_API void PumpMessages();

}  // namespace Host2D
