#pragma once
// Drawing groups of the active drawing, and copying objects between documents through the host's
// copy buffer.
#include "host/access/host_drawing_objects.h"
#include "host/access/host_groups.h"
#include "platform/com_ptr.h"

#include <vector>

namespace nesting {

inline constexpr LONG kDrawingGroupKind = 1;

// A new, closed group of the active drawing; null when the drawing has no groups manager.
ComPtr<IHostGroup> CreateDrawingGroup(LONG kind);
// The objects go to the copy buffer with base point (0, 0); nothing for an empty list.
void CopyObjectsThroughBuffer(const std::vector<ComPtr<IHostDrawingObject>>& objects);
// The buffer's objects inserted at (0, 0) into the active drawing, in a new group.
void InsertBufferGroup();

}  // namespace nesting
