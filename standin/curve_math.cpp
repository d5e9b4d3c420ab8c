// Host2D::NearestPointOnCurve: the point of an object's curves nearest to a point, both in the
// frame of the object's approximation pieces; exact on lines and arcs.
#include "host/access/host2d_geometry.h"

#include "standin/curve_pieces.h"
#include "standin/host_state.h"

#include <limits>

using namespace standin;

namespace Host2D {

int NearestPointOnCurve(std::uint32_t ref, double x, double y, double* outX, double* outY) {
    if (FAILED(Host().faults().Check("NearestPointOnCurve")) || !outX || !outY) return 0;
    Document* document = nullptr;
    Object* object = Host().FindObject(ref, &document);
    if (!object) return 0;
    const Point p{x, y};
    double best = std::numeric_limits<double>::infinity();
    for (const CurvePiece& piece : ElementaryPieces(*document, *object)) {
        const Point q = piece.Nearest(p);
        if (const double d = Distance(p, q); d < best) {
            best = d;
            *outX = q.x;
            *outY = q.y;
        }
    }
    return best < std::numeric_limits<double>::infinity() ? 1 : 0;
}

}  // namespace Host2D
