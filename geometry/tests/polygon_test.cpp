#include "geometry/npolygon.h"
#include "outline_generators.h"
#include "standin/automation.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing::Points;

TEST(NPolygonConstruction, BoundsCopyAndSameShape) {
    // The origin (5, 5) does not enter the bounds, which come from the points alone. The copy gets
    // origin (0, 0) while its points stay as they were.
    NPolygon p({5, 5}, {{0, 0}, {2, 0}, {2, 3}});
    EXPECT_EQ(p.bounds.minX, 0);
    EXPECT_EQ(p.bounds.maxY, 3);
    const NPolygonPtr copy = p.MakeCopy();
    EXPECT_EQ(copy->origin, (NPoint{0, 0}));
    EXPECT_EQ(copy->points, p.points);
    EXPECT_EQ(copy->bounds.maxX, 2);

    NPolygon empty;
    // Without points the bounds are inside out, minimum above maximum, at the limits of a 32-bit
    // integer.
    EXPECT_EQ(empty.bounds.minX, 2147483647.0);
    EXPECT_EQ(empty.bounds.maxY, -2147483648.0);

    const Points square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The shape comparison ignores position but goes by list order: the same square listed from
    // its second vertex does not match.
    NPolygon a({}, square), moved({}, square), second({}, testing::StartingAt(square, 1));
    moved.Translate({3, 4});
    EXPECT_TRUE(a.IsSameShape(moved));
    EXPECT_FALSE(a.IsSameShape(second));
    EXPECT_FALSE(a.IsSameShape(empty));
    EXPECT_FALSE(empty.IsSameShape(a));
}

TEST(NPolygonEdits, AppendPoints) {
    NPolygon p;
    // (1, 0) is dropped because it lies on the line from (0, 0) to (2, 0), and the last point
    // because it repeats the first.
    p.AppendPoints({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 0}});
    EXPECT_EQ(p.points, (Points{{0, 0}, {2, 0}, {2, 1}}));
    NPolygon q;
    q.AppendPoints({{0, 0}, {0.00005, 0}, {1, 0}});  // the second equals the first
    EXPECT_EQ(q.points, (Points{{0, 0}, {1, 0}}));
}

TEST(NPolygonEdits, InsertGetReverseAndSmallOnes) {
    NPolygon p({}, {{0, 0}, {2, 0}, {2, 2}});
    p.InsertBefore(1, {1, 0});
    EXPECT_EQ(p.points, (Points{{0, 0}, {1, 0}, {2, 0}, {2, 2}}));
    // GetPoints adds to the caller's list instead of replacing it: one point already there plus
    // four makes five.
    Points got{{9, 9}};
    p.GetPoints(got);
    EXPECT_EQ(got.size(), 5u);
    p.ReverseOrder();
    EXPECT_EQ(p.points.front(), (NPoint{2, 2}));
    NPolygon empty;
    // An empty outline has no point to insert before, so the call leaves it empty.
    empty.InsertBefore(0, {1, 1});
    EXPECT_TRUE(empty.points.empty());

    NPolygon u({}, {{0, 0}});
    // Adding and removing both match within the tolerance: (0.00005, 0) counts as the (0, 0)
    // already present, and (1.00001, 0) removes (1, 0).
    u.AddUniquePoint({0.00005, 0});
    u.AddUniquePoint({1, 0});
    EXPECT_EQ(u.points.size(), 2u);
    u.RemovePoint({1.00001, 0});
    EXPECT_EQ(u.points, (Points{{0, 0}}));
}

// Two squares touching at (1, 1): the corner is listed twice. An insertion on the edge that ends at
// the second copy must land there, not in front of the first copy.
TEST(NPolygonEdits, InsertBeforeWorksByPositionOnSelfTouchingOutline) {
    NPolygon p({}, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}});
    p.InsertBefore(6, {1, 1.5});  // on edge 6, from (1, 2) to (1, 1)
    EXPECT_EQ(p.points, (Points{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1.5}, {1, 1}, {0, 1}}));
}

// Shared by the three cleanup tables. Only the RemoveCollinearPoints test reads the last field;
// the other tables fill it with false.
struct CleanupCase {
    const char* name;
    Points input;
    Points expected;
    bool removed;  // result of RemoveCollinearPoints where that is the step
};

TEST(NPolygonCleanup, RemoveRepeatedPoints) {
    // Points closer than 0.001 count as repeated here, a wider limit than the 0.0001 used for
    // equal points. The list is treated as closed: within a run the first point survives, but a
    // first point close to the last one is itself dropped.
    const CleanupCase cases[] = {
        {"near point", {{0, 0}, {0.0005, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}, false},
        {"run of three keeps the first", {{0, 0}, {0.0005, 0}, {0.0009, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}},
         false},
        {"first near the last", {{0.0005, 0}, {1, 0}, {1, 1}, {0, 0}}, {{1, 0}, {1, 1}, {0, 0}}, false},
        {"0.001 apart stays", {{0, 0}, {0.001, 0}, {1, 1}}, {{0, 0}, {0.001, 0}, {1, 1}}, false},
        // The near copy follows the second visit of a self-touching corner: it goes, not the first visit.
        {"self-touching corner",
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {1.00005, 1}, {0, 1}},
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}, false},
    };
    for (const CleanupCase& c : cases) {
        NPolygon p({}, c.input);
        p.RemoveRepeatedPoints();
        EXPECT_EQ(p.points, c.expected) << c.name;
    }
}

TEST(NPolygonCleanup, RemoveCollinearPoints) {
    // A point goes when it lies on the line through its neighbours, even if it is not between
    // them: in the doubling back case (2, 3) is the tip of a spike and disappears with (2, 2).
    // Neighbours wrap around the end of the list, and an outline that is one straight line ends up
    // empty.
    const CleanupCase cases[] = {
        {"square with a side midpoint", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}},
         true},
        {"plain square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, false},
        {"collinear triangle", {{0, 0}, {1, 0}, {2, 0}}, {}, true},
        {"midpoint on the closing edge", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}},
         true},
        {"doubling back", {{0, 0}, {2, 0}, {2, 2}, {2, 3}, {2, 1}, {0, 2}}, {{0, 0}, {2, 0}, {2, 1}, {0, 2}}, true},
        // A repeated corner keeps one copy instead of both counting as collinear with each other.
        {"repeated corner", {{0, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
        {"repeated first and last", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
        // The second visit of (2, 2) lies on a straight run: that visit goes, not the corner.
        {"self-touching vertex on a straight run",
         {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}, {2, 1}, {0, 1}},
         {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 1}, {0, 1}}, true},
        {"self-touching corner stays twice",
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}},
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}, false},
    };
    for (const CleanupCase& c : cases) {
        NPolygon p({}, c.input);
        EXPECT_EQ(p.RemoveCollinearPoints(), c.removed) << c.name;
        EXPECT_EQ(p.points, c.expected) << c.name;
    }
}

TEST(NPolygonCleanup, Straighten) {
    // The snap gives the later vertex of a nearly axis-parallel edge the coordinate of the earlier
    // one: (10, 0.005) after (0, 0) becomes (10, 0). A vertex 0.05 off the line of its neighbours
    // is dropped, one 0.5 off is kept, and an outline of two points is not touched.
    const CleanupCase cases[] = {
        {"nearly horizontal edge", {{0, 0}, {10, 0.005}, {10, 10}}, {{0, 0}, {10, 0}, {10, 10}}, false},
        {"nearly vertical edge", {{0, 0}, {10, 0}, {10.005, 10}, {0, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
        {"vertex 0.05 off its neighbours' line", {{0, 0}, {5, 0.05}, {10, 0.0}, {10, 10}, {0, 10}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
        {"vertex 0.5 off stays", {{0, 0}, {5, 0.5}, {10, 0}, {10, 10}, {0, 10}},
         {{0, 0}, {5, 0.5}, {10, 0}, {10, 10}, {0, 10}}, false},
        {"repeated point is left alone by the snap", {{0, 0}, {0, 0}, {10, 0}, {10, 10}},
         {{0, 0}, {10, 0}, {10, 10}}, false},
        {"two points", {{0, 0}, {1, 0.0001}}, {{0, 0}, {1, 0.0001}}, false},
        {"self-touching vertex on a straight run",
         {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}, {2, 1}, {0, 1}},
         {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 1}, {0, 1}}, false},
    };
    for (const CleanupCase& c : cases) {
        NPolygon p({}, c.input);
        p.Straighten();
        EXPECT_EQ(p.points, c.expected) << c.name;
    }
}

TEST(NPolygonCleanup, RoundUp) {
    // Coordinates go up to the next whole number, 0.2 to 1 and 2.3 to 3, but a y of 0.00005 is
    // expected to give 0, not 1. The x values 1.5 and 1.50005 must end up on the same 2.
    NPolygon p({}, {{0.2, 0.00005}, {1.5, 0.00009}, {1.50005, 2.3}});
    p.RoundUp();
    EXPECT_EQ(p.points, (Points{{1, 0}, {2, 0}, {2, 3}}));
    EXPECT_EQ(p.points[1].y, 0.0);  // copied from its predecessor
}

TEST(NPolygonTransforms, TranslateRotateScaleMirror) {
    NPolygon p({0, 0}, {{1, 0}});
    // The arguments are the cosine and the sine of the angle, here a quarter turn
    // counter-clockwise.
    p.Rotate(0, 1);
    EXPECT_NEAR(p.points[0].x, 0, 1e-15);
    EXPECT_NEAR(p.points[0].y, 1, 1e-15);

    NPolygon q({1, 1}, {{1, 1}, {3, 1}, {3, 2}});
    // The move comes first, then the turn about the moved origin (2, 1). Point (3, 1) shifts to
    // (4, 1), which is 2 to the right of the origin and so turns to 2 above it, (2, 3).
    q.MoveAndRotate(1, 0, Pi / 2);
    EXPECT_EQ(q.origin, (NPoint{2, 1}));
    EXPECT_EQ(q.points[1], (NPoint{2, 3}));
    EXPECT_NEAR(q.bounds.maxY, 3, 1e-12);
    EXPECT_NEAR(q.bounds.minX, 1, 1e-12);

    q.RotateBy(-Pi / 2);
    EXPECT_EQ(q.points[1], (NPoint{4, 1}));

    NPolygon s({5, 5}, {{1, 1}, {2, 1}, {2, 2}});
    const NRect before = s.bounds;
    // Scaling multiplies the points about (0, 0) and leaves both origin and bounds alone, so the
    // bounds are stale until refreshed.
    s.Scale(2);
    EXPECT_EQ(s.points[2], (NPoint{4, 4}));
    EXPECT_EQ(s.origin, (NPoint{5, 5}));
    EXPECT_EQ(s.bounds.maxX, before.maxX);  // callers refresh it
    s.Translate({1, 0});
    // Translate recomputes the bounds from the points: 4 + 1 = 5. Shifting the stale maximum of 2
    // would have given 3.
    EXPECT_EQ(s.bounds.maxX, 5);
    EXPECT_EQ(s.origin, (NPoint{6, 5}));

    NPolygon m({}, {{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    ASSERT_TRUE(m.IsCounterClockwise());
    // Negating y alone would turn the outline clockwise, so the point order is reversed as well.
    // That is why the former last point (0, 1) comes first, as (0, -1).
    m.MirrorY();
    EXPECT_TRUE(m.IsCounterClockwise());
    EXPECT_EQ(m.points.front(), (NPoint{0, -1}));
}

TEST(NPolygonChildren, AppendAndFind) {
    auto a = std::make_shared<NPolygon>(), b = std::make_shared<NPolygon>(), c = std::make_shared<NPolygon>();
    b->children.push_back(c);
    // Only the children of b are taken over, not b itself.
    a->AppendChildren(*b);
    EXPECT_TRUE(a->HasChild(c));
    EXPECT_FALSE(a->HasChild(b));
}

class NPolygonDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        standin::Host().Reset();
        standin::Host().NewDrawing();
    }
    // Dereferences the active document, so it relies on the drawing opened in SetUp.
    std::size_t Objects() { return standin::Host().ActiveDocument()->objects.size(); }
};

TEST_F(NPolygonDisplay, DrawAndEraseExactlyTheirLines) {
    NPolygon other({}, {{5, 5}, {6, 5}});
    other.Draw(1);
    // Counted after another polygon is drawn, so an Erase that removed more than the triangle's
    // own three lines would show up below.
    const std::size_t base = Objects();
    NPolygon triangle({}, {{0, 0}, {4, 0}, {0, 3}});
    triangle.Draw(3);
    ASSERT_EQ(triangle.drawnLines.size(), 3u);
    EXPECT_EQ(Objects(), base + 3);
    triangle.Erase();
    EXPECT_TRUE(triangle.drawnLines.empty());
    EXPECT_EQ(Objects(), base);

    NPolygon one({}, {{1, 1}});
    // A single point still yields one line object, while an outline without points yields none.
    one.Draw(1);
    EXPECT_EQ(one.drawnLines.size(), 1u);
    NPolygon none;
    none.Draw(1);
    EXPECT_TRUE(none.drawnLines.empty());
}

TEST_F(NPolygonDisplay, ShowPointsInAHostMessageBox) {
    NPolygon r({}, {{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    const ComPtr<IHostApplication> application = standin::Application();
    standin::Host().messageBoxes().clear();
    r.GrowRectangle(application.Get(), 1);
    ASSERT_EQ(standin::Host().messageBoxes().size(), 2u);  // before and after
    EXPECT_EQ(standin::Host().messageBoxes()[0].text,
              u"count=4\n(0.00000 0.00000) (2.00000 0.00000) (2.00000 1.00000) (0.00000 1.00000) ");
    // The 28 characters are the 8 of the count line, with its line break, plus 20 for the first
    // point and its trailing space. Growing by 1 moves the corner (0, 0) to (-1, -1).
    EXPECT_EQ(standin::Host().messageBoxes()[1].text.substr(0, 28), u"count=4\n(-1.00000 -1.00000) ");
}

TEST(NPolygonDebugText, ListsThePoints) {
    NPolygon p({}, {{1, 2}, {3.5, -4}});
    EXPECT_EQ(p.PointListText(), u"count=2\n(1.00000 2.00000) (3.50000 -4.00000) ");
    p.ShowPoints(nullptr);  // no host application: nothing shown
    NPolygon r({}, {{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    // A null application suppresses only the message boxes; the rectangle is still resized.
    r.GrowRectangle(nullptr, 0.5);
    EXPECT_EQ(r.points[0], (NPoint{-0.5, -0.5}));
    EXPECT_EQ(r.points[2], (NPoint{2.5, 1.5}));
    r.ShrinkRectangle(nullptr, 0.5);
    EXPECT_EQ(r.points[2], (NPoint{2, 1}));
}

}  // namespace
}  // namespace nesting
