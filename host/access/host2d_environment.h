#pragma once
// Host2D: screen updates, the message pump during long steps, and the host's folders.
#include "host/access/host_api.h"
#include "platform/types.h"

namespace Host2D {

// 0 before a long batch of drawing changes, 1 after.
HOST_API void EnableUpdates(int enable);
// Lets the host handle pending messages (progress display, cancel).
HOST_API void PumpMessages();
// Writes the host's folder of a kind (0 default style libraries, 1 program folder, 3 settings
// folder) into buffer, terminated, and returns its length; 0 when the kind is unknown or the
// folder does not fit in size characters with the terminating 0.
HOST_API int GetHostFolder(char16_t* buffer, int size, int kind);
// Shows an error text to the user.
HOST_API void ShowErrorText(const char16_t* text);

// String id of a module's string table into the buffer (cut to size - 1 characters, terminated);
// returns the length, 0 when the module or the string is missing.
HOST_API int LoadModuleString(HMODULE module, UINT id, char16_t* buffer, int size);

}  // namespace Host2D
