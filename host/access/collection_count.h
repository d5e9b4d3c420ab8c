#pragma once
// The number of items of a host collection; a failed call raises the convention's error.
#include "platform/com_ptr.h"

namespace nesting {

template <class Collection>
LONG CountOf(const ComPtr<Collection>& collection) {
    LONG count = 0;
    ThrowIfFailed(collection->GetCount(&count));
    return count;
}

}  // namespace nesting
