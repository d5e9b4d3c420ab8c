#pragma once
// The nesting settings block: gaps, bridge limits, curve tolerance, layout sheet style and format,
// and the preprocessor scripts. The model keeps a copy; the global settings object holds the one
// that is read from and written to the settings file.
#include <cstdint>
#include <map>
#include <string>

namespace nesting {

struct ConfigParams {
    double between_parts = 5.0;  // gap between parts, mm
    double to_sheet = 10.0;      // offset from the sheet edge, mm
    double max_width = 30.0;     // bridge width, mm
    double max_length = 100.0;   // bridge length limit, mm
    double tolerance = 2.5;      // approximation tolerance of curves read from the drawing
    std::u16string zsl_file;     // style library applied to the layout sheets
    std::int32_t format = 4;     // layout sheet format, 0 to 4 for A0 to A4
    bool orientation = false;    // false horizontal, true vertical layout sheets
    std::map<std::u16string, bool> adapters;  // preprocessor script name -> enabled

    bool operator==(const ConfigParams&) const = default;
};

}  // namespace nesting
