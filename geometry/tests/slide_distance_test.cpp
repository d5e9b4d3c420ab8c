#include "geometry/npolygon.h"
#include "geometry/convex_hull.h"
#include "outline_generators.h"

#include <gtest/gtest.h>

#include <random>

namespace nesting {
namespace {

using testing::Points;

Points Box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Points Moved(const Points& points, NPoint v) {
    Points out = points;
    for (NPoint& p : out) p += v;
    return out;
}

NPoint Along(NPoint direction, double distance) { return {direction.x * distance, direction.y * distance}; }

// After the slide the outlines touch (within 2e-4) and do not overlap (mode 0), or the moved outline
// touches the outer one from inside and stays inside it (mode 1).
void ExpectContact(const Points& fixed, const Points& moved, int mode, const std::string& what) {
    EXPECT_LT(testing::OutlineDistance(fixed, moved), 2e-4) << what;
    const ClipperLib::Paths f{testing::ToPath(fixed)}, m{testing::ToPath(moved)};
    const double perimeter = NPolygon::Perimeter(moved);
    if (mode == 0) EXPECT_LT(testing::ClipperArea(ClipperLib::ctIntersection, f, m), 2e-4 * perimeter) << what;
    else EXPECT_LT(testing::ClipperArea(ClipperLib::ctDifference, m, f), 2e-4 * perimeter) << what;
}

struct SlideCase {
    const char* name;
    Points fixed, moving;
    NPoint direction;
    int mode;
    double expected;  // the distance to contact; 0 when nothing is hit
};

TEST(SlideDistance, Table) {
    const Points square = Box(0, 0, 10, 10);
    const Points u{{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {0, 10}};  // opens upwards
    const SlideCase cases[] = {
        // Overlaps does not see a penetration below the tolerance, so the bisection settles within
        // about 1e-4 of the contact rather than 1e-4 short of it: the contact is checked as a property.
        {"square against square", Box(30, 0, 40, 10), square, {1, 0}, 0, 20},
        {"towards -x", Box(-25, 2, -15, 8), square, {-1, 0}, 0, -15},
        {"towards +y", Box(3, 12, 5, 30), square, {0, 1}, 0, 2},
        {"towards -y", Box(-5, -40, 15, -7), square, {0, -1}, 0, -7},
        {"outside the swept box", Box(30, 20, 40, 30), square, {1, 0}, 0, 0},
        // A small part that a jump of the mover's width would pass over whole.
        {"small obstacle", Box(14, 4, 16, 6), square, {1, 0}, 0, 4},
        // A post that enters the opening of a U pushed upwards stops at the U's bottom.
        {"U over a post", Box(4, 14, 6, 16), u, {0, 1}, 0, 12},
        {"inside a sheet towards +x", Box(0, 0, 100, 50), Box(10, 10, 20, 20), {1, 0}, 1, 80},
        {"inside a sheet towards -y", Box(0, 0, 100, 50), Box(10, 10, 20, 20), {0, -1}, 1, -10},
        // One jump of the mover's height carries it past the slanted edge, wholly outside and with
        // no crossing.
        {"inside an outline with a slanted edge", {{-20, -35}, {40, 25}, {40, 40}, {-20, 40}},
         {{0, 0}, {1, 0}, {11, 10}, {10, 10}}, {0, -1}, 1, -14},
    };
    for (const SlideCase& c : cases) {
        NPolygon fixed({}, c.fixed), moving({}, c.moving);
        const double d = NPolygon::SlideDistance(fixed, moving, c.direction, c.mode);
        if (c.expected == 0) {
            EXPECT_EQ(d, 0.0) << c.name;
            continue;
        }
        EXPECT_NEAR(d, c.expected, 2e-4) << c.name;
        ExpectContact(c.fixed, Moved(c.moving, Along(c.direction, std::fabs(d))), c.mode, c.name);
    }
}

TEST(SlideDistance, NoDirectionMovesNothing) {
    NPolygon a({}, Box(0, 0, 1, 1)), b({}, Box(2, 0, 3, 1));
    EXPECT_EQ(NPolygon::SlideDistance(a, b, {0.5, 0.5}, 0), 0.0);
    NPolygon empty;
    EXPECT_EQ(NPolygon::SlideDistance(a, empty, {1, 0}, 0), 0.0);
    EXPECT_EQ(NPolygon::SlideDistance(empty, b, {1, 0}, 1), 0.0);
}

// Random outlines, star-shaped around a common height so that their cores must meet.
TEST(SlideDistance, PartAgainstPartProperty) {
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> offset(-3, 3), angle(0, 6.283);
    std::uniform_int_distribution<int> vertices(5, 24);
    const NPoint directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int trial = 0; trial < 120; ++trial) {
        const NPoint d = directions[trial % 4];
        const Points fixed = testing::StarOutline(rng, {0, 0}, vertices(rng), 4, 6);
        const NPoint start{-d.x * 20 + (d.x == 0 ? offset(rng) : 0), -d.y * 20 + (d.y == 0 ? offset(rng) : 0)};
        const Points moving = testing::StarOutline(rng, start, vertices(rng), 3, 5);
        NPolygon f({}, fixed), m({}, moving);
        const double distance = NPolygon::SlideDistance(f, m, d, 0);
        ASSERT_NE(distance, 0.0) << trial;
        ExpectContact(fixed, Moved(moving, Along(d, std::fabs(distance))), 0, "trial " + std::to_string(trial));
    }
}

TEST(SlideDistance, PartInsideSheetProperty) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> vertices(5, 16);
    const NPoint directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int trial = 0; trial < 80; ++trial) {
        const NPoint d = directions[trial % 4];
        Points outer = testing::StarOutline(rng, {0, 0}, 40, 45, 50);
        Points hull;
        ConvexHull(outer, hull);  // a convex outer outline
        const Points moving = testing::StarOutline(rng, {0, 0}, vertices(rng), 3, 6);
        NPolygon f({}, hull), m({}, moving);
        const double distance = NPolygon::SlideDistance(f, m, d, 1);
        ASSERT_NE(distance, 0.0) << trial;
        ExpectContact(hull, Moved(moving, Along(d, std::fabs(distance))), 1, "trial " + std::to_string(trial));
    }
}

}  // namespace
}  // namespace nesting
