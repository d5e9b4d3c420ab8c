#pragma once
// Host2D: the process bracket around an interactive library process.
#include "host/access/host_api.h"
#include "platform/unknown.h"

namespace Host2D {

// The record is the process framework's link block, the sink its notification interface.
// Non-zero on success; a second BeginProcess before EndProcess fails.
HOST_API int BeginProcess(void* record, IUnknown* sink);
HOST_API int EndProcess(void* record);
// 1 between BeginProcess and EndProcess, else 0.
HOST_API int IsProcessActive();

}  // namespace Host2D
