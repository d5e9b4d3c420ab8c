/*
 * Checks the free geometry functions and small types beneath the polygon code: segment and line
 * tests, distances, angles, rectangles, convex hulls, and the chaining of loose segments or pieces
 * into closed outlines. Many expectations sit just inside or just outside a tolerance of about
 * 0.0001, so they fix the limits as well as the results. Where hand-picked values are not enough,
 * seeded random loops check a property instead, such as a hull containing its input points. The
 * chaining tests build shared segments with a helper and then verify that each contour closes on
 * itself.
 */
#include "geometry/chaining.h"
#include "geometry/convex_hull.h"
#include "geometry/npolygon.h"
#include "geometry/primitives.h"
#include "outline_generators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace nesting {
namespace {

using testing::Points;

// One segment runs from p1 to p2, the other from q1 to q2.
struct IntersectCase {
    const char* name;
    NPoint p1, p2, q1, q2;
    bool expected;
};

TEST(SegmentsIntersect, Table) {
    // Segments on one common line count as intersecting even with a gap between them, as x from 0
    // to 1 and from 5 to 6 shows, so a true result does not prove a shared point. In the last case
    // the second segment straddles the line of the first, but both ends of the first lie on the
    // same side of the second.
    const IntersectCase cases[] = {
        {"collinear disjoint", {0, 0}, {1, 0}, {5, 0}, {6, 0}, true},
        {"crossing diagonals", {0, 0}, {1, 1}, {0, 1}, {1, 0}, true},
        {"parallel apart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false},
        {"touching at an end", {0, 0}, {1, 0}, {1, 0}, {1, 5}, true},
        {"end within tolerance of the other", {0, 0}, {1, 0}, {0.5, 0.00005}, {0.5, 3}, true},
        {"end just off the other", {0, 0}, {1, 0}, {0.5, 0.001}, {0.5, 3}, false},
        {"disjoint, lines cross", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false},
    };
    for (const IntersectCase& c : cases) EXPECT_EQ(SegmentsIntersect(c.p1, c.p2, c.q1, c.q2), c.expected) << c.name;
}

TEST(LineIntersection, CrossingAndParallel) {
    // Starts at a recognisable value to show that a failed call leaves the output untouched.
    NPoint out{7, 7};
    EXPECT_FALSE(LineIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}, out));
    EXPECT_EQ(out.x, 7);
    EXPECT_EQ(out.y, 7);
    ASSERT_TRUE(LineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, out));
    EXPECT_NEAR(out.x, 1, 1e-12);
    EXPECT_NEAR(out.y, 1, 1e-12);
    // Short edges at a small angle count as parallel: the test is on the raw cross product.
    EXPECT_FALSE(LineIntersection({0, 0}, {0.1, 0}, {0, 0}, {0.1, 0.0009}, out));
}

TEST(PointOnSegment, ToleranceAtTheEnds) {
    // The tolerance applies along the segment as well as across it: 0.00005 past the end is
    // accepted, 0.0002 is not.
    EXPECT_TRUE(IsPointOnSegment({0, 0}, {1, 0}, {1.00005, 0}));
    EXPECT_FALSE(IsPointOnSegment({0, 0}, {1, 0}, {1.0002, 0}));
    EXPECT_TRUE(IsPointOnSegment({0, 0}, {1, 0}, {0.5, 0.00005}));
    EXPECT_FALSE(IsPointOnSegment({0, 0}, {1, 0}, {0.5, 0.001}));
}

TEST(Cross, SnapsSmallDifferences) {
    EXPECT_GT(Cross({0, 0}, {1, 0}, {0, 1}), 0);
    EXPECT_LT(Cross({0, 0}, {1, 0}, {0, -1}), 0);
    // Unsnapped, this would be 1 * 0.00005 - 5 * 0.00009 = -0.0004. Both y differences are below
    // 0.0001 and are taken as zero first, which makes the result exactly 0.
    EXPECT_EQ(Cross({0, 0}, {1, 0.00009}, {5, 0.00005}), 0.0);
    EXPECT_TRUE(IsCollinear({0, 0}, {1, 1}, {2, 2}));
}

TEST(PointLineDistance, Values) {
    EXPECT_NEAR(PointLineDistance({0, 0}, {10, 0}, {3, 4}), 4, 1e-12);
    EXPECT_NEAR(PointLineDistance({0, 0}, {3, 4}, {4, -3}), 5, 1e-12);
    // Two equal points define no direction. Only a finite result is required here, not a
    // particular value.
    EXPECT_TRUE(std::isfinite(PointLineDistance({1, 1}, {1, 1}, {4, 5})));
}

// A nearly horizontal line far from the origin: the snapped direction must go with a constant
// term through the line's own point, or a point on the line is measured 0.27 off it.
TEST(PointLineDistance, FarFromOriginWithSnappedDirection) {
    // The y difference of 0.00009 is taken as 0, and over the 3000 units back to the origin that
    // slope adds up to the 0.27 named above. Against the unsnapped line the point would be about
    // 0.000045 away, too far for the 1e-9 allowed, so the snap itself is checked too. The next
    // line does the same for a nearly vertical line.
    EXPECT_NEAR(PointLineDistance({3000, 0}, {3001, 0.00009}, {3000.5, 0}), 0.0, 1e-9);
    EXPECT_NEAR(PointLineDistance({3000, 5}, {3000.00009, 6}, {3000, 5.5}), 0.0, 1e-9);
}

// The foot must not depend on which side the point lies or on which way the line runs, so the
// cases swap both.
TEST(PerpendicularFoot, OnEachSideAndDirection) {
    struct Case {
        NPoint a, b, p, foot;
    } cases[] = {
        {{0, 0}, {10, 0}, {3, 4}, {3, 0}},   {{0, 0}, {10, 0}, {3, -4}, {3, 0}},
        {{10, 0}, {0, 0}, {3, 4}, {3, 0}},   {{0, 0}, {0, 10}, {4, 3}, {0, 3}},
        {{0, 10}, {0, 0}, {-4, 3}, {0, 3}},  {{0, 0}, {4, 4}, {0, 4}, {2, 2}},
    };
    for (const Case& c : cases) {
        const NPoint f = PerpendicularFoot(c.a, c.b, c.p);
        EXPECT_NEAR(f.x, c.foot.x, 1e-9);
        EXPECT_NEAR(f.y, c.foot.y, 1e-9);
    }
}

TEST(NearestPointOnPolygon, VertexEdgeAndEmpty) {
    NPolygon square({}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    NPoint out{-1, -1};
    ASSERT_TRUE(NearestPointOnPolygon(square, {5, -3}, out));
    EXPECT_NEAR(out.x, 5, 1e-9);
    EXPECT_NEAR(out.y, 0, 1e-9);
    // Seen from (12, 13), the perpendicular feet on the nearby sides fall beyond their ends, so
    // the corner is nearest.
    ASSERT_TRUE(NearestPointOnPolygon(square, {12, 13}, out));
    EXPECT_EQ(out, (NPoint{10, 10}));
    // A point inside is also moved to the outline: the top side is 1 away, the right side 3.
    ASSERT_TRUE(NearestPointOnPolygon(square, {7, 9}, out));
    EXPECT_NEAR(out.y, 10, 1e-9);
    NPolygon empty;
    out = {42, 42};
    // An empty outline returns false and leaves the output as it was.
    EXPECT_FALSE(NearestPointOnPolygon(empty, {0, 0}, out));
    EXPECT_EQ(out, (NPoint{42, 42}));
}

TEST(AngleBetweenSegments, Table) {
    EXPECT_DOUBLE_EQ(AngleBetweenSegments({{0, 0}, {1, 0}}, {{0, 0}, {-1, 0}}), Pi);
    // The angle has no sign: a clockwise quarter turn also gives a positive Pi / 2.
    EXPECT_NEAR(AngleBetweenSegments({{0, 0}, {1, 0}}, {{0, 0}, {0, -3}}), Pi / 2, 1e-12);
    EXPECT_EQ(AngleBetweenSegments({{0, 0}, {1, 0}}, {{0, 0}, {0.01, 0}}), 0.0);
    EXPECT_NEAR(AngleBetweenSegments({{0, 0}, {1, 0}}, {{0, 0}, {1, 1}}), Pi / 4, 1e-12);
}

// Parallel segments of different lengths can give a cosine a rounding step above 1.
TEST(AngleBetweenSegments, ParallelNeverNaN) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-100, 100), len(0.5, 50);
    for (int i = 0; i < 20000; ++i) {
        const double dx = u(rng), dy = u(rng), k = len(rng);
        const NSegment a{{0, 0}, {dx, dy}}, b{{1, 1}, {1 + dx * k, 1 + dy * k}};
        const double angle = AngleBetweenSegments(a, b);
        ASSERT_FALSE(std::isnan(angle)) << dx << " " << dy << " " << k;
        // The arc cosine is steep near 1: a cosine one rounding step below 1 already gives about
        // 1.5e-8, so exact zero cannot be expected.
        EXPECT_LT(angle, 1e-6);
    }
}

TEST(Circumcircle, RightTriangleAndCollinear) {
    NPoint centre;
    double r2 = -1;
    // The centre of a right triangle's circle is the middle of its longest side, (2, 1.5). The
    // last output is the squared radius, 2.5 * 2.5 = 6.25.
    Circumcircle({0, 0}, {4, 0}, {0, 3}, centre, r2);
    EXPECT_NEAR(centre.x, 2, 1e-12);
    EXPECT_NEAR(centre.y, 1.5, 1e-12);
    EXPECT_NEAR(r2, 6.25, 1e-12);
    // Collinear points have no circle, and a squared radius of 0 signals that. The value was 6.25
    // before the call, so the zero must have been written by it.
    Circumcircle({0, 0}, {1, 1}, {2, 2}, centre, r2);
    EXPECT_EQ(r2, 0.0);
}

TEST(PointsEqual, StrictTolerance) {
    // A difference of exactly 0.0001 is already unequal. The axes are compared separately: 0.00009
    // on both still counts as equal, although the distance is about 0.000127.
    EXPECT_FALSE(PointsEqual(0, 0, 0.0001, 0));
    EXPECT_TRUE(PointsEqual({0, 0}, {0.00009, 0.00009}));
    EXPECT_DOUBLE_EQ(PointDistance({0, 0}, {3, 4}), 5);
    EXPECT_DOUBLE_EQ(PointSquaredDistance({0, 0}, {3, 4}), 25);
}

TEST(NRectTests, SizeContainmentAndIntersection) {
    // The order is minX, minY, maxX, maxY.
    const NRect a{0, 0, 10, 5};
    EXPECT_TRUE(a.IsSameSize({3, 3, 13.00005, 8}));
    EXPECT_FALSE(a.IsSameSize({3, 3, 13.001, 8}));
    EXPECT_TRUE(a.ContainsPoint({10.00005, 5}));
    EXPECT_FALSE(a.ContainsPoint({10.0002, 5}));
    EXPECT_TRUE(a.ContainsRect({1, 1, 10, 5}));
    EXPECT_FALSE(a.ContainsRect({1, 1, 11, 5}));
    EXPECT_TRUE(a.Intersects({10, 0, 20, 5}));      // shared edge
    EXPECT_FALSE(a.Intersects({10.001, 0, 20, 5}));  // 0.001 apart
    // In the two band cases neither rectangle has a corner inside the other, so a test of corners
    // alone would miss them.
    EXPECT_TRUE(a.Intersects({4, -10, 6, 20}));     // vertical band across
    EXPECT_TRUE(a.Intersects({-10, 1, 20, 2}));     // horizontal band across
    EXPECT_TRUE(a.Intersects({-1, -1, 11, 6}));     // around it
}

// The literal corner-and-band form agrees with "both ranges overlap within the tolerance".
TEST(NRectTests, IntersectsMatchesRangeOverlap) {
    std::mt19937 rng(11);
    // Whole numbers from a small range make shared edges and zero-width rectangles frequent. Gaps
    // are then 0 or at least 1, so the tolerance cannot change the answer and the expected value
    // can use plain comparisons.
    std::uniform_int_distribution<int> coordinate(0, 8);
    for (int i = 0; i < 20000; ++i) {
        int v[8];
        for (int& x : v) x = coordinate(rng);
        const NRect a{double(std::min(v[0], v[1])), double(std::min(v[2], v[3])), double(std::max(v[0], v[1])),
                      double(std::max(v[2], v[3]))};
        const NRect b{double(std::min(v[4], v[5])), double(std::min(v[6], v[7])), double(std::max(v[4], v[5])),
                      double(std::max(v[6], v[7]))};
        const bool expected = a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
        ASSERT_EQ(a.Intersects(b), expected) << i;
    }
}

TEST(ConvexHull, SmallInputsAndSquare) {
    // Three points come back unchanged, even though these are listed clockwise.
    const Points three{{0, 0}, {0, 1}, {1, 0}};
    Points hull;
    ConvexHull(three, hull);
    EXPECT_EQ(hull, three);
    Points same = three;
    // Input and output may be the same list.
    ConvexHull(same, same);
    EXPECT_EQ(same, three);
    // The hull replaces what the list held before, and comes out counter-clockwise.
    ConvexHull({{1, 1}, {2, 2}, {0, 2}, {0, 0}, {2, 0}}, hull);
    EXPECT_EQ(hull, (Points{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    ConvexHull({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}, hull);  // collinear hull points dropped
    EXPECT_EQ(hull, (Points{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
}

TEST(ConvexHull, ContainsEveryPointProperty) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-50, 50);
    // At least four points, because three are returned in their given order and could fail the
    // counter-clockwise check.
    std::uniform_int_distribution<int> count(4, 60);
    for (int trial = 0; trial < 300; ++trial) {
        Points points(count(rng));
        for (NPoint& p : points) p = {u(rng), u(rng)};
        if (trial % 3 == 0) points.push_back(points[1]);  // a repeated point
        Points hull;
        ConvexHull(points, hull);
        NPolygon polygon({}, hull);
        ASSERT_TRUE(polygon.IsCounterClockwise()) << trial;
        ASSERT_TRUE(IsConvex(hull)) << trial;
        // Hull corners are input points themselves, so the boundary has to count as inside.
        for (const NPoint& p : points) ASSERT_TRUE(polygon.ContainsPoint(p, true)) << trial;
    }
}

TEST(IsConvex, Table) {
    EXPECT_FALSE(IsConvex({}));
    EXPECT_TRUE(IsConvex({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
    EXPECT_FALSE(IsConvex({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}));  // L-shaped hexagon
    EXPECT_TRUE(IsConvex({{0, 0}}));
    EXPECT_TRUE(IsConvex({{0, 0}, {1, 0}, {0, 1}}));
}

std::vector<NSegmentPtr> Segments(const std::vector<std::pair<NPoint, NPoint>>& list) {
    std::vector<NSegmentPtr> out;
    for (const auto& [a, b] : list) out.push_back(std::make_shared<NSegment>(a, b));
    return out;
}

// Requires each segment to end where the next one starts, with the last leading back to the first.
// A contour without segments would pass unchecked, so the callers also test the size.
void ExpectChained(const NContour& contour) {
    for (std::size_t i = 0; i < contour.segments.size(); ++i) {
        const NSegment& s = *contour.segments[i];
        const NSegment& next = *contour.segments[(i + 1) % contour.segments.size()];
        EXPECT_EQ(s.end, next.start) << i;
    }
}

TEST(BuildContours, ShuffledSquareAndTwoSquares) {
    std::vector<NSegmentPtr> segments =
        Segments({{{1, 1}, {0, 1}}, {{0, 0}, {1, 0}}, {{0, 1}, {0, 0}}, {{1, 1}, {1, 0}}});
    std::vector<NContourPtr> contours;
    BuildContours(segments, contours);
    EXPECT_TRUE(segments.empty());
    ASSERT_EQ(contours.size(), 1u);
    ASSERT_EQ(contours[0]->segments.size(), 4u);
    ExpectChained(*contours[0]);
    // The chain runs (1, 1), (0, 1), (0, 0), (1, 0). The side given as (1, 1) to (1, 0) is needed
    // the other way round, so it has its ends swapped and is flagged.
    int reversed = 0;
    for (const NSegmentPtr& s : contours[0]->segments) reversed += s->reversed;
    EXPECT_EQ(reversed, 1);  // only the last side runs against the chain

    segments = Segments({{{0, 0}, {1, 0}}, {{5, 5}, {6, 5}}, {{1, 0}, {1, 1}}, {{6, 6}, {6, 5}}, {{1, 1}, {0, 1}},
                         {{6, 6}, {5, 6}}, {{0, 1}, {0, 0}}, {{5, 6}, {5, 5}}});
    contours.clear();
    BuildContours(segments, contours);
    ASSERT_EQ(contours.size(), 2u);
    for (const NContourPtr& c : contours) {
        EXPECT_EQ(c->segments.size(), 4u);
        ExpectChained(*c);
    }
}

// A closed chain still takes segments at its closing point; loops touching elsewhere stay apart.
TEST(BuildContours, LoopsTouchingAtAPoint) {
    // The triangles share (1, 1), while the first chain closes at (0, 0). In the second list they
    // share (0, 0) itself, so all six segments join one contour.
    std::vector<NSegmentPtr> apart = Segments({{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}},
                                               {{1, 1}, {2, 1}}, {{2, 1}, {2, 2}}, {{2, 2}, {1, 1}}});
    std::vector<NContourPtr> loops;
    BuildContours(apart, loops);
    EXPECT_EQ(loops.size(), 2u);
    std::vector<NSegmentPtr> segments = Segments({{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}},
                                                  {{0, 0}, {-1, 0}}, {{-1, 0}, {-1, -1}}, {{-1, -1}, {0, 0}}});
    std::vector<NContourPtr> contours;
    BuildContours(segments, contours);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0]->segments.size(), 6u);
    ExpectChained(*contours[0]);
}

TEST(BuildPolygons, PiecesJoinIntoOneOutline) {
    std::vector<NPolygonPtr> pieces{testing::Polygon({{2, 2}, {0, 2}, {0, 0}}),
                                    testing::Polygon({{2, 0}, {0, 0}}),  // reversed piece
                                    testing::Polygon({{2, 0}, {2, 1}, {2, 2}})};
    std::vector<NPolygonPtr> out;
    BuildPolygons(pieces, out);
    EXPECT_TRUE(pieces.empty());
    ASSERT_EQ(out.size(), 1u);
    // The joined outline passes through (2, 1), halfway up the right side. Dropping it leaves the
    // four corners.
    EXPECT_EQ(out[0]->points.size(), 4u);
    // The sign of the area depends on the direction of the outline, which is left open here.
    EXPECT_NEAR(std::fabs(testing::PathsArea({testing::ToPath(out[0]->points)})), 4.0, 1e-9);
    EXPECT_EQ(out[0]->bounds.maxX, 2);
}

TEST(BuildPolygons, DropsOutlinesOfOnePoint) {
    std::vector<NPolygonPtr> pieces{testing::Polygon({{5, 5}})};
    std::vector<NPolygonPtr> out;
    BuildPolygons(pieces, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace nesting
