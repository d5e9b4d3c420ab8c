/*
 * Translates between line attributes and the host's styles, in both directions. HostStyleOf is
 * asked first, and where it gives 0, UserStyleName packs the attributes into a name;
 * AttributesOfHostStyle and AttributesOfUserStyle go the other way. The names are the only store
 * for a user style's attributes, so the writing and parsing sides must agree on every prefix,
 * separator and number form.
 */
#include "standin/dxf/dxf_styles.h"

#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace standin::dxf {
namespace {

constexpr std::u16string_view kContinuous = u"CONTINUOUS";
constexpr std::u16string_view kHostStylePrefix = u"HOST_STYLE_";
constexpr std::u16string_view kPolylinePrefix = u"POLYLINE_STYLE_";
constexpr std::u16string_view kRgb = u"_RGB_";
constexpr std::u16string_view kThick = u"_THICK_";

// Folds only the letters a to z; other letters must match exactly.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto up = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
        if (up(a[i]) != up(b[i])) return false;
    }
    return true;
}

// Characters beyond ASCII are refused before the cast to char, which could otherwise turn them
// into digits: U+0131 would be cut to 0x31, the digit 1.
std::optional<double> ParseNumber(std::u16string_view text) {
    std::string ascii;
    for (char16_t c : text) {
        if (c >= 0x80) return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size() || ascii.empty()) return std::nullopt;
    return value;
}

// "r_g_b" and what follows it.
std::optional<Rgb> ParseRgb(std::u16string_view text, std::u16string_view& rest) {
    // Reads "255_0_10_THICK_0.5" as 255, 0 and 10 and leaves "_THICK_0.5" in rest. The underscore
    // is removed only between the parts; after the third it stays, as callers compare rest with
    // kThick.
    int parts[3];
    for (int& part : parts) {
        const std::size_t end = std::min(text.find(u'_'), text.size());
        const std::optional<double> value = ParseNumber(text.substr(0, end));
        if (!value || *value < 0 || *value > 255 || *value != std::floor(*value)) return std::nullopt;
        part = static_cast<int>(*value);
        text = end < text.size() ? text.substr(end) : std::u16string_view{};
        if (&part != &parts[2]) {
            if (text.empty()) return std::nullopt;
            text.remove_prefix(1);
        }
    }
    rest = text;
    return Rgb{parts[0], parts[1], parts[2]};
}

std::u16string RgbText(Rgb c) {
    return FormatNumber(c.r) + u"_" + FormatNumber(c.g) + u"_" + FormatNumber(c.b);
}

LineAttributes Foreground(std::u16string linetype) {
    LineAttributes attributes;
    attributes.linetype = std::move(linetype);
    attributes.foreground = true;
    return attributes;
}

LineAttributes Colored(std::u16string linetype, Rgb color) {
    LineAttributes attributes;
    attributes.linetype = std::move(linetype);
    attributes.color = color;
    // A name holds the colour's numbers but not whether it was ACI 7, so a colour equal to Rgb{}
    // is read back as the foreground.
    attributes.foreground = color == Rgb{};
    return attributes;
}

}  // namespace

// The shortest form of a double takes at most 24 characters, so the buffer is large enough. Very
// large or small values may come with an exponent, which ParseNumber reads too.
std::u16string FormatNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Utf8ToUtf16(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

int HostStyleOf(const LineAttributes& a) {
    // Only a weight left at the default qualifies. An explicit weight makes a user style even if
    // it equals the file's default.
    if (a.width > 0.0 || !a.foreground || a.lineweight != kLineweightDefault) return 0;
    if (EqualsIgnoringCase(a.linetype, kContinuous)) return 1;
    if (a.linetype.size() <= kHostStylePrefix.size() || a.linetype.compare(0, kHostStylePrefix.size(), kHostStylePrefix) != 0)
        return 0;
    const std::optional<double> number = ParseNumber(std::u16string_view(a.linetype).substr(kHostStylePrefix.size()));
    // The range is checked before the cast to int. "HOST_STYLE_12" gives 12, while
    // "HOST_STYLE_2.5" and "HOST_STYLE_101" give 0 and become user styles.
    if (!number || *number < 1 || *number > 100 || *number != std::floor(*number)) return 0;
    return static_cast<int>(*number);
}

std::u16string UserStyleName(const LineAttributes& a, int defaultLineweight) {
    // A width takes precedence: line type and weight are not part of such a name, so reading it
    // back gives CONTINUOUS and the default weight.
    if (a.width > 0.0) return std::u16string(kPolylinePrefix) + FormatNumber(a.width) + u"_RGB_" + RgbText(a.color);
    // With lineweight 50 the name ends in "_THICK_0.5". Any negative weight is replaced by the
    // file's default, so 25 gives "_THICK_0.25".
    const int weight = a.lineweight >= 0 ? a.lineweight : defaultLineweight;
    return a.linetype + u"_RGB_" + RgbText(a.color) + std::u16string(kThick) + FormatNumber(weight / 100.0);
}

LineAttributes AttributesOfHostStyle(int style) {
    return Foreground(style == 1 ? std::u16string(kContinuous) : std::u16string(kHostStylePrefix) + FormatNumber(style));
}

// Tries the polyline form, then the form with colour and weight. A name that fails any check of
// one form falls through to the next, and in the end is taken whole as a line type.
LineAttributes AttributesOfUserStyle(const std::u16string& name) {
    const std::u16string_view text(name);
    std::u16string_view rest;
    if (text.size() > kPolylinePrefix.size() && text.compare(0, kPolylinePrefix.size(), kPolylinePrefix) == 0) {
        const std::u16string_view body = text.substr(kPolylinePrefix.size());
        const std::size_t rgb = body.find(kRgb);
        const std::optional<double> width = rgb == std::u16string_view::npos ? std::nullopt : ParseNumber(body.substr(0, rgb));
        if (width && *width > 0) {
            if (const std::optional<Rgb> color = ParseRgb(body.substr(rgb + kRgb.size()), rest); color && rest.empty()) {
                LineAttributes attributes = Colored(std::u16string(kContinuous), *color);
                attributes.width = *width;
                return attributes;
            }
        }
    }
    // Searches from the end because the line type may itself contain "_RGB_":
    // "A_RGB_B_RGB_1_2_3_THICK_0.25" gives the line type "A_RGB_B".
    const std::size_t rgb = text.rfind(kRgb);
    if (rgb != std::u16string_view::npos && rgb > 0) {
        const std::optional<Rgb> color = ParseRgb(text.substr(rgb + kRgb.size()), rest);
        if (color && rest.size() > kThick.size() && rest.compare(0, kThick.size(), kThick) == 0) {
            const std::optional<double> mm = ParseNumber(rest.substr(kThick.size()));
            if (mm && *mm >= 0 && *mm <= 2.11) {
                LineAttributes attributes = Colored(std::u16string(text.substr(0, rgb)), *color);
                // Rounding is needed: 0.29 * 100.0 comes out just below 29, and a plain cast would
                // give 28.
                attributes.lineweight = static_cast<int>(std::lround(*mm * 100.0));
                return attributes;
            }
        }
    }
    return Foreground(name);
}

}  // namespace standin::dxf
