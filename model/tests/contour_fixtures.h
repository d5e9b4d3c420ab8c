/*
 * Builds NPolygon outlines from corner points. The named shapes only put their corners in order
 * and pass them to Polygon, which brings the bounding box up to date before handing the outline
 * out.
 */
#pragma once
// Small outlines shared by the model tests.
#include "geometry/npolygon.h"

#include <memory>
#include <vector>

namespace nesting::testing_support {

inline NPolygonPtr Polygon(std::vector<NPoint> points) {
    auto p = std::make_shared<NPolygon>(NPoint{}, points);
    p->UpdateBoundingBox();
    return p;
}

// Counter-clockwise as long as x0 < x1 and y0 < y1.
inline NPolygonPtr Rectangle(double x0, double y0, double x1, double y1) {
    return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// Clockwise, as holes are kept.
inline NPolygonPtr RectangleHole(double x0, double y0, double x1, double y1) {
    return Polygon({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
}

inline NPolygonPtr Hexagon(double cx, double cy, double r) {
    std::vector<NPoint> points;
    for (int i = 0; i < 6; ++i) points.push_back({cx + r * std::cos(i * Pi / 3), cy + r * std::sin(i * Pi / 3)});
    return Polygon(points);
}

}  // namespace nesting::testing_support
