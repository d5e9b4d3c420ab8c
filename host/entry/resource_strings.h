#pragma once
// The library's strings, read through its module, and the warning box that shows one.
#include "platform/types.h"

#include <string>

namespace nesting {

// The library's own name: the name it has in the host's library list and tags its macro objects with.
inline constexpr UINT kLibraryNameString = 100;

// The text of string id of the library's module, whole; empty when there is no such string.
std::u16string LoadResString(UINT id);
// Shows string id in a warning box with an empty caption; returns the box's result.
LONG ShowWarning(UINT id);

}  // namespace nesting
