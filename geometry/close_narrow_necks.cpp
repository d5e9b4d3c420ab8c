#include "geometry/close_narrow_necks.h"

#include "geometry/primitives.h"

#include <algorithm>
#include <vector>

namespace nesting {
namespace {

// Points first ... last of the copy become the slot's mouth point.
struct Closing {
    std::size_t first;
    std::size_t last;
    NPoint point;
};

// Whether the chord from a to b runs through material: some stretch between consecutive crossings
// with the outline has its midpoint strictly inside.
bool ChordCrossesMaterial(const NPolygon& polygon, const NPoint& a, const NPoint& b) {
    std::vector<IntersectionPoint> crossings;
    polygon.IntersectSegment(NSegment(a, b), crossings);
    for (std::size_t k = 1; k < crossings.size(); ++k) {
        const NPoint& u = crossings[k - 1].point;
        const NPoint& v = crossings[k].point;
        if (polygon.ContainsPoint({(u.x + v.x) * 0.5, (u.y + v.y) * 0.5}, false)) return true;
    }
    return false;
}

}  // namespace

NPolygonPtr CloseNarrowNecks(const NPolygonPtr& polygon, double width) {
    if (!polygon) return nullptr;
    std::vector<NPoint> copy = polygon->points;
    const std::size_t n = copy.size();
    const double limit = width * width;

    // The scan reads the unchanged copy; the closings are applied after it.
    std::vector<Closing> closings;
    for (std::size_t p = 0; p < n; ++p) {
        const std::size_t s = (p + 1) % n;
        for (std::size_t i = p + 2; i < 2 * n; ++i) {
            const std::size_t j = i % n;
            if (j == p || j == s) continue;
            // Vertex s lies on the chord from p to j: j is on the line of edge p->s beyond s.
            if (!IsPointOnSegment(copy[p], copy[j], copy[s]) || !(SquaredDistance(copy[s], copy[j]) < limit)) continue;
            if (ChordCrossesMaterial(*polygon, copy[p], copy[j])) continue;
            closings.push_back({p + 2, std::min(i, n - 1), copy[s]});
            if (i >= n) closings.push_back({0, j, copy[s]});  // the slot runs on past the last vertex
            break;
        }
    }
    for (const Closing& c : closings)
        for (std::size_t k = c.first; k <= c.last && k < n; ++k) copy[k] = c.point;

    auto closed = std::make_shared<NPolygon>(NPoint{0.0, 0.0}, copy);
    closed->RemoveCollinearPoints();
    closed->UpdateBoundingBox();
    if (closed->ContainsPolygon(*polygon)) return closed;
    return polygon;
}

}  // namespace nesting
