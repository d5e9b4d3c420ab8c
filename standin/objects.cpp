/*
 * Builds turns from degrees, counter-clockwise; a macro object keeps its turn as an angle and its
 * shift as x and y, and Placement joins them into one map.
 */
#include "standin/objects.h"

namespace standin {

Affine Affine::Rotation(double cx, double cy, double degrees) {
    const double r = degrees * std::acos(-1.0) / 180.0;
    const double cs = std::cos(r);
    const double sn = std::sin(r);
    // The shift is chosen so that (cx, cy) maps to itself.
    return {cs, -sn, sn, cs, cx - cs * cx + sn * cy, cy - sn * cx - cs * cy};
}

double Affine::Degrees() const { return std::atan2(c, a) * 180.0 / std::acos(-1.0); }

void MacroObject::Transform(const Affine& m) {
    const Point origin = m.Apply({x, y});
    x = origin.x;
    y = origin.y;
    angle += m.Degrees();
}

Affine MacroObject::Placement() const {
    Affine m = Affine::Rotation(0, 0, angle);
    m.tx = x;
    m.ty = y;
    return m;
}

}  // namespace standin
