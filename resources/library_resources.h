#pragma once
// The library's resources: its string table, the protocol's menu and data resources. The library
// registers them for its module handle at load; the host and the library read them through it.
#include "platform/resources.h"

namespace nesting {

const ModuleResources& LibraryResources();
void RegisterLibraryResources(HMODULE module);
void UnregisterLibraryResources(HMODULE module);

}  // namespace nesting
