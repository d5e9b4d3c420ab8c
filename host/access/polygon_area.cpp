/*
 * Each polygon is drawn as a temporary host contour and measured, and the results are summed with
 * a sign taken from the position in the list.
 */
#include "host/access/polygon_area.h"

#include "host/access/host2d_drawing.h"
#include "host/access/host2d_geometry.h"
#include "host/access/host_object_segments.h"

namespace nesting {
namespace {

constexpr int kAreaContourStyle = 4;

double MeasuredArea(const NPolygon& polygon) {
    Host2D::BeginContour(1);
    const std::size_t n = polygon.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const NPoint& a = polygon.points[i];
        // The modulo closes the contour: with 4 points, the last segment runs from point 3 back to
        // point 0.
        const NPoint& b = polygon.points[(i + 1) % n];
        Host2D::DrawLineSegment(a.x, a.y, b.x, b.y, kAreaContourStyle);
    }
    const ScopedHostObject contour(Host2D::EndObject());
    Host2D::AreaProperties properties{};
    // A contour that was not built or cannot be measured adds 0, and the sum goes on.
    if (!contour.Get() || !Host2D::GetAreaProperties(contour.Get(), &properties, 1)) return 0.0;
    return properties.area;
}

}  // namespace

double PolygonArea(const std::vector<NPolygonPtr>& polygons) {
    double total = 0.0;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        if (!polygons[i] || polygons[i]->points.empty()) continue;
        const double area = MeasuredArea(*polygons[i]);
        // The sign follows the list index, so holes are subtracted even when entry 0 was passed
        // over.
        total += i == 0 ? area : -area;
    }
    return total;
}

}  // namespace nesting
