#pragma once
// The library's own entry in the host's library list: help topics and running its own commands.
#include "platform/types.h"

namespace nesting {

// Shows a help topic of the library; nothing when the host's library list or the library's entry
// is missing.
void ShowLibraryHelp(LONG topic);
// Asks the host to run one of the library's commands; the host calls the library's command entry
// before this returns. Nothing when the library's entry is missing or takes no commands.
void RunLibraryCommand(LONG command);
// True while a library process runs in the host's process bracket.
bool IsLibraryProcessActive();

}  // namespace nesting
