#pragma once
// Constants shared by every part of the system.
#include <array>
#include <cmath>

namespace nesting {

inline const double Pi = std::acos(-1.0);
inline const double DegToRad = Pi / 180.0;
inline const double RadToDeg = 180.0 / Pi;

// Absolute tolerance (millimetres, or plain cross-product units) of every point, segment, box and
// polygon predicate; steps with a tolerance of their own say so.
inline constexpr double GeometryTolerance = 1e-4;

struct DrawingScale {
    double factor;
    const char16_t* text;
};

// The standard drawing scales, smallest first.
inline const std::array<DrawingScale, 22> StandardScales = {{
    {0.01, u"1:100"}, {1.0 / 75.0, u"1:75"}, {0.02, u"1:50"}, {0.025, u"1:40"}, {0.04, u"1:25"},
    {0.05, u"1:20"},  {1.0 / 15.0, u"1:15"}, {0.1, u"1:10"},  {0.2, u"1:5"},    {0.25, u"1:4"},
    {0.4, u"1:2.5"},  {0.5, u"1:2"},         {1.0, u"1:1"},   {2.0, u"2:1"},    {2.5, u"2.5:1"},
    {4.0, u"4:1"},    {5.0, u"5:1"},         {10.0, u"10:1"}, {20.0, u"20:1"},  {40.0, u"40:1"},
    {50.0, u"50:1"},  {100.0, u"100:1"},
}};

}  // namespace nesting
