#include "geometry/edge_bands.h"
#include "geometry/npolygon.h"
#include "geometry/point_in_polygon.h"
#include "outline_generators.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing::Points;

const Points kUnitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// (2, 5) lies inside; the vertex (5, 5) only touches the ray from below.
const Points kTouchingVertex{{0, 0}, {4, 0}, {5, 5}, {6, 0}, {10, 0}, {10, 10}, {0, 10}};
// (2, 5) lies inside; a stretch of the outline runs along the ray and leaves it upwards.
const Points kRunAlongRay{{0, 0}, {10, 0}, {10, 5}, {12, 5}, {12, 10}, {0, 10}};
// The same run, but leaving the ray line on the side it came from: no crossing there.
const Points kRunAndBack{{0, 0}, {10, 0}, {10, 5}, {12, 5}, {12, 0}, {14, 0}, {14, 10}, {0, 10}};

struct PointCase {
    const char* name;
    Points outline;
    NPoint p;
    bool inside;
};

const PointCase kPointCases[] = {
    {"square centre", kUnitSquare, {0.5, 0.5}, true},
    {"outside the square", kUnitSquare, {1.5, 0.5}, false},
    {"vertex touching the ray", kTouchingVertex, {2, 5}, true},
    {"run along the ray", kRunAlongRay, {2, 5}, true},
    {"run along the ray and back", kRunAndBack, {2, 5}, true},
    {"beside the run and back", kRunAndBack, {2, 2}, true},
    {"above the notch", kTouchingVertex, {5, 7}, true},
    {"in the notch", kTouchingVertex, {5, 2}, false},
    {"diamond at its vertices' height", {{10, 5}, {5, 10}, {0, 5}, {5, 0}}, {5, 5}, true},
    {"closed diamond ring", {{10, 5}, {5, 10}, {0, 5}, {5, 0}, {10, 5}}, {5, 5}, true},
    {"right of the diamond", {{10, 5}, {5, 10}, {0, 5}, {5, 0}}, {11, 5}, false},
    // The vertex (0, -0.00008) counts as on the ray's line; the shallow edge after it crosses the
    // ray 0.0016 further on, which must not count a second time.
    {"vertex just below the ray, shallow edge after it", {{-5, -1}, {0, -0.00008}, {20, 1}, {20, 10}, {-5, 10}},
     {-1, 0}, true},
};

// Every case listed from every start vertex and in both directions gives the same answer.
TEST(IsPointInPolygon, TableFromEveryStartVertex) {
    for (const PointCase& c : kPointCases) {
        for (const Points& base : {c.outline, testing::Reversed(c.outline)}) {
            for (std::size_t s = 0; s < base.size(); ++s) {
                const Points listed = testing::StartingAt(base, s);
                EXPECT_EQ(IsPointInPolygon(listed, c.p, false), c.inside) << c.name << " from vertex " << s;
            }
        }
    }
}

// The run-along-the-ray outline listed from (12, 5): the run wraps past the start.
TEST(IsPointInPolygon, RunAlongRayThroughTheStartVertex) {
    EXPECT_TRUE(IsPointInPolygon({{12, 5}, {12, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 5}}, {2, 5}, false));
}

TEST(IsPointInPolygon, BoundaryAndEmpty) {
    EXPECT_TRUE(IsPointInPolygon(kUnitSquare, {1, 0.5}, true));
    EXPECT_FALSE(IsPointInPolygon(kUnitSquare, {1, 0.5}, false));
    EXPECT_FALSE(IsPointInPolygon({}, {0, 0}, true));
    EXPECT_TRUE(IsPointOnBoundary(kUnitSquare, {0, 0.3}));
    EXPECT_FALSE(IsPointOnBoundary({}, {0, 0}));
    NPolygon square({}, kUnitSquare);
    EXPECT_TRUE(square.IsPointOnBoundary({0.5, 1.00005}));
    EXPECT_FALSE(square.IsPointOnBoundary({0.5, 1.001}));
    EXPECT_TRUE(square.ContainsPoint({0.5, 0.5}, false));
    EXPECT_FALSE(square.ContainsPoint({3, 0.5}, true));
}

// The banded tests look at fewer edges; they must answer as the walk over every edge does, also
// at the heights of vertices, where runs along the ray and touching vertices are decided.
void ExpectBandsAgree(const Points& outline, const std::vector<NPoint>& queries, const char* name) {
    const EdgeBands bands(outline);
    for (const NPoint& q : queries) {
        EXPECT_EQ(IsPointOnBoundary(outline, bands, q), IsPointOnBoundary(outline, q)) << name << " at " << q.x << ", " << q.y;
        for (bool boundaryResult : {false, true})
            EXPECT_EQ(IsPointInPolygon(outline, bands, q, boundaryResult), IsPointInPolygon(outline, q, boundaryResult))
                << name << " at " << q.x << ", " << q.y;
    }
}

std::vector<NPoint> QueriesFor(const Points& outline, std::mt19937& rng) {
    NRect box;
    for (const NPoint& p : outline) box.Add(p);
    std::uniform_real_distribution<double> x(box.minX - 1, box.maxX + 1), y(box.minY - 1, box.maxY + 1);
    std::vector<NPoint> queries;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const NPoint& a = outline[i];
        const NPoint& b = outline[(i + 1) % outline.size()];
        queries.push_back(a);
        queries.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
        for (double dy : {0.0, 5e-5, -5e-5, 2e-4})
            for (double xs : {box.minX - 0.5, x(rng), x(rng)}) queries.push_back({xs, a.y + dy});
    }
    for (int i = 0; i < 200; ++i) queries.push_back({x(rng), y(rng)});
    return queries;
}

TEST(IsPointInPolygon, BandedTestsAgreeWithTheFullWalk) {
    std::mt19937 rng(7);
    for (const PointCase& c : kPointCases) {
        for (const Points& base : {c.outline, testing::Reversed(c.outline)}) {
            for (std::size_t s = 0; s < base.size(); ++s) {
                const Points listed = testing::StartingAt(base, s);
                std::vector<NPoint> queries = QueriesFor(listed, rng);
                queries.push_back(c.p);
                ExpectBandsAgree(listed, queries, c.name);
            }
        }
    }
    for (int round = 0; round < 20; ++round) {
        const Points star = testing::StarOutline(rng, {3, -2}, 5 + round * 3, 2.0, 9.0);
        ExpectBandsAgree(star, QueriesFor(star, rng), "star");
        const Points histogram = testing::HistogramOutline(rng, 4 + round, 6);
        for (std::size_t s : {std::size_t{0}, histogram.size() / 2})
            ExpectBandsAgree(testing::StartingAt(histogram, s), QueriesFor(histogram, rng), "histogram");
    }
    ExpectBandsAgree({}, {{0, 0}}, "empty");
}

TEST(IntersectSegment, SortedCrossings) {
    NPolygon square({}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    std::vector<IntersectionPoint> out;
    EXPECT_FALSE(square.IntersectSegment({{20, 0}, {30, 5}}, out));
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(square.IntersectSegment({{5, 5}, {5, 20}}, out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].point, (NPoint{5, 10}));
    EXPECT_EQ(out[0].thisIndex, 2u);  // the edge from point 2 to point 3
    out.clear();
    ASSERT_TRUE(square.IntersectSegment({{-5, 5}, {15, 5}}, out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].point, (NPoint{0, 5}));
    EXPECT_EQ(out[0].thisIndex, 3u);  // the closing edge starts at the last point
    EXPECT_EQ(out[1].point, (NPoint{10, 5}));
    out.clear();
    // Through a vertex: found on both its edges.
    ASSERT_TRUE(square.IntersectSegment({{-5, -5}, {5, 5}}, out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].point, out[1].point);
    EXPECT_LT(out[0].thisIndex, out[1].thisIndex);
}

TEST(IntersectPolygon, CrossingsAlongThisOutline) {
    NPolygon a({}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}), b({}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    std::vector<IntersectionPoint> out;
    ASSERT_TRUE(a.IntersectPolygon(b, out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].point, (NPoint{2, 1}));
    EXPECT_EQ(out[0].thisIndex, 2u);
    EXPECT_EQ(out[0].otherIndex, 1u);
    EXPECT_EQ(out[1].point, (NPoint{1, 2}));
    EXPECT_EQ(out[1].thisIndex, 3u);
    NPolygon far({}, {{10, 10}, {11, 10}, {11, 11}});
    out.clear();
    EXPECT_FALSE(a.IntersectPolygon(far, out));
    NPolygon empty;
    EXPECT_FALSE(a.IntersectPolygon(empty, out));
    // A crossing at a vertex of this outline names the next edge.
    NPolygon c({}, {{2, 1}, {4, 1}, {4, 3}});
    out.clear();
    ASSERT_TRUE(a.IntersectPolygon(c, out));
    EXPECT_EQ(out[0].point, (NPoint{2, 1}));
    EXPECT_EQ(out[0].thisIndex, 2u);
}

// A hook around a square: its short top edge comes within 0.15 of the line of the square's right
// side, close enough for the tolerant orientation test, but the two edges do not meet.
const Points kSquareBelowOrigin{{-50, -50}, {0, -50}, {0, 0}, {-50, 0}};
const Points kHookAroundIt{{0, 0.15}, {5e-4, 0.15}, {5e-4, 10}, {-60, 10}, {-60, -60}, {-55, -60}, {-55, 5}, {0, 5}};

TEST(IntersectPolygon, EdgesThatOnlyComeCloseDoNotCross) {
    NPolygon square({}, kSquareBelowOrigin), hook({}, kHookAroundIt);
    std::vector<IntersectionPoint> out;
    EXPECT_FALSE(square.IntersectPolygon(hook, out));
    EXPECT_FALSE(hook.IntersectPolygon(square, out));
    EXPECT_TRUE(out.empty());
}

TEST(SelfIntersections, BowtieAndSimple) {
    NPolygon bowtie({}, {{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    std::vector<IntersectionPoint> out;
    ASSERT_TRUE(bowtie.SelfIntersections(out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].point, (NPoint{1, 1}));
    NPolygon square({}, kUnitSquare);
    out.clear();
    square.SelfIntersections(out);
    EXPECT_EQ(out.size(), 1u);  // only the contact of the closing edge with the last edge
    NPolygon empty;
    EXPECT_FALSE(empty.SelfIntersections(out));
}

double LoopArea(const NPolygonPtr& p) { return std::fabs(testing::PathsArea({testing::ToPath(p->points)})); }

TEST(SplitSelfIntersecting, Table) {
    struct Case {
        const char* name;
        Points outline;
        std::vector<double> areas;
    } cases[] = {
        {"bowtie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {1, 1}},
        {"figure eight", {{0, 0}, {4, 4}, {4, 0}, {0, 4}}, {4, 4}},
        {"simple outline", kUnitSquare, {}},
        // Two squares touching at a corner, the corner listed twice: both squares come out whole.
        {"squares touching at a corner", {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}, {1, 1}},
    };
    for (const Case& c : cases) {
        NPolygon p({}, c.outline);
        std::vector<NPolygonPtr> loops;
        p.SplitSelfIntersecting(loops);
        ASSERT_EQ(loops.size(), c.areas.size()) << c.name;
        for (std::size_t i = 0; i < loops.size(); ++i) EXPECT_NEAR(LoopArea(loops[i]), c.areas[i], 1e-9) << c.name;
    }
}

TEST(NearestIntersection, SkipsThePointItself) {
    NPolygon square({}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    NPoint out{-1, -1};
    double best = 1e9;
    EXPECT_TRUE(square.NearestIntersection({{0, 5}, {20, 5}}, {0, 5}, out, best));
    EXPECT_EQ(out, (NPoint{10, 5}));
    EXPECT_DOUBLE_EQ(best, 10);
    EXPECT_FALSE(square.NearestIntersection({{0, 5}, {20, 5}}, {0, 5}, out, best));  // not nearer
}

TEST(BoundaryHelpers, OnOutlineEdgeAndMidpoint) {
    NPolygon square({}, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    NPolygon side({}, {{0, 0}, {2, 0}, {4, 0}});
    NPolygon inner({}, {{1, 1}, {2, 1}, {2, 2}});
    EXPECT_TRUE(square.HasOnBoundary(side));
    EXPECT_FALSE(square.HasOnBoundary(inner));
    std::size_t edge = 99;
    ASSERT_TRUE(square.FindEdgeOf({4, 2}, edge));
    EXPECT_EQ(edge, 2u);
    ASSERT_TRUE(square.FindEdgeOf({0, 2}, edge));
    EXPECT_EQ(edge, 0u);
    EXPECT_FALSE(square.FindEdgeOf({2, 2}, edge));
    EXPECT_EQ(square.MidpointToVertex({{4, 2}, 2, 0}), (NPoint{4, 3}));
}

struct OverlapCase {
    const char* name;
    Points a, b;
    bool overlaps;   // a.Overlaps(b, false)
    bool contains;   // a.ContainsPolygon(b)
};

TEST(Overlaps, Table) {
    const Points big{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const OverlapCase cases[] = {
        {"shared edge", kUnitSquare, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, false, false},
        {"half offset", kUnitSquare, {{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}}, true, false},
        {"small inside large, no crossings", big, {{2, 2}, {3, 2}, {3, 3}, {2, 3}}, false, true},
        {"identical", kUnitSquare, kUnitSquare, true, false},
        {"identical, listed from another vertex", kUnitSquare, testing::StartingAt(kUnitSquare, 2), true, false},
        {"touching at a corner", kUnitSquare, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}, false, false},
        {"inside, sharing a corner", big, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false, true},
        {"apart", kUnitSquare, {{5, 5}, {6, 5}, {6, 6}}, false, false},
        {"poking out", big, {{8, 4}, {12, 4}, {12, 6}, {8, 6}}, true, false},
    };
    for (const OverlapCase& c : cases) {
        NPolygon a({}, c.a), b({}, c.b);
        EXPECT_EQ(a.Overlaps(b, false), c.overlaps) << c.name;
        EXPECT_EQ(a.ContainsPolygon(b), c.contains) << c.name;
    }
}

}  // namespace
}  // namespace nesting
