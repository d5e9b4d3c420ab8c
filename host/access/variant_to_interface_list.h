#pragma once
// The object lists that the host's automation interfaces give as a VARIANT.
#include "host/access/host_drawing_objects.h"
#include "platform/com_ptr.h"
#include "platform/variant.h"

#include <cstddef>
#include <vector>

namespace nesting {

// Appends the objects of a VARIANT and returns how many: every element of a one-dimensional array
// of dispatch objects (an element that is no drawing object stays in the list as null), or the one
// object of a VT_DISPATCH; 0 for anything else.
std::size_t VariantToInterfaceList(const VARIANT& value, std::vector<ComPtr<IHostDrawingObject>>& out);

}  // namespace nesting
