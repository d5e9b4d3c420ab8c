// Joining two parts along their longest edges, checked against an independent clipping library.
#include "geometry/join_polygon_pair.h"

#include "geometry/constants.h"
#include "geometry/tests/outline_generators.h"

#include <polyclipping/clipper.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace nesting {
namespace {

using Points = std::vector<NPoint>;

NPolygonPtr Make(const Points& points) { return std::make_shared<NPolygon>(NPoint{0, 0}, points); }

double SignedArea(const Points& points) {
    double sum = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        sum += points[j].x * points[i].y - points[i].x * points[j].y;
    return sum / 2;
}

double PointSegmentDistance(const NPoint& p, const NPoint& a, const NPoint& b) {
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double len2 = vx * vx + vy * vy;
    double t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy);
}

// Distance between two outlines that do not cross: attained between a vertex and an edge.
double OutlineDistance(const Points& a, const Points& b) {
    double best = std::numeric_limits<double>::max();
    for (int pass = 0; pass < 2; ++pass) {
        const Points& u = pass ? b : a;
        const Points& v = pass ? a : b;
        for (const NPoint& p : u)
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
                best = std::min(best, PointSegmentDistance(p, v[j], v[i]));
    }
    return best;
}

// Counter-clockwise turn by degrees about (0, 0), then a shift.
Points Placed(const Points& points, double degrees, double dx, double dy) {
    const double c = std::cos(degrees * Pi / 180), s = std::sin(degrees * Pi / 180);
    Points out;
    for (const NPoint& p : points) out.push_back({p.x * c - p.y * s + dx, p.x * s + p.y * c + dy});
    return out;
}

Points Mirrored(const Points& points) {
    Points out;
    for (auto it = points.rbegin(); it != points.rend(); ++it) out.push_back({-it->x, it->y});
    return out;
}

double LongestEdgeLength(const Points& points) {
    double best = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        best = std::max(best, std::hypot(points[i].x - points[j].x, points[i].y - points[j].y));
    return best;
}

// What a joint outline must be: a simple counter-clockwise outline holding both parts, which do not
// overlap and stand the gap apart; for longest edges of one length it is the two parts and the strip
// of the gap between them.
void ExpectSoundJoin(const Points& a, const Points& b, double gap) {
    double dx = 0, dy = 0, angle = 0;
    const NPolygonPtr joint = JoinPolygonPair(Make(a), Make(b), gap, dx, dy, angle);
    ASSERT_NE(joint, nullptr);
    EXPECT_GE(angle, -180.0);
    EXPECT_LT(angle, 180.0);
    const Points placedB = Placed(b, angle, dx, dy);
    const Points& j = joint->points;
    ASSERT_GE(j.size(), 3u);

    const double area = SignedArea(j);
    EXPECT_GT(area, 0) << "counter-clockwise";
    EXPECT_NEAR(testing::ClipperArea(ClipperLib::ctUnion, j, {}), area, 1e-3) << "simple: no crossing of itself";
    EXPECT_NEAR(testing::ClipperArea(ClipperLib::ctDifference, a, j), 0, 1e-3) << "holds the first part";
    EXPECT_NEAR(testing::ClipperArea(ClipperLib::ctDifference, placedB, j), 0, 1e-3) << "holds the second part";
    EXPECT_NEAR(testing::ClipperArea(ClipperLib::ctIntersection, a, placedB), 0, 1e-3) << "parts do not overlap";
    EXPECT_NEAR(OutlineDistance(a, placedB), gap, 1e-6) << "the gap between the parts";
    const double edge = LongestEdgeLength(a);
    if (std::fabs(edge - LongestEdgeLength(b)) < 1e-9) {
        EXPECT_NEAR(area, SignedArea(a) + SignedArea(b) + gap * edge, 1e-6) << "no more than parts and gap";
    }
    EXPECT_EQ(joint->origin.x, 0);
    EXPECT_EQ(joint->origin.y, 0);
    NRect box;
    for (const NPoint& p : j) box.Add(p);
    EXPECT_TRUE(box.minX == joint->bounds.minX && box.minY == joint->bounds.minY && box.maxX == joint->bounds.maxX &&
                box.maxY == joint->bounds.maxY);
}

// ---- Worked values ----------------------------------------------------------------------------------

const Points kCentredRectangle = {{-5, -1}, {5, -1}, {5, 1}, {-5, 1}};
const Points kCornerRectangle = {{0, 0}, {10, 0}, {10, 2}, {0, 2}};
const Points kRightTriangle = {{0, 0}, {4, 0}, {0, 3}};
const Points kSkewedTriangle = {{0, 0}, {7, 0}, {2, 3}};
const Points kTrapezoid = {{0, 0}, {10, 0}, {8, 2}, {3, 2}};

struct JoinValues {
    std::string name;
    Points a, b;
    double gap;
    double angle, dx, dy;
    Points joint;  // empty: only the point count is checked
    std::size_t count;
};

void PrintTo(const JoinValues& c, std::ostream* os) { *os << c.name; }

class JoinWorkedValues : public ::testing::TestWithParam<JoinValues> {};

TEST_P(JoinWorkedValues, TurnShiftAndOutline) {
    const JoinValues& c = GetParam();
    double dx = 0, dy = 0, angle = 0;
    const NPolygonPtr joint = JoinPolygonPair(Make(c.a), Make(c.b), c.gap, dx, dy, angle);
    ASSERT_NE(joint, nullptr);
    EXPECT_NEAR(angle, c.angle, 1e-9);
    EXPECT_NEAR(dx, c.dx, 1e-9);
    EXPECT_NEAR(dy, c.dy, 1e-9);
    ASSERT_EQ(joint->points.size(), c.count);
    for (std::size_t k = 0; k < c.joint.size(); ++k) {
        EXPECT_NEAR(joint->points[k].x, c.joint[k].x, 1e-9) << k;
        EXPECT_NEAR(joint->points[k].y, c.joint[k].y, 1e-9) << k;
    }
    ExpectSoundJoin(c.a, c.b, c.gap);
}

INSTANTIATE_TEST_SUITE_P(
    JoinPolygonPair, JoinWorkedValues,
    ::testing::Values(
        // Two copies: half a turn, and the common edge's end points are left out.
        JoinValues{"CentredRectangles", kCentredRectangle, kCentredRectangle, 0, -180, 0, -2,
                   {{5, 1}, {-5, 1}, {-5, -3}, {5, -3}}, 4},
        JoinValues{"CentredRectanglesGap3", kCentredRectangle, kCentredRectangle, 3, -180, 0, -5,
                   {{5, 1}, {-5, 1}, {-5, -6}, {5, -6}}, 4},
        // The origin at a corner: the shift is not reduced to one axis, B lies edge on edge under A.
        JoinValues{"CornerRectangles", kCornerRectangle, kCornerRectangle, 0, -180, 10, 0,
                   {{10, 2}, {0, 2}, {0, -2}, {10, -2}}, 4},
        JoinValues{"CornerRectanglesGap2", kCornerRectangle, kCornerRectangle, 2, -180, 10, -2,
                   {{10, 2}, {0, 2}, {0, -4}, {10, -4}}, 4},
        // Triangles keep all their points: two 4 x 3 right triangles make the 4 x 3 box.
        JoinValues{"RightTriangles", kRightTriangle, kRightTriangle, 0, -180, 4, 3,
                   {{0, 3}, {0, 0}, {4, 0}, {4, 0}, {4, 3}, {0, 3}}, 6},
        // B already runs against A: no turn (not half a turn onto A).
        JoinValues{"AntiparallelCopy", kCornerRectangle, {{0, 0}, {-10, 0}, {-10, -2}, {0, -2}}, 0, 0, 10, 0,
                   {{10, 2}, {0, 2}, {0, -2}, {10, -2}}, 4},
        // A quarter turn either way keeps its sign.
        JoinValues{"QuarterTurnLeft", kCornerRectangle, {{0, 0}, {0, 10}, {-2, 10}, {-2, 0}}, 0, 90, 10, 0,
                   {{10, 2}, {0, 2}, {0, -2}, {10, -2}}, 4},
        JoinValues{"QuarterTurnRight", kCornerRectangle, {{0, 0}, {0, -10}, {2, -10}, {2, 0}}, 0, -90, 10, 0,
                   {{10, 2}, {0, 2}, {0, -2}, {10, -2}}, 4},
        // A part and its mirror image: corners where the joint outline turns stay in it.
        JoinValues{"TrapezoidAndMirror", kTrapezoid, Mirrored(kTrapezoid), 0, -180, 0, 0,
                   {{10, 0}, {8, 2}, {3, 2}, {0, 0}, {3, -2}, {8, -2}}, 6}),
    [](const ::testing::TestParamInfo<JoinValues>& info) { return info.param.name; });

// ---- Generated pairs --------------------------------------------------------------------------------

struct Shape {
    std::string name;
    Points points;
};

const std::vector<Shape> kShapes = {
    {"rectangle", kCornerRectangle}, {"right triangle", kRightTriangle}, {"skewed triangle", kSkewedTriangle},
    {"obtuse triangle", {{0, 0}, {9, 0}, {11, 2}}}, {"trapezoid", kTrapezoid}, {"square", {{0, 0}, {5, 0}, {5, 5}, {0, 5}}}};

// Each shape in frames with the origin at one of its corners (turned about it) or away from it, paired
// with itself turned otherwise, and with its mirror image.
TEST(JoinPolygonPair, GeneratedPairsHoldBothPartsApartByTheGap) {
    const std::vector<double> turns = {0, 30, 90, 135, 180, 210, 270, 333};
    const std::vector<NPoint> offsets = {{0, 0}, {120, -45}};
    for (const Shape& shape : kShapes)
        for (double turnA : turns)
            for (double turnB : turns)
                for (const NPoint& offset : offsets)
                    for (double gap : {0.0, 2.5})
                        for (bool mirror : {false, true}) {
                            SCOPED_TRACE(shape.name + " turned " + std::to_string(turnA) + " / " +
                                         std::to_string(turnB) + (mirror ? " mirrored" : "") + " offset " +
                                         std::to_string(offset.x) + " gap " + std::to_string(gap));
                            const Points a = Placed(shape.points, turnA, offset.x, offset.y);
                            const Points b = Placed(mirror ? Mirrored(shape.points) : shape.points, turnB, 0, 0);
                            ExpectSoundJoin(a, b, gap);
                            if (HasFatalFailure() || HasNonfatalFailure()) return;
                        }
}

TEST(JoinPolygonPair, ShorterSecondEdgeLiesAlongTheFirst) {
    const Points a = {{0, 0}, {10, 0}, {10, 3}, {0, 3}};
    const Points b = {{0, 0}, {6, 0}, {6, 2}, {0, 2}};
    ExpectSoundJoin(a, b, 1.5);
}

TEST(JoinPolygonPair, NoOutlineGivesNothingAndLeavesTheOutputs) {
    double dx = 7, dy = 8, angle = 9;
    const NPolygonPtr square = Make({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(JoinPolygonPair(square, Make({}), 0, dx, dy, angle), nullptr);
    EXPECT_EQ(JoinPolygonPair(Make({}), square, 0, dx, dy, angle), nullptr);
    EXPECT_EQ(JoinPolygonPair(nullptr, square, 0, dx, dy, angle), nullptr);
    EXPECT_EQ(JoinPolygonPair(square, Make({{2, 2}, {2, 2}, {2, 2}}), 0, dx, dy, angle), nullptr)
        << "no edge to lay against";
    EXPECT_EQ(dx, 7);
    EXPECT_EQ(dy, 8);
    EXPECT_EQ(angle, 9);
}

}  // namespace
}  // namespace nesting
