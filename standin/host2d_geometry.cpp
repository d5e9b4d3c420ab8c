// Host2D point geometry.
#include "host/access/host2d_geometry.h"

#include "standin/host_state.h"

using namespace standin;

namespace Host2D {

int RotatePoint(double x, double y, double cx, double cy, double degrees, double* outX, double* outY) {
    if (!outX || !outY) return 0;
    // The coordinates come in by value, so outX and outY may point at the caller's own x and y.
    const Point p = Affine::Rotation(cx, cy, degrees).Apply({x, y});
    *outX = p.x;
    *outY = p.y;
    return 1;
}

}  // namespace Host2D
