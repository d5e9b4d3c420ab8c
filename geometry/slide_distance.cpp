#include "geometry/npolygon.h"
#include "geometry/point_in_polygon.h"

#include <algorithm>
#include <cmath>

namespace nesting {
namespace {

// Every vertex and every edge midpoint of inner lies inside outer or on its outline.
bool LiesWhollyInside(const NPolygon& inner, const NPolygon& outer) {
    if (!outer.bounds.ContainsRect(inner.bounds)) return false;
    const std::size_t n = inner.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const NPoint& a = inner.points[i == 0 ? n - 1 : i - 1];
        const NPoint& b = inner.points[i];
        if (!IsPointInPolygon(outer.points, b, true)) return false;
        if (!IsPointInPolygon(outer.points, {(a.x + b.x) / 2, (a.y + b.y) / 2}, true)) return false;
    }
    return n > 0;
}

}  // namespace

double NPolygon::SlideDistance(const NPolygon& fixed, const NPolygon& moving, const NPoint& direction, int mode) {
    const double t = GeometryTolerance;
    if (fixed.points.empty() || moving.points.empty()) return 0.0;
    NPolygon copy(NPoint{}, moving.points);
    const NRect& box = copy.bounds;
    const NRect& fixedBox = fixed.bounds;

    // The first step is one box size in the direction of travel, but no longer than the fixed
    // polygon's size along that axis, so that a jump cannot pass over a small obstacle whole.
    const auto capped = [t](double size, double fixedSize) { return fixedSize > t ? std::min(size, fixedSize) : size; };
    const double width = capped(box.Width(), fixedBox.Width());
    const double height = capped(box.Height(), fixedBox.Height());
    NPoint step{};
    if (std::fabs(direction.x + 1) < t) step = {-width, 0};
    else if (std::fabs(direction.x - 1) < t) step = {width, 0};
    else if (std::fabs(direction.y + 1) < t) step = {0, -height};
    else if (std::fabs(direction.y - 1) < t) step = {0, height};

    NRect swept = box;
    if (step.x > t) swept.maxX += 1000000.0;
    else if (step.x < -t) swept.minX -= 1000000.0;
    if (step.y > t) swept.maxY += 1000000.0;
    else if (step.y < -t) swept.minY -= 1000000.0;
    if (!fixedBox.Intersects(swept)) return 0.0;

    copy.Translate(step);
    double total = step.x + step.y;
    const double stop = std::nextafter(1e-6, 1.0);
    bool previous = false;
    bool everCollided = false;
    for (int iteration = 0; iteration < 1002; ++iteration) {
        bool collision = fixed.Overlaps(copy, false) || copy.Overlaps(fixed, false);
        if (!collision && mode == 0)
            // A part wholly inside the other crosses no edge; both ways round count as a collision.
            collision = LiesWhollyInside(copy, fixed) || LiesWhollyInside(fixed, copy);
        if (!collision && mode == 1)
            // Past a slanted edge a jump can leave the outer outline whole, again without a crossing.
            collision = !LiesWhollyInside(copy, fixed);
        if (!collision && std::fabs(step.x) < stop && std::fabs(step.y) < stop) break;
        if (collision) everCollided = true;
        if (collision != previous) step = {-0.5 * step.x, -0.5 * step.y};
        previous = collision;
        copy.Translate(step);
        total += step.x + step.y;
    }
    if (!everCollided) return 0.0;
    if (total > t) return total - t;
    if (total < -t) return total + t;
    return total;
}

}  // namespace nesting
