#pragma once
// Text conversions: UTF-16 (the system's wide text), UTF-8 (file names), and the ANSI code page,
// which is Windows-1251 here as on the systems the library was written for.
#include "platform/export.h"
#include "platform/types.h"

#include <string>
#include <string_view>

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_1251 = 1251;
inline constexpr UINT CP_UTF8 = 65001;

// Windows signatures: a length of -1 reads up to and including the terminating 0; a target size of
// 0 asks for the size needed. Returns the number of units written (or needed), 0 on failure.
PLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, const char* source, int sourceLength,
                                     OLECHAR* target, int targetSize);
// Characters without a place in the code page become defaultChar ('?' when null).
PLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, const OLECHAR* source, int sourceLength,
                                     char* target, int targetSize, const char* defaultChar, BOOL* usedDefault);

PLATFORM_API std::u16string AnsiToUtf16(std::string_view ansi);
PLATFORM_API std::string Utf16ToAnsi(std::u16string_view text);
PLATFORM_API std::u16string Utf8ToUtf16(std::string_view utf8);
PLATFORM_API std::string Utf16ToUtf8(std::u16string_view text);

// Paths: both separators are accepted, '/' is written.
inline constexpr bool IsPathSeparator(char16_t c) { return c == u'/' || c == u'\\'; }
// Index of the last separator, or npos.
PLATFORM_API std::size_t LastPathSeparator(std::u16string_view path);
// The path as the file system takes it: UTF-8 with '/' separators.
PLATFORM_API std::string ToFileSystemPath(std::u16string_view path);
PLATFORM_API std::u16string JoinPath(std::u16string_view folder, std::u16string_view name);
