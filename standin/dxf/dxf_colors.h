#pragma once
// The colours of DXF files: the AutoCAD colour index (ACI) through the stand-in's palette, and
// true colours.
#include <cstdint>

namespace standin::dxf {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr int kAciByBlock = 0;
inline constexpr int kAciByLayer = 256;
// White on a dark screen and black on paper; the stand-in names it by black.
inline constexpr int kAciForeground = 7;

// The palette colour of an index 1 to 255 (ACI 7 as black); black for any other index.
Rgb AciColor(int index);
// The palette index closest to the colour (black gives 7).
int NearestAci(Rgb color);

// A DXF true colour (group code 420: 0x00RRGGBB) and the host's colours (0x00BBGGRR).
Rgb FromTrueColor(std::int32_t value);
std::int32_t ToTrueColor(Rgb color);
Rgb FromHostColor(std::uint32_t value);
std::uint32_t ToHostColor(Rgb color);

}  // namespace standin::dxf
