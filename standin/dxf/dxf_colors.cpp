/*
 * Builds a 256-entry palette once, on the first lookup, and answers from it in both directions: an
 * index is read straight from the table, and a colour is matched by scanning for the smallest
 * squared distance. The remaining functions pack and unpack whole colours without the palette.
 * They differ in which end red takes: the high byte in DXF true colours, the low byte in host
 * colours.
 */
#include "standin/dxf/dxf_colors.h"

#include <array>
#include <cmath>

namespace standin::dxf {
namespace {

// Indexes 10 to 249: 24 hues 15 degrees apart, each at five brightness levels in full and in half
// saturation; indexes 250 to 255 are greys.
constexpr std::array<int, 5> kLevels = {255, 165, 127, 76, 38};
constexpr std::array<int, 6> kGreys = {51, 91, 132, 173, 214, 255};

// The colour wheel is cut into six sectors of four hues, and f is the position within a sector.
// Even shades scale the pure hue by the level; odd ones average that with the level itself. Index
// 21 is hue 1, shade 1: f is 0.25, the pure hue gives 255, 63, 0, and averaging gives 255, 159,
// 127.
Rgb HueColor(int hue, int shade) {
    const double f = (hue % 4) / 4.0;
    double c[3] = {0, 0, 0};
    switch (hue / 4) {
    case 0: c[0] = 1, c[1] = f; break;
    case 1: c[0] = 1 - f, c[1] = 1; break;
    case 2: c[1] = 1, c[2] = f; break;
    case 3: c[1] = 1 - f, c[2] = 1; break;
    case 4: c[0] = f, c[2] = 1; break;
    default: c[0] = 1, c[2] = 1 - f; break;
    }
    const int level = kLevels[static_cast<std::size_t>(shade / 2)];
    int out[3];
    for (int i = 0; i < 3; ++i) {
        out[i] = static_cast<int>(std::floor(level * c[i]));
        if (shade % 2) out[i] = (out[i] + level) / 2;  // half saturation
    }
    return {out[0], out[1], out[2]};
}

std::array<Rgb, 256> MakePalette() {
    std::array<Rgb, 256> palette{};
    const Rgb basic[10] = {{0, 0, 0},   {255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
                           {0, 0, 255}, {255, 0, 255}, {0, 0, 0},       {128, 128, 128}, {192, 192, 192}};
    for (int i = 0; i < 10; ++i) palette[static_cast<std::size_t>(i)] = basic[i];
    for (int i = 10; i < 250; ++i) palette[static_cast<std::size_t>(i)] = HueColor((i - 10) / 10, (i - 10) % 10);
    for (int i = 250; i < 256; ++i) {
        const int grey = kGreys[static_cast<std::size_t>(i - 250)];
        palette[static_cast<std::size_t>(i)] = {grey, grey, grey};
    }
    return palette;
}

const std::array<Rgb, 256>& Palette() {
    static const std::array<Rgb, 256> palette = MakePalette();
    return palette;
}

}  // namespace

Rgb AciColor(int index) { return index >= 1 && index <= 255 ? Palette()[static_cast<std::size_t>(index)] : Rgb{}; }

// On a tie the lower index stays, because a later entry must be strictly closer: pure red gives 1,
// not the equal entry 10. Starting at 1 keeps the BYBLOCK value 0 out of the results.
int NearestAci(Rgb color) {
    int best = kAciForeground;
    long bestDistance = -1;
    for (int i = 1; i <= 255; ++i) {
        const Rgb p = Palette()[static_cast<std::size_t>(i)];
        const long d = (p.r - color.r) * (p.r - color.r) + (p.g - color.g) * (p.g - color.g) +
                       (p.b - color.b) * (p.b - color.b);
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

Rgb FromTrueColor(std::int32_t value) { return {(value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff}; }
std::int32_t ToTrueColor(Rgb color) { return (color.r << 16) | (color.g << 8) | color.b; }
Rgb FromHostColor(std::uint32_t value) {
    return {static_cast<int>(value & 0xff), static_cast<int>((value >> 8) & 0xff), static_cast<int>((value >> 16) & 0xff)};
}
// Components must already be within 0 to 255, since nothing is masked: 255, 128, 0 becomes
// 0x000080FF.
std::uint32_t ToHostColor(Rgb color) {
    return static_cast<std::uint32_t>(color.r) | static_cast<std::uint32_t>(color.g) << 8 |
           static_cast<std::uint32_t>(color.b) << 16;
}

}  // namespace standin::dxf
