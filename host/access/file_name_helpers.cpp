/*
 * Plain text work on paths and scale texts, plus two lookups of a module's own path. Letters and
 * numbers are handled without the locale, so results do not change with the user's regional
 * settings. Failure shows as false or an empty string, not as an exception from these checks.
 */
#include "host/access/file_name_helpers.h"

#include "platform/text.h"
#include "platform/win32.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace nesting {
namespace {

// Folds ASCII letters only: 'D' (68) becomes 'd' (100), anything else is returned unchanged.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// A decimal number as the C library reads one, without regard to the locale: leading blanks
// skipped, reading stops at the first character that cannot continue the number, 0 when none.
double ReadLeadingNumber(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    std::string ascii;
    // Stops at the first non-ASCII character, which would not survive the narrowing to char.
    for (; i < text.size() && text[i] < 0x80; ++i) ascii.push_back(static_cast<char>(text[i]));
    const char* first = ascii.c_str();
    // std::from_chars accepts a leading minus but no plus.
    if (!ascii.empty() && ascii[0] == '+') ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, ascii.c_str() + ascii.size(), value, std::chars_format::general);
    return error == std::errc() ? value : 0.0;
}

}  // namespace

bool IsDxfFileName(std::u16string_view path) {
    // The shortest name that passes is like "a.dxf"; a bare ".dxf" has four characters and fails.
    if (path.size() < 5) return false;
    const std::u16string_view tail = path.substr(path.size() - 3);
    return Lower(tail[0]) == u'd' && Lower(tail[1]) == u'x' && Lower(tail[2]) == u'f';
}

// Meant for a bare name: separators and the drive colon are replaced too, so "C:\a" with '_'
// becomes "C__a".
void ReplaceInvalidFileNameChars(std::u16string& text, char16_t c) {
    static constexpr std::u16string_view kInvalid = u"\"*/:<>?\\|";
    for (char16_t& ch : text)
        if (kInvalid.find(ch) != std::u16string_view::npos) ch = c;
}

bool ParseScaleString(std::u16string_view text, double& a, double& b) {
    if (text.empty()) return false;
    const std::size_t colon = text.find(u':');
    if (colon == std::u16string_view::npos || colon == 0 || std::count(text.begin(), text.end(), u':') != 1)
        return false;
    const double first = ReadLeadingNumber(text.substr(0, colon));
    const double second = ReadLeadingNumber(text.substr(colon + 1));
    // The limits lie just outside 0.01 and 100 so that both values pass despite rounding. "1:2.5"
    // gives 1 and 2.5, while "1:" reads its second number as 0 and is rejected.
    const auto inRange = [](double v) { return v > 0.0099 && v < 100.0001; };
    if (!inRange(first) || !inRange(second)) return false;
    a = first;
    b = second;
    return true;
}

std::u16string FileStem(std::u16string_view path) {
    const std::size_t separator = LastPathSeparator(path);
    const std::u16string_view name = separator == std::u16string_view::npos ? path : path.substr(separator + 1);
    // Searched in the name alone, so a dot in a folder does not cut it: "a.b\part" gives "part",
    // and "part.v2.dxf" gives "part.v2".
    const std::size_t dot = name.rfind(u'.');
    return std::u16string(dot == std::u16string_view::npos ? name : name.substr(0, dot));
}

std::u16string ModuleDirectory(HMODULE module) {
    const std::u16string path = ModuleFileName(module);
    const std::size_t separator = LastPathSeparator(path);
    return separator == std::u16string::npos ? path : path.substr(0, separator);
}

std::u16string ModuleFileName(HMODULE module) {
    OLECHAR buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, buffer, MAX_PATH);
    // A path that does not fit is cut and reported with the full buffer size, so a length of
    // MAX_PATH means truncation.
    if (length == 0 || length >= MAX_PATH) return {};
    return std::u16string(buffer, length);
}

}  // namespace nesting
