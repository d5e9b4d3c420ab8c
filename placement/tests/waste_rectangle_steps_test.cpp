// The steps of the rectangle search on hand-made rectangles: growing down over small rectangles
// (one covered whole goes), combining small ones (a stack over a large rectangle is not taken),
// the neighbour relation, clusters, and the order in which a group is collected.
#include "placement/tests/waste_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace nesting {
namespace {

using namespace placement_testing;
using Rect = WasteBuilder::NRectangle;
using RectPtr = WasteBuilder::NRectanglePtr;

// A rectangle of grid columns [i0, i1) and rows [j0, j1); x1 is its right edge, x2 its left.
RectPtr Make(double x1, double y1, double x2, double y2, std::uint64_t i0, std::uint64_t j0, std::uint64_t i1,
             std::uint64_t j1) {
    auto r = std::make_shared<Rect>(x1, y1, x2, y2, i0, j0);
    r->i1 = i1;
    r->j1 = j1;
    return r;
}

// Only corners, for the steps that look at millimetres alone.
RectPtr Corners(double x1, double y1, double x2, double y2) { return Make(x1, y1, x2, y2, 0, 0, 1, 1); }

TEST(WasteRectangle, OneCellKnowsItsColumnAndRow) {
    const Rect cell(300, 20, 250, 60, 4, 7);
    EXPECT_EQ(cell.i0, 4u);
    EXPECT_EQ(cell.i1, 5u);
    EXPECT_EQ(cell.j0, 7u);
    EXPECT_EQ(cell.j1, 8u);
    EXPECT_FALSE(cell.used);
    EXPECT_TRUE(SameBox(cell.Box(), NRect{250, 20, 300, 60}));
}

TEST(WasteExtend, ALargeRectangleGrowsDownOverTheSmallOneBelowIt) {
    // Columns 0 .. 3 at x 400, 300, 200, 100, 0; P over columns 1 .. 2, rows 1 ..; Q in row 0.
    struct Case {
        const char* name;
        RectPtr below;
        bool stays;
        double x1, x2;  // what the small one keeps
    };
    for (const Case& c : {
             Case{"exactly under it: covered whole, gone", Make(300, 0, 100, 50, 1, 0, 3, 1), false, 0, 0},
             Case{"wider to the right: keeps the right part", Make(400, 0, 100, 50, 0, 0, 3, 1), true, 400, 300},
             Case{"wider to the left: keeps the left part", Make(300, 0, 0, 50, 1, 0, 4, 1), true, 100, 0},
         }) {
        WasteBuilder builder;
        const RectPtr p = Make(300, 50, 100, 400, 1, 1, 3, 4);
        builder.large = {p};
        builder.small = {c.below};
        builder.ExtendRectangles();
        EXPECT_EQ(p->y1, 0) << c.name;
        EXPECT_EQ(p->j0, 0u) << c.name;
        ASSERT_EQ(builder.small.size(), c.stays ? 1u : 0u) << c.name;
        if (!c.stays) continue;
        EXPECT_EQ(c.below->x1, c.x1) << c.name;
        EXPECT_EQ(c.below->x2, c.x2) << c.name;
    }
}

TEST(WasteExtend, ALargeRectangleEndingOneRowBelowKeepsItFromGrowingDown) {
    WasteBuilder builder;
    const RectPtr p = Make(300, 100, 100, 400, 1, 2, 3, 5);
    builder.large = {p, Make(400, 0, 300, 50, 0, 0, 1, 1)};  // ends at row 1, its i1 on P's first column
    builder.small = {Make(300, 50, 100, 100, 1, 1, 3, 2)};
    builder.ExtendRectangles();
    EXPECT_EQ(p->y1, 100);
    EXPECT_EQ(builder.small.size(), 1u);
}

TEST(WasteCombine, SmallRectanglesStackUnlessTheStackReachesIntoALargeOne) {
    // A 200 x 60 rectangle with a 150 x 60 one on top of its right part: the stack is 150 x 120.
    for (const bool largeAbove : {false, true}) {
        WasteBuilder builder;
        builder.small = {Corners(300, 0, 100, 60), Corners(300, 60, 150, 120)};
        // A large rectangle stretched over the upper one's top.
        if (largeAbove) builder.large = {Corners(300, 100, 150, 400)};
        builder.CombineSmallRectangles(100, 10);
        if (!largeAbove) {
            ASSERT_EQ(builder.large.size(), 1u);
            EXPECT_TRUE(SameBox(builder.large[0]->Box(), NRect{150, 0, 300, 120}));
        } else {
            EXPECT_EQ(builder.large.size(), 1u) << "the stack would lie over the large rectangle";
        }
    }
}

TEST(WasteCombine, SideBySideMembersCombineIntoOne) {
    // Three rectangles 150 high side by side, 60, 60 and 40 wide: each member's copy grows over the
    // others into the same 160 x 150, which is taken once.
    WasteBuilder builder;
    builder.small = {Corners(300, 0, 240, 150), Corners(240, 0, 180, 150), Corners(180, 0, 140, 150)};
    builder.CombineSmallRectangles(100, 10);
    ASSERT_EQ(builder.large.size(), 1u);
    EXPECT_TRUE(SameBox(builder.large[0]->Box(), NRect{140, 0, 300, 150}));
}

TEST(WasteCombine, NeighboursShareAPieceOfEdge) {
    struct Case {
        const char* name;
        NRect a, b;
        bool neighbours;
    };
    const auto rect = [](const NRect& box) { return Corners(box.maxX, box.minY, box.minX, box.maxY); };
    for (const Case& c : {
             Case{"stacked", {0, 0, 100, 50}, {20, 50, 80, 90}, true},
             Case{"side by side", {0, 0, 100, 50}, {100, 10, 150, 40}, true},
             Case{"edges within the tolerance", {0, 0, 100, 50}, {0, 50.00005, 100, 90}, true},
             Case{"a gap of a thousandth", {0, 0, 100, 50}, {0, 50.001, 100, 90}, false},
             Case{"corners only", {0, 0, 100, 50}, {100, 50, 150, 90}, false},
             Case{"spans overlapping by less than the tolerance", {0, 0, 100, 50}, {99.99995, 50, 150, 90}, false},
             Case{"apart", {0, 0, 100, 50}, {200, 0, 300, 50}, false},
             Case{"overlapping", {0, 0, 100, 50}, {50, 25, 150, 75}, false},
         }) {
        EXPECT_EQ(WasteBuilder::IsGroupNeighbour(*rect(c.a), *rect(c.b)), c.neighbours) << c.name;
        EXPECT_EQ(WasteBuilder::IsGroupNeighbour(*rect(c.b), *rect(c.a)), c.neighbours) << c.name << ", swapped";
    }
}

TEST(WasteCombine, ClustersOfMeetingBoxesInTheOrderOfTheirFirstMember) {
    const WasteBuilder::Rectangles list{Corners(10, 0, 0, 10), Corners(110, 0, 100, 10), Corners(20, 0, 10, 10),
                                        Corners(200, 0, 190, 10), Corners(30, 10, 20, 20), Corners(120, 0, 110, 10)};
    std::vector<WasteBuilder::Rectangles> clusters;
    WasteBuilder::ClusterRectangles(list, clusters);
    ASSERT_EQ(clusters.size(), 3u);
    EXPECT_EQ(clusters[0], (WasteBuilder::Rectangles{list[0], list[2], list[4]})) << "touching at a corner counts";
    EXPECT_EQ(clusters[1], (WasteBuilder::Rectangles{list[1], list[5]}));
    EXPECT_EQ(clusters[2], (WasteBuilder::Rectangles{list[3]}));
}

TEST(WasteCombine, AGroupIsCollectedDepthFirstInListOrder) {
    // a - seed in a row with b left of a, and c on top of the seed: a is found first and b from it
    // before the walk comes back to the seed and finds c.
    WasteBuilder builder;
    const RectPtr seed = Corners(100, 0, 50, 40), a = Corners(50, 0, 0, 40), c = Corners(100, 40, 50, 80),
                  b = Corners(0, 0, -50, 40), alone = Corners(400, 0, 300, 40);
    builder.small = {seed, a, c, alone, b};
    seed->used = true;
    WasteBuilder::Rectangles group;
    builder.CollectAdjacent(seed, group);
    EXPECT_EQ(group, (WasteBuilder::Rectangles{a, b, c}));
    EXPECT_TRUE(c->used && b->used && a->used);
    EXPECT_FALSE(alone->used);
}

// The collection written as the plain recursion over the whole list.
void CollectPlainly(const WasteBuilder::Rectangles& list, const Rect& from, WasteBuilder::Rectangles& group) {
    for (const RectPtr& r : list) {
        if (r.get() == &from || r->used) continue;
        if (!WasteBuilder::IsGroupNeighbour(from, *r) && !WasteBuilder::IsGroupNeighbour(*r, from)) continue;
        r->used = true;
        group.push_back(r);
        CollectPlainly(list, *r, group);
    }
}

WasteBuilder::Rectangles Copied(const WasteBuilder::Rectangles& list) {
    WasteBuilder::Rectangles copies;
    for (const RectPtr& r : list) copies.push_back(std::make_shared<Rect>(*r));
    return copies;
}

TEST(WasteCombine, GroupsAreThoseOfThePlainCollectionOverTheList) {
    // Cells of random grids, some joined in pairs, in random order; a seed from outside the list too.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<double> xs{0}, ys{0};
        std::uniform_real_distribution<double> step(5, 60);
        for (int i = 0; i < 12; ++i) xs.push_back(xs.back() + step(rng));
        for (int i = 0; i < 9; ++i) ys.push_back(ys.back() + step(rng));
        WasteBuilder::Rectangles list;
        std::bernoulli_distribution keep(0.6), join(0.3);
        for (std::size_t c = 0; c + 2 < xs.size(); c += 2)
            for (std::size_t r = 0; r + 1 < ys.size(); ++r) {
                if (!keep(rng)) continue;
                if (join(rng)) {
                    list.push_back(Corners(xs[c + 2], ys[r], xs[c], ys[r + 1]));
                } else {
                    list.push_back(Corners(xs[c + 1], ys[r], xs[c], ys[r + 1]));
                    list.push_back(Corners(xs[c + 2], ys[r], xs[c + 1], ys[r + 1]));
                }
            }
        std::shuffle(list.begin(), list.end(), rng);
        list.push_back(Corners(xs[1], -30, xs[0], 0));  // below the grid: no seed of the walks below
        const RectPtr outside = list.back();
        list.pop_back();

        WasteBuilder builder;
        builder.small = list;
        const WasteBuilder::Rectangles plain = Copied(list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->used) continue;
            list[i]->used = plain[i]->used = true;
            WasteBuilder::Rectangles found, expected;
            builder.CollectAdjacent(list[i], found);
            CollectPlainly(plain, *plain[i], expected);
            ASSERT_EQ(found.size(), expected.size()) << "round " << round << ", seed " << i;
            for (std::size_t k = 0; k < found.size(); ++k)
                EXPECT_TRUE(SameBox(found[k]->Box(), expected[k]->Box())) << "round " << round << ", member " << k;
        }
        for (const RectPtr& r : builder.small) r->used = false;
        for (const RectPtr& r : plain) r->used = false;
        WasteBuilder::Rectangles found, expected;
        builder.CollectAdjacent(outside, found);
        CollectPlainly(plain, *outside, expected);
        EXPECT_EQ(found.size(), expected.size()) << "round " << round << ", a seed from outside the list";
    }
}

TEST(WasteCombine, APointIsAppendedUnlessOneWithinATenthIsListed) {
    std::vector<NPoint> points;
    for (const NPoint& p : {NPoint{0, 0}, NPoint{0.05, 0.09}, NPoint{0.1, 0}, NPoint{0, -0.2}})
        WasteBuilder::AppendUnlessNear(points, p);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].x, 0.1);
    EXPECT_EQ(points[2].y, -0.2);
}

}  // namespace
}  // namespace nesting
