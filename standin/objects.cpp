#include "standin/objects.h"

namespace standin {

Affine Affine::Rotation(double cx, double cy, double degrees) {
    const double r = degrees * std::acos(-1.0) / 180.0;
    const double cs = std::cos(r);
    const double sn = std::sin(r);
    return {cs, -sn, sn, cs, cx - cs * cx + sn * cy, cy - sn * cx - cs * cy};
}

}  // namespace standin
