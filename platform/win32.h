#pragma once
// The Windows calls the library makes, on POSIX. The host drives the state behind them (message
// queue, key state, folder picker) through platform/host_control.h.
#include "platform/export.h"
#include "platform/types.h"

#include <string>

// Modules. A module handle names a loaded shared object; LoadLibraryW runs its entry
// "ZlbDllMain"(module, reason) when it exports one, and a zero answer to the attach fails the load.
inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
using ModuleEntryProc = BOOL (*)(HMODULE module, DWORD reason);
inline constexpr const char* kModuleEntryName = "ZlbDllMain";

// The null module is the program. Writes at most size characters including the terminating 0; when
// the path is longer it is cut and size is returned. 0 when the module is unknown.
PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, OLECHAR* buffer, DWORD size);
PLATFORM_API HMODULE LoadLibraryW(const OLECHAR* path);
PLATFORM_API void* GetProcAddress(HMODULE module, const char* name);
PLATFORM_API BOOL FreeLibrary(HMODULE module);

// Errors of the calls below.
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_NO_MORE_FILES = 18;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
PLATFORM_API DWORD GetLastError();
PLATFORM_API void SetLastError(DWORD error);

// Messages and hooks over the host's message queue.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
};
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;
inline constexpr int WH_GETMESSAGE = 3;
inline constexpr int HC_ACTION = 0;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

PLATFORM_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Hands the first queued message to every message hook (wParam = the removal flag, lParam = MSG*),
// then takes it off the queue when PM_REMOVE is given. FALSE when the queue is empty.
PLATFORM_API BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
PLATFORM_API HHOOK SetWindowsHookExW(int hookId, HOOKPROC proc, HINSTANCE module, DWORD threadId);
PLATFORM_API LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
PLATFORM_API BOOL UnhookWindowsHookEx(HHOOK hook);
PLATFORM_API DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);
PLATFORM_API DWORD GetCurrentThreadId();

// Keys: the high bit (a negative value) while the key is down, the low bit toggled by each press.
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
PLATFORM_API SHORT GetKeyState(int virtualKey);

// Milliseconds since an arbitrary start, wrapping at 2^32.
PLATFORM_API DWORD GetTickCount();

// File search: the name part of the pattern may hold '*' and '?', matched without regard to case.
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr std::size_t MAX_PATH = 260;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    std::uint64_t nFileSize;
    OLECHAR cFileName[MAX_PATH];
};
PLATFORM_API HANDLE FindFirstFileW(const OLECHAR* pattern, WIN32_FIND_DATAW* data);
PLATFORM_API BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data);
PLATFORM_API BOOL FindClose(HANDLE search);
// FALSE with ERROR_ALREADY_EXISTS when the folder exists, ERROR_PATH_NOT_FOUND when its parent does not.
PLATFORM_API BOOL CreateDirectoryW(const OLECHAR* path, void* security);

PLATFORM_API LONG InterlockedIncrement(volatile LONG* value);
PLATFORM_API LONG InterlockedDecrement(volatile LONG* value);

// The folder picker dialog, answered by the host. False when the user cancelled.
PLATFORM_API bool PickFolder(HWND owner, const std::u16string& title, std::u16string& folder);

// The user-interface class library's extension-module registration: a library registers at load
// (a failure fails the load) and ends the registration at unload.
PLATFORM_API bool InitExtensionModule(HMODULE module);
PLATFORM_API void TermExtensionModule(HMODULE module);
PLATFORM_API bool IsExtensionModuleRegistered(HMODULE module);
