#pragma once
// The line styles of the stand-in's drawings as the attributes of DXF entities. An entity in the
// continuous foreground line (ACI 7) of the file's default weight gets the host's style 1, one with
// line type "HOST_STYLE_<n>" in that colour and weight the host's style n; every other entity gets
// a user style named by its attributes: "<line type as spelt>_RGB_<r>_<g>_<b>_THICK_<weight in mm>",
// or "POLYLINE_STYLE_<width>_RGB_<r>_<g>_<b>" for a polyline with a width.
#include "standin/dxf/dxf_colors.h"

#include <string>

namespace standin::dxf {

inline constexpr int kLineweightByLayer = -1;
inline constexpr int kLineweightByBlock = -2;
inline constexpr int kLineweightDefault = -3;
inline constexpr int kFileDefaultLineweight = 25;  // $LWDEFAULT when a file gives none

// An entity's line attributes once BYLAYER and BYBLOCK are resolved.
struct LineAttributes {
    std::u16string linetype;
    Rgb color;
    bool foreground = false;  // the colour is ACI 7, not a true colour
    int lineweight = kLineweightDefault;  // hundredths of a millimetre, or kLineweightDefault
    double width = 0.0;       // a polyline's width
};

// The host style of the attributes, or 0 when they make a user style.
int HostStyleOf(const LineAttributes& attributes);
// The user style's name; a default weight counts as the file's.
std::u16string UserStyleName(const LineAttributes& attributes, int defaultLineweight);

// What an entity of a style is written with: a host style by its number, a user style by its
// name (a name not made by the rule above is a line type of the foreground colour).
LineAttributes AttributesOfHostStyle(int style);
LineAttributes AttributesOfUserStyle(const std::u16string& name);

// Numbers in the shortest form that reads back the same, '.' as the decimal point.
std::u16string FormatNumber(double value);

}  // namespace standin::dxf
