/*
 * Exercises MergePolygons as union and as difference, along with the two list helpers tested
 * beside it. Each case starts as plain point lists, which are converted twice: to polygons for the
 * code being tested and to integer paths for Clipper. The hand-made table fixes outline counts,
 * vertex counts and areas, while the random tests compare areas with Clipper's. Areas of merged
 * output are counted even-odd, so a hole returned as a further outline is subtracted.
 */
#include "geometry/merge_polygons.h"
#include "geometry/point_in_polygon.h"
#include "outline_generators.h"

#include <gtest/gtest.h>

#include <random>

namespace nesting {
namespace {

using testing::Points;

// Counter-clockwise from the lower left corner, provided x0 < x1 and y0 < y1.
Points Box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

std::vector<NPolygonPtr> Polygons(const std::vector<Points>& list) {
    std::vector<NPolygonPtr> out;
    for (const Points& p : list) out.push_back(testing::Polygon(p));
    return out;
}

ClipperLib::Paths Paths(const std::vector<Points>& list) {
    ClipperLib::Paths out;
    for (const Points& p : list) out.push_back(testing::ToPath(p));
    return out;
}

// Filled non-zero, so ground covered by several inputs counts once: boxes (0,0)-(2,2) and
// (1,1)-(3,3) give 4 + 4 - 1 = 7.
double UnionArea(const std::vector<Points>& list) { return testing::ClipperArea(ClipperLib::ctUnion, Paths(list), {}); }

double DifferenceArea(const Points& a, const Points& b) {
    return testing::ClipperArea(ClipperLib::ctDifference, Paths({a}), Paths({b}));
}

// Every output outline is simple (no crossing of non-adjacent edges).
bool AllSimple(const std::vector<NPolygonPtr>& outlines) {
    for (const NPolygonPtr& p : outlines) {
        // Compares two areas that agree for a simple outline. Clipper cuts the outline at its
        // crossings and the pieces are summed without sign, whereas the signed area lets loops of
        // opposite winding cancel. A figure eight with lobes of area 1 gives 2 against 0 and is
        // rejected.
        ClipperLib::Paths simple;
        ClipperLib::SimplifyPolygon(testing::ToPath(p->points), simple, ClipperLib::pftEvenOdd);
        double a = 0;
        for (const auto& s : simple) a += std::fabs(ClipperLib::Area(s));
        // Clipper's areas are in squared grid units, so the tolerance of 1e-3 has to be scaled by
        // 1e6 * 1e6 and becomes 1e9.
        const double scale2 = testing::kClipperScale * testing::kClipperScale;
        if (std::fabs(a - std::fabs(ClipperLib::Area(testing::ToPath(p->points)))) > 1e-3 * scale2) return false;
    }
    return true;
}

struct MergeCase {
    const char* name;
    std::vector<Points> input;
    // MergeUnion or MergeDifference; the difference is the first input minus the second, so
    // swapping the inputs changes the case.
    int rule;
    std::size_t outlines;      // how many outlines come out
    std::size_t firstPoints;   // points of the first outline, 0 when not checked
    // For the frame of four boxes this is 3 * 3 - 1 * 1 = 8, the hole being the second outline.
    double area;               // expected area, counted even-odd over the outlines
};

TEST(MergePolygons, Table) {
    const MergeCase cases[] = {
        {"overlapping squares, union", {Box(0, 0, 2, 2), Box(1, 1, 3, 3)}, MergeUnion, 1, 8, 7},
        {"overlapping squares, difference", {Box(0, 0, 2, 2), Box(1, 1, 3, 3)}, MergeDifference, 1, 6, 3},
        {"disjoint squares", {Box(0, 0, 1, 1), Box(3, 3, 4, 4)}, MergeUnion, 2, 4, 2},
        {"square inside a square", {Box(0, 0, 10, 10), Box(2, 2, 3, 3)}, MergeUnion, 1, 4, 100},
        // Coincident edges: the shared stretch is inside the union on both sides and goes.
        {"squares sharing an edge", {Box(0, 0, 1, 1), Box(1, 0, 2, 1)}, MergeUnion, 1, 4, 2},
        {"squares sharing part of an edge", {Box(0, 0, 2, 2), Box(2, 1, 4, 3)}, MergeUnion, 1, 8, 8},
        {"rotated rectangles side by side",
         {testing::Rotated(Box(0, 0, 3, 1), 0.3, {0, 0}), testing::Rotated(Box(0, 1, 3, 2), 0.3, {0, 0})},
         MergeUnion, 1, 4, 6},
        {"notch on an edge, difference", {Box(0, 0, 10, 10), Box(2, 0, 4, 5)}, MergeDifference, 1, 8, 90},
        {"notch on an edge, union", {Box(0, 0, 10, 10), Box(2, 0, 4, 5)}, MergeUnion, 1, 4, 100},
        {"overlap along a common edge, same side", {Box(0, 0, 4, 2), Box(1, 0, 6, 1)}, MergeUnion, 1, 6, 10},
        // Outlines that keep every edge stay whole loops; chained, a corner contact used to join them wrongly.
        {"boxes touching at a corner", {Box(0, 3, 4, 6), Box(4, 1, 5, 3)}, MergeUnion, 2, 4, 14},
        // The union's hole is a further outline of the output.
        {"frame of four boxes around a hole", {Box(0, 0, 3, 1), Box(2, 0, 3, 3), Box(0, 2, 3, 3), Box(0, 0, 1, 3)},
         MergeUnion, 2, 0, 8},
        // The shared stretch is listed with other vertices on each outline.
        {"box on a box's corner, extra vertices",
         {{{4, 0}, {5.5, 0}, {7, 0}, {7, 1.5}, {7, 3}, {4, 3}}, Box(3, 0, 7, 3)}, MergeUnion, 1, 4, 12},
        {"row of three boxes", {Box(0, 0, 1, 1), Box(1, 0, 2, 1), Box(2, 0, 3, 1)}, MergeUnion, 1, 4, 3},
    };
    for (const MergeCase& c : cases) {
        std::vector<NPolygonPtr> out;
        const std::vector<NPolygonPtr> input = Polygons(c.input);
        EXPECT_TRUE(MergePolygons(input, c.rule, out)) << c.name;
        EXPECT_EQ(out.size(), c.outlines) << c.name;
        // The size check above does not stop the test, so an empty result must be kept away from
        // out[0].
        if (c.firstPoints && !out.empty()) {
            EXPECT_EQ(out[0]->points.size(), c.firstPoints) << c.name;
        }
        EXPECT_NEAR(testing::EvenOddArea(out), c.area, 1e-6) << c.name;
        EXPECT_TRUE(AllSimple(out)) << c.name;
        // Merging must leave its inputs as they were: the polygons are handed over by pointer, and
        // a change made through one would show here.
        for (std::size_t i = 0; i < input.size(); ++i) EXPECT_EQ(input[i]->points, c.input[i]) << c.name;
        for (const NPolygonPtr& p : out) EXPECT_EQ(p->origin, (NPoint{0, 0})) << c.name;
    }
}

TEST(MergePolygons, UnionVerticesIncludeTheCrossings) {
    std::vector<NPolygonPtr> out;
    // Has to be an ASSERT, since out[0] is read next.
    ASSERT_TRUE(MergePolygons(Polygons({Box(0, 0, 2, 2), Box(1, 1, 3, 3)}), MergeUnion, out));
    const Points& p = out[0]->points;
    // Here the first box's right side, x = 2, meets the second's bottom, y = 1. Neither input
    // lists this point, so the merge must have computed it.
    EXPECT_NE(std::find(p.begin(), p.end(), NPoint{2, 1}), p.end());
    EXPECT_NE(std::find(p.begin(), p.end(), NPoint{1, 2}), p.end());
}

TEST(MergePolygons, FewerThanTwoInputs) {
    // Starts with one outline, so that the size check below shows the rejected calls neither
    // cleared nor extended the list.
    std::vector<NPolygonPtr> out{testing::Polygon(Box(0, 0, 1, 1))};
    EXPECT_FALSE(MergePolygons(Polygons({Box(0, 0, 1, 1)}), MergeUnion, out));
    EXPECT_FALSE(MergePolygons({}, MergeUnion, out));
    EXPECT_EQ(out.size(), 1u);
    // Two entries, but one has no points and the other a single point, so the call must fail
    // although the list is long enough.
    EXPECT_FALSE(MergePolygons(Polygons({{}, {{1, 1}}}), MergeUnion, out));
}

TEST(MergePolygons, DegenerateAndSplitHelpers) {
    std::vector<NPolygonPtr> list = Polygons({Box(0, 0, 1, 1), {{3, 3}}, {}, {{0, 0}, {1, 1}}});
    RemoveDegeneratePolygons(list);
    ASSERT_EQ(list.size(), 2u);
    // The two-point entry survives: pieces of an outline may be that short, and the limit lies
    // below two points.
    EXPECT_EQ(list[1]->points.size(), 2u);

    // One piece runs through the end of another: it is cut there, the cut pieces follow the rest.
    std::vector<NPolygonPtr> pieces = Polygons({{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{1, 0}, {1, 5}}, {{5, 5}, {6, 6}}});
    SplitPiecesAtJunctions(pieces);
    ASSERT_EQ(pieces.size(), 4u);
    // The piece that was first has been cut, so the two untouched ones move up. Both halves at the
    // end carry the junction (1, 0).
    EXPECT_EQ(pieces[0]->points, (Points{{1, 0}, {1, 5}}));
    EXPECT_EQ(pieces[1]->points, (Points{{5, 5}, {6, 6}}));
    EXPECT_EQ(pieces[2]->points, (Points{{0, 0}, {1, 0}}));
    EXPECT_EQ(pieces[3]->points, (Points{{1, 0}, {2, 0}, {3, 0}}));
}

// Random star-shaped outlines, overlapping around the origin: the union's area and that of the
// difference of a pair agree with Clipper.
TEST(MergePolygons, AreasMatchClipperOnGeneratedOutlines) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> shift(-4, 4), angle(0, 6.283);
    std::uniform_int_distribution<int> vertices(3, 16), count(2, 5);
    for (int trial = 0; trial < 150; ++trial) {
        std::vector<Points> input;
        // At least two outlines in each trial, because the difference below reads input[0] and
        // input[1].
        const int n = trial % 2 ? 2 : count(rng);
        for (int i = 0; i < n; ++i)
            input.push_back(testing::Rotated(testing::StarOutline(rng, {shift(rng), shift(rng)}, vertices(rng), 2, 6),
                                             angle(rng), {0, 0}));
        std::vector<NPolygonPtr> out;
        MergePolygons(Polygons(input), MergeUnion, out);
        const double expected = UnionArea(input);
        ASSERT_NEAR(testing::EvenOddArea(out), expected, 1e-6 * expected) << "union, trial " << trial;
        out.clear();
        MergePolygons(Polygons({input[0], input[1]}), MergeDifference, out);
        const double difference = DifferenceArea(input[0], input[1]);
        // The tolerance follows the union's area, not the difference's: when the second outline
        // covers the first, the difference is 0 and a tolerance relative to it would vanish.
        ASSERT_NEAR(testing::EvenOddArea(out), difference, 1e-6 * expected) << "difference, trial " << trial;
    }
}

// Boxes on a whole-number grid touch and share edges all the time (rows of identical parts); some
// list a corner twice or carry a vertex in the middle of a side.
TEST(MergePolygons, AreasMatchClipperOnGridBoxes) {
    std::mt19937 rng(17);
    // Corners 0 to 6 and sizes 1 to 4 keep coordinates within 0 to 10, so a few boxes often share
    // sides and corners.
    std::uniform_int_distribution<int> corner(0, 6), size(1, 4), extra(0, 3);
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<Points> input;
        for (int i = 0; i < 2 + trial % 3; ++i) {
            const int x = corner(rng), y = corner(rng);
            const Points box = Box(x, y, x + size(rng), y + size(rng));
            Points listed;
            for (std::size_t k = 0; k < 4; ++k) {
                listed.push_back(box[k]);
                // Even trials list the four plain corners. In odd ones, 1 repeats the corner, 2
                // adds the side's midpoint, and 0 or 3 adds nothing.
                const int e = trial % 2 ? extra(rng) : 0;
                if (e == 1) listed.push_back(box[k]);
                // The wrap makes the last side run from corner 3 back to corner 0.
                const NPoint& next = box[(k + 1) % 4];
                if (e == 2) listed.push_back({(box[k].x + next.x) / 2, (box[k].y + next.y) / 2});
            }
            input.push_back(listed);
        }
        std::vector<NPolygonPtr> out;
        MergePolygons(Polygons(input), MergeUnion, out);
        const double expected = UnionArea(input);
        ASSERT_NEAR(testing::EvenOddArea(out), expected, 1e-6) << "union, trial " << trial;
        out.clear();
        MergePolygons(Polygons({input[0], input[1]}), MergeDifference, out);
        // An absolute tolerance, as the second box may cover the first and the expected area is
        // then 0.
        ASSERT_NEAR(testing::EvenOddArea(out), DifferenceArea(input[0], input[1]), 1e-6)
            << "difference, trial " << trial;
    }
}

}  // namespace
}  // namespace nesting
