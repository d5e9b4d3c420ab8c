/*
 * Checks the shape queries of NPolygon, along with MinAreaRectAngle and SnapRightAngle, on small
 * outlines whose answers can be worked out by hand. An outline is a list of points whose last
 * point joins back to the first, so the closing edge counts in lengths and edge searches. Several
 * queries hand results back through reference arguments and tell by their return value whether
 * there was an answer. The tests share no state, and the tables name their cases so that a failure
 * points to the outline.
 */
#include "geometry/npolygon.h"
#include "geometry/principal_angle.h"
#include "outline_generators.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing::Points;

TEST(ShapeAnalysis, WindingOfSquare) {
    const Points square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_TRUE(NPolygon({}, square).IsCounterClockwise());
    EXPECT_FALSE(NPolygon({}, testing::Reversed(square)).IsCounterClockwise());
}

// The rhombus row has two diagonals of length 4, but their midpoints are (2, 0) and (2, -1), so
// equal diagonals alone do not make a rectangle. The five-point row is refused for its extra point
// on a side. In the noisy row the squared diagonals differ by about 2 * 1500 * 0.000001 = 0.003,
// which is well over 1e-4.
TEST(ShapeAnalysis, RectangleTests) {
    struct Case {
        const char* name;
        Points points;
        bool rectangle;
    } cases[] = {
        {"axis-parallel", {{0, 0}, {3, 0}, {3, 2}, {0, 2}}, true},
        {"rotated", testing::Rotated({{0, 0}, {3, 0}, {3, 2}, {0, 2}}, 0.4, {1, 1}), true},
        {"rhombus", {{0, 0}, {2, 1}, {4, 0}, {2, -3}}, false},
        {"five-point rectangle", {{0, 0}, {1.5, 0}, {3, 0}, {3, 2}, {0, 2}}, false},
        {"kite", {{0, 0}, {1, 1}, {0, 2}, {-1, 1.5}}, false},
        // The squared diagonals are compared within 1e-4 mm²: a sheet with 1e-6 noise is refused.
        {"noisy large sheet", {{0, 0}, {3000, 0}, {3000, 1500.000001}, {0, 1500}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(NPolygon({}, c.points).IsRectangle(), c.rectangle) << c.name;
    double longSide = 0, shortSide = 0;
    // The long side runs along y here, so the two results are ordered by length and not by axis.
    ASSERT_TRUE(NPolygon({}, {{0, 0}, {0, 5}, {-2, 5}, {-2, 0}}).RectangleSides(longSide, shortSide));
    EXPECT_DOUBLE_EQ(longSide, 5);
    EXPECT_DOUBLE_EQ(shortSide, 2);
    EXPECT_FALSE(NPolygon({}, {{0, 0}, {1, 0}, {1, 1}}).RectangleSides(longSide, shortSide));
}

TEST(ShapeAnalysis, LongestEdge) {
    NPolygon p({}, {{0, 0}, {5, 0}, {5, 1}, {0, 1}});
    // Both start at 9, an index the outline does not have, so the checks below show that the call
    // wrote them.
    std::size_t from = 9, to = 9;
    const NSegmentPtr edge = p.LongestEdge(from, to);
    ASSERT_TRUE(edge);
    // Edges 0-1 and 2-3 both have length 5, and the earlier one wins.
    EXPECT_EQ(to, 1u);
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(edge->end, (NPoint{5, 0}));
    NPolygon closing({}, {{5, 0}, {5, 1}, {0, 1}, {0, 0}});  // the closing edge is the first longest
    closing.LongestEdge(from, to);
    // Edge 1-2 is just as long, but the search begins with the edge from the last point to point
    // 0, so that one is kept.
    EXPECT_EQ(to, 0u);
    EXPECT_EQ(from, 3u);
    NPolygon point({}, {{1, 1}, {1, 1}});
    to = 1;
    ASSERT_TRUE(point.LongestEdge(from, to));
    EXPECT_EQ(to, 1u);  // no edge longer than 0: left as it was
    NPolygon empty;
    EXPECT_FALSE(empty.LongestEdge(from, to));

    // Both longest edges run from (0, 0) to (5, 0) and differ only in their place in the point
    // list, so it is the position that is compared. An outline without edges never counts as
    // different.
    EXPECT_TRUE(p.LongestEdgeDiffers(closing));
    EXPECT_FALSE(p.LongestEdgeDiffers(p));
    EXPECT_FALSE(p.LongestEdgeDiffers(empty));
}

TEST(ShapeAnalysis, RightTriangleLike) {
    EXPECT_TRUE(NPolygon({}, {{0, 0}, {4, 0}, {0, 3}}).IsRightTriangleLike());
    // The angle at (0, 0) is exactly 90 degrees, yet legs of 10 and 1 are too unequal to pass.
    EXPECT_FALSE(NPolygon({}, {{0, 0}, {10, 0}, {0, 1}}).IsRightTriangleLike());
    EXPECT_FALSE(NPolygon({}, {{0, 0}, {4, 0}, {2, 3}}).IsRightTriangleLike());
    // Too few points to name three edges.
    EXPECT_FALSE(NPolygon({}, {{0, 0}, {4, 0}}).IsRightTriangleLike());
    EXPECT_FALSE(NPolygon({}, {{0, 0}}).IsRightTriangleLike());
    EXPECT_FALSE(NPolygon().IsRightTriangleLike());
}

// The first edge points at angleDegrees after the turn, which is what the expected angles below
// are counted from.
Points Rectangle(double angleDegrees, double w, double h) {
    return testing::Rotated({{0, 0}, {w, 0}, {w, h}, {0, h}}, angleDegrees * DegToRad, {0, 0});
}

// The result is the turn that brings the first edge onto +x: 360 - 30 = 330. At 89.5 degrees the
// edge is first taken as 90, hence 270 and not 270.5.
TEST(ShapeAnalysis, PrincipalAngleOfRectangles) {
    struct Case {
        const char* name;
        Points points;
        double expected;
    } cases[] = {
        {"axis-parallel", Rectangle(0, 4, 2), 0},
        {"first edge at 30 degrees", Rectangle(30, 4, 2), 330},
        {"first edge at 89.5 degrees", Rectangle(89.5, 4, 2), 270},
        {"first edge along -x", Rectangle(180, 4, 2), 180},
    };
    for (const Case& c : cases) EXPECT_NEAR(NPolygon({}, c.points).PrincipalAngle(), c.expected, 1e-9) << c.name;
    EXPECT_EQ(NPolygon().PrincipalAngle(), 0.0);
}

// A chamfered 20 x 5 rectangle with extra points along its sides (24 points, so the calipers run),
// turned by 17 degrees: turning back by the result makes its sides axis-parallel.
TEST(ShapeAnalysis, PrincipalAngleByCalipers) {
    const Points corners{{1, 0}, {19, 0}, {20, 1}, {20, 4}, {19, 5}, {1, 5}, {0, 4}, {0, 1}};
    Points outline;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const NPoint& a = corners[i];
        const NPoint& b = corners[(i + 1) % corners.size()];
        for (int k = 0; k < 3; ++k) outline.push_back({a.x + (b.x - a.x) * k / 3, a.y + (b.y - a.y) * k / 3});
    }
    ASSERT_GE(outline.size(), 20u);
    const double angle = NPolygon({}, testing::Rotated(outline, 17 * DegToRad, {0, 0})).PrincipalAngle();
    // Any multiple of 90 is a right answer, and rounding can leave the remainder just above 0 or
    // just below 90, so both ends are accepted.
    const double residual = std::fmod(angle + 17 + 360, 90.0);
    EXPECT_TRUE(residual < 1e-6 || residual > 90 - 1e-6) << angle;
    EXPECT_EQ(MinAreaRectAngle({}), 0.0);
    EXPECT_EQ(MinAreaRectAngle({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), 0.0);  // collinear: no direction
}

// Angles within about a degree of a multiple of 90 move onto it and keep their sign, while a full
// turn becomes 0 rather than 2 * Pi. The 0.3 radians are about 17 degrees and stay as they are.
TEST(ShapeAnalysis, SnapRightAngle) {
    EXPECT_EQ(SnapRightAngle(0.5 * DegToRad), 0.0);
    EXPECT_DOUBLE_EQ(SnapRightAngle(-(Pi / 2 + 0.5 * DegToRad)), -Pi / 2);
    EXPECT_DOUBLE_EQ(SnapRightAngle(Pi - 0.9 * DegToRad), Pi);
    EXPECT_DOUBLE_EQ(SnapRightAngle(3 * Pi / 2 + 0.2 * DegToRad), 3 * Pi / 2);
    EXPECT_EQ(SnapRightAngle(2 * Pi - 0.2 * DegToRad), 0.0);
    EXPECT_DOUBLE_EQ(SnapRightAngle(0.3), 0.3);
}

TEST(ShapeAnalysis, NormalLine) {
    NPolygon square({}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    NPoint a, b;
    ASSERT_TRUE(square.NormalLine({1, 0}, a, b));
    EXPECT_NEAR(a.x, 1, 1e-6);
    EXPECT_NEAR(b.x, 1, 1e-6);
    EXPECT_GT(std::fabs(a.y - b.y), 1e9);
    ASSERT_TRUE(square.NormalLine({2, 2}, a, b));
    EXPECT_NEAR(a.x - a.y, 0, 1e-3);  // the diagonal through the corner
    EXPECT_NEAR(b.x - b.y, 0, 1e-3);
    EXPECT_FALSE(square.NormalLine({1, 1}, a, b));
    EXPECT_FALSE(NPolygon().NormalLine({0, 0}, a, b));
    // The doubled corner makes an edge of length 0, which has no direction; dividing by its length
    // would give coordinates that are not numbers.
    NPolygon repeated({}, {{0, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}});
    ASSERT_TRUE(repeated.NormalLine({2, 2}, a, b));
    EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(b.y));
}

TEST(ShapeAnalysis, BoxAreaAndPerimeter) {
    NPolygon r({}, {{0, 0}, {3, 0}, {3, 4}, {0, 4}});
    EXPECT_DOUBLE_EQ(r.BoxArea(), 12);
    EXPECT_DOUBLE_EQ(NPolygon::Perimeter(r.points), 14);
    EXPECT_DOUBLE_EQ(NPolygon::Perimeter({}), 0);
}

}  // namespace
}  // namespace nesting
