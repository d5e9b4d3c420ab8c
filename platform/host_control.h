#pragma once
// What the host (and tests playing the host) use to drive the portable layer's shared state.
#include "platform/export.h"
#include "platform/types.h"

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// The thread that owns a window, for GetWindowThreadProcessId.
PLATFORM_API void RegisterWindow(HWND window, DWORD threadId);
PLATFORM_API void UnregisterWindow(HWND window);

PLATFORM_API void SetKeyDown(int virtualKey, bool down);
PLATFORM_API void ReleaseAllKeys();

PLATFORM_API std::size_t QueuedMessageCount();
PLATFORM_API void ClearMessageQueue();

// Replaces the clock behind GetTickCount; an empty function restores the real one.
PLATFORM_API void SetTickSource(std::function<DWORD()> source);

// Answers PickFolder; without a handler the picker is cancelled.
using FolderPickerHandler = std::function<bool(const std::u16string& title, std::u16string& folder)>;
PLATFORM_API void SetFolderPicker(FolderPickerHandler handler);

// Gives a module handle a file path (modules linked into the program have no loader record).
PLATFORM_API void RegisterModulePath(HMODULE module, const std::u16string& path);
PLATFORM_API void UnregisterModulePath(HMODULE module);

// Fault injection: the next count array creations fail as when memory is exhausted.
PLATFORM_API void FailNextArrayCreations(int count);
// Fault injection: extension-module registration fails while set.
PLATFORM_API void FailExtensionModuleRegistration(bool fail);

}  // namespace platform
