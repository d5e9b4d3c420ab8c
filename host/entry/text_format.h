#pragma once
// printf-style formatting of the library's texts, with the C locale's '.' as the decimal point.
#include "platform/text.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace nesting {

// The format may hold any text of the string table; the arguments are numbers.
template <class... Args>
std::u16string FormatText(std::u16string_view format, Args... args) {
    const std::string narrow = Utf16ToUtf8(format);
    const int n = std::snprintf(nullptr, 0, narrow.c_str(), args...);
    if (n <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
    std::snprintf(buffer.data(), buffer.size(), narrow.c_str(), args...);
    return Utf8ToUtf16(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
}

}  // namespace nesting
