#include "model/part_frame.h"

#include "geometry/constants.h"

namespace nesting {

std::vector<NPolygonPtr> ToPartFrame(const std::vector<NPolygonPtr>& list, double x, double y, double angle) {
    std::vector<NPolygonPtr> out;
    out.reserve(list.size());
    for (const NPolygonPtr& p : list) {
        // Turned about the placement point whatever the polygon's own origin.
        auto copy = std::make_shared<NPolygon>(NPoint{x, y}, p->points);
        copy->MoveAndRotate(-x, -y, -angle * DegToRad);
        out.push_back(std::move(copy));
    }
    return out;
}

}  // namespace nesting
