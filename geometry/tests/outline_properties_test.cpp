// Winding and point-in-polygon over generated outlines, listed from every start vertex.
#include "geometry/npolygon.h"
#include "geometry/point_in_polygon.h"
#include "outline_generators.h"

#include <gtest/gtest.h>

#include <random>

namespace nesting {
namespace {

using testing::Points;

// Generated outlines, counter-clockwise by construction.
std::vector<Points> GeneratedOutlines(std::mt19937& rng) {
    std::vector<Points> outlines;
    std::uniform_real_distribution<double> angle(0, 6.283);
    std::uniform_int_distribution<int> vertices(3, 30);
    for (int i = 0; i < 60; ++i) {
        const Points star = testing::StarOutline(rng, {0, 0}, vertices(rng), 1 + i % 5, 10);
        outlines.push_back(testing::Rotated(star, angle(rng), {3, -2}));
    }
    for (int i = 0; i < 30; ++i) outlines.push_back(testing::HistogramOutline(rng, 3 + i % 9, 6));
    // Repeated vertices: every fifth outline lists two of its vertices twice.
    for (std::size_t i = 0; i < outlines.size(); i += 5) {
        Points& p = outlines[i];
        p.insert(p.begin() + static_cast<std::ptrdiff_t>(p.size() / 2), p[p.size() / 2]);
        p.insert(p.begin() + 1, p[1]);
    }
    // Non-convex fixtures whose winding a probe line misjudges.
    outlines.push_back({{-8, 22}, {-8, 8}, {-30, 8}, {-30, 0}, {0, 0}, {0, 30}, {-30, 30}, {-30, 22}});  // C
    outlines.push_back({{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {0, 10}});          // U
    outlines.push_back({{0, 0}, {10, 0}, {10, 10}, {2, 10}, {2, 4}, {6, 4}, {6, 6}, {4, 6}, {4, 8}, {8, 8}, {8, 2},
                        {0, 2}});  // spiral
    return outlines;
}

TEST(OutlineProperties, WindingDoesNotDependOnStartVertex) {
    std::mt19937 rng(1);
    for (const Points& ccw : GeneratedOutlines(rng)) {
        for (const bool reversed : {false, true}) {
            const Points base = reversed ? testing::Reversed(ccw) : ccw;
            for (std::size_t s = 0; s < base.size(); ++s) {
                NPolygon p({}, testing::StartingAt(base, s));
                ASSERT_EQ(p.IsCounterClockwise(), !reversed) << "start " << s << " of " << base.size();
            }
        }
    }
}

// The C-shape listed counter-clockwise from its inner corner.
TEST(OutlineProperties, WindingOfCShapeFromInnerCorner) {
    NPolygon c({}, {{-8, 22}, {-8, 8}, {-30, 8}, {-30, 0}, {0, 0}, {0, 30}, {-30, 30}, {-30, 22}});
    EXPECT_TRUE(c.IsCounterClockwise());
    NPolygon empty;
    EXPECT_FALSE(empty.IsCounterClockwise());
}

// Query points: random ones, and ones at the height of every vertex (the ray then runs through it).
Points QueryPoints(std::mt19937& rng, const Points& outline) {
    NPolygon p({}, outline);
    std::uniform_real_distribution<double> x(p.bounds.minX - 1, p.bounds.maxX + 1);
    std::uniform_real_distribution<double> y(p.bounds.minY - 1, p.bounds.maxY + 1);
    Points queries;
    for (int i = 0; i < 20; ++i) queries.push_back({x(rng), y(rng)});
    for (const NPoint& v : outline) {
        queries.push_back({x(rng), v.y});
        queries.push_back({v.x - 0.37, v.y});
        queries.push_back({v.x - 2.5, v.y});
        // Within the tolerance of the vertex's height: the vertex counts as on the ray's line.
        queries.push_back({v.x - 0.5, v.y + 5e-5});
        queries.push_back({v.x - 0.5, v.y - 9e-5});
    }
    return queries;
}

TEST(OutlineProperties, PointInPolygonMatchesCrossingParityFromEveryStartVertex) {
    std::mt19937 rng(2);
    for (const Points& outline : GeneratedOutlines(rng)) {
        for (const NPoint& q : QueryPoints(rng, outline)) {
            if (testing::BoundaryDistance(outline, q) < 1e-3) continue;  // the tolerance band decides there
            const bool expected = testing::CrossingParity(outline, q);
            for (const Points& base : {outline, testing::Reversed(outline)})
                for (std::size_t s = 0; s < base.size(); ++s)
                    ASSERT_EQ(IsPointInPolygon(testing::StartingAt(base, s), q, true), expected)
                        << "query (" << q.x << ", " << q.y << ") start " << s;
        }
    }
}

// Outlines with holes as further outlines of a list: a point is in the region when it lies inside
// an odd number of them.
TEST(OutlineProperties, RegionWithHolesFromEveryStartVertex) {
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> angle(0, 6.283);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<Points> region{testing::StarOutline(rng, {0, 0}, 20, 12, 16)};
        region.push_back(testing::Reversed(testing::StarOutline(rng, {-5, 0}, 8, 2, 3.5)));
        region.push_back(testing::Reversed(testing::StarOutline(rng, {5, 1}, 6, 1.5, 3)));
        for (Points& outline : region) outline = testing::Rotated(outline, angle(rng), {0, 0});
        std::vector<NPoint> queries = QueryPoints(rng, region[1]);
        const std::vector<NPoint> more = QueryPoints(rng, region[2]);
        queries.insert(queries.end(), more.begin(), more.end());
        for (const NPoint& q : queries) {
            bool near = false, expected = false;
            for (const Points& outline : region) {
                near = near || testing::BoundaryDistance(outline, q) < 1e-3;
                expected = expected != testing::CrossingParity(outline, q);
            }
            if (near) continue;
            for (std::size_t s = 0; s < 6; ++s) {
                bool inside = false;
                for (const Points& outline : region)
                    inside = inside != IsPointInPolygon(testing::StartingAt(outline, s % outline.size()), q, false);
                ASSERT_EQ(inside, expected) << trial;
            }
        }
    }
}

}  // namespace
}  // namespace nesting
