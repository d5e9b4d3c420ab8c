// Offsetting outlines and holes through the host's equidistant, and areas measured by the host:
// the worked examples, generated circles against the analytic offset, the wrong-side rebuild, and
// a drawing left as it was, also when a host call fails.
#include "geometry/primitives.h"
#include "host/access/curve_read_tolerance.h"
#include "host/access/offset_contours.h"
#include "host/access/polygon_area.h"
#include "host/entry/tests/library_fixture.h"
#include "platform/com_error.h"

#include <cmath>

namespace nesting {
namespace {

using standin::Host;

// The corners run counter-clockwise from the lower left and are reversed for a clockwise square.
// The sides are parallel to the axes, so the box width equals the side and shows an offset
// directly: 5 outward on each side turns 100 into 110.
NPolygonPtr Square(double x0, double y0, double size, bool ccw) {
    std::vector<NPoint> points{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
    if (!ccw) std::reverse(points.begin(), points.end());
    auto polygon = std::make_shared<NPolygon>(NPoint{}, points);
    polygon->UpdateBoundingBox();
    return polygon;
}

// The corners lie on the circle and the edges inside it, by at most radius * (1 - cos(Pi / n)).
// The sign of the angle sets the direction.
NPolygonPtr RegularPolygon(NPoint centre, double radius, int n, bool ccw) {
    std::vector<NPoint> points;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * Pi * i / n * (ccw ? 1 : -1);
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    auto polygon = std::make_shared<NPolygon>(NPoint{}, points);
    polygon->UpdateBoundingBox();
    return polygon;
}

// Recomputes the box on a copy, so the result depends only on the points and the polygon passed in
// stays unchanged.
double Width(const NPolygon& polygon) {
    NPolygon copy = polygon;
    copy.UpdateBoundingBox();
    return copy.bounds.maxX - copy.bounds.minX;
}

// ObjectCount covers the whole document, not one view, so a helper object left anywhere shows up
// when a test compares the count before and after.
class OffsetContoursTest : public testing::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
        // This is a global that one test below changes, so every test has to start from the
        // default.
        CurveReadTolerance = kDefaultCurveReadTolerance;
    }
    static std::size_t ObjectCount() { return Host().ActiveDocument()->objects.size(); }
};

TEST_F(OffsetContoursTest, TinyDistanceGivesTheInputPolygonsThemselves) {
    const std::vector<NPolygonPtr> input{Square(0, 0, 100, true), Square(40, 40, 20, false)};
    std::vector<NPolygonPtr> out;
    OffsetContours(input, 0.00005, 0, out);
    // Compares shared pointers, so the very same polygon objects must come back, not equal copies.
    EXPECT_EQ(out, input);
    std::vector<NPolygonPtr> same = input;
    OffsetContours(same, 0.00005, 0, same);
    EXPECT_EQ(same, input) << "input and output the same list: nothing happens";
    EXPECT_EQ(Host().faults().Calls("BuildEquidistant"), 0);
}

TEST_F(OffsetContoursTest, SquareWithHoleGrowsOutlineAndShrinksHoleOnEitherFirstSide) {
    // With distance d the outline's box becomes 100 + 2d and the hole's 20 - 2d: 110 and 10 for 5,
    // 90 and 30 for -5. The hole's direction must not matter.
    struct Case {
        const char* name;
        bool holeCcw;
        bool wrongSideFirst;
        double distance;
        double outline, hole;  // expected box widths
    };
    for (const Case& c : {Case{"hole clockwise", false, false, 5, 110, 10}, Case{"hole counter-clockwise", true, false, 5, 110, 10},
                          Case{"host on the wrong side", false, true, 5, 110, 10},
                          Case{"negative distance", false, false, -5, 90, 30},
                          Case{"negative, wrong side", true, true, -5, 90, 30}}) {
        // Makes the host build on the wrong side, so the result is right only if that is noticed
        // and the equidistant built again.
        Host().equidistantOnWrongSide = c.wrongSideFirst;
        const std::size_t before = ObjectCount();
        // The counter runs on across the cases, so each case needs its own starting value.
        const int builds = Host().faults().Calls("BuildEquidistant");
        std::vector<NPolygonPtr> out;
        OffsetContours({Square(0, 0, 100, true), Square(40, 40, 20, c.holeCcw)}, c.distance, 0, out);
        ASSERT_EQ(out.size(), 2u) << c.name;
        EXPECT_NEAR(Width(*out[0]), c.outline, 1e-6) << c.name;
        EXPECT_NEAR(Width(*out[1]), c.hole, 1e-6) << c.name;
        EXPECT_EQ(ObjectCount(), before) << c.name << ": no contour or equidistant left";
        // Two polygons need two builds; the third is the repeat. With a negative distance only the
        // widths and the object count are checked.
        if (c.wrongSideFirst && c.distance > 0) {
            EXPECT_EQ(Host().faults().Calls("BuildEquidistant") - builds, 3) << "the outline built again";
        }
    }
}

TEST_F(OffsetContoursTest, OffsetOfGeneratedCirclesKeepsToTheTrueOffsetWithinTheReadTolerance) {
    // An outline and a hole, each a fine polygon of a circle; the host offsets them by true arcs,
    // which the reader turns into chords within the read tolerance: inside the arcs.
    struct Case {
        double radius, distance, tolerance;
    };
    // The holes end with radii 50 / 2 - 5 = 20 and 30 / 2 - 12 = 3, so both must stay above zero
    // when cases are added.
    for (const Case& c : {Case{50, 5, 2.5}, Case{50, 5, 0.1}, Case{30, 12, 1.0}}) {
        // Must be set before the call, which reads the host's arcs back with it.
        CurveReadTolerance = c.tolerance;
        const NPoint centre{200, 100};
        std::vector<NPolygonPtr> out;
        const int n = 240;
        OffsetContours({RegularPolygon(centre, c.radius, n, true), RegularPolygon(centre, c.radius / 2, n, false)},
                       c.distance, 0, out);
        // The offset of the fine polygon lies within its own deviation from the circle's offset.
        const double deviation = c.radius * (1 - std::cos(Pi / n)) + 1e-3;
        ASSERT_EQ(out.size(), 2u);
        const double grown = c.radius + c.distance, shrunk = c.radius / 2 - c.distance;
        for (int k = 0; k < 2; ++k) {
            const double expected = k == 0 ? grown : shrunk;
            const std::vector<NPoint>& points = out[k]->points;
            ASSERT_GE(points.size(), 3u);
            for (std::size_t i = 0; i < points.size(); ++i) {
                const NPoint& p = points[i];
                // Wraps round, so the closing edge from the last point to the first is checked
                // too.
                const NPoint& q = points[(i + 1) % points.size()];
                EXPECT_NEAR(Distance(p, centre), expected, deviation) << "chord ends on the offset circle";
                const NPoint mid{(p.x + q.x) / 2, (p.y + q.y) / 2};
                // The middle of a chord is where it lies deepest inside its arc, so the read
                // tolerance applies there. Upward only 1e-3 is allowed, because a chord never
                // bulges outside the arc, for the hole as for the outline.
                EXPECT_GE(Distance(mid, centre), expected - c.tolerance - deviation);
                EXPECT_LE(Distance(mid, centre), expected + 1e-3);
            }
        }
    }
}

TEST_F(OffsetContoursTest, VanishingHoleGivesNothingForIt) {
    std::vector<NPolygonPtr> out;
    // A hole 8 wide that loses 5 on each side has nothing left, so the list holds the outline
    // alone, with no empty polygon in the hole's place.
    OffsetContours({Square(0, 0, 100, true), Square(40, 40, 8, false)}, 5, 0, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(Width(*out[0]), 110, 1e-6);
}

TEST_F(OffsetContoursTest, FailingHostLeavesNoStrayObjects) {
    const std::size_t before = ObjectCount();
    // The last argument limits the failure to one call. The outline is offset first and takes it;
    // the hole's build then succeeds.
    Host().faults().Fail("BuildEquidistant", E_FAIL, 1);
    std::vector<NPolygonPtr> out;
    OffsetContours({Square(0, 0, 100, true), Square(40, 40, 20, false)}, 5, 0, out);
    EXPECT_EQ(out.size(), 1u) << "the outline's equidistant could not be built: only the hole's";
    EXPECT_EQ(ObjectCount(), before);

    // These two failures come out as ComError, unlike a failed build, approximation or contour,
    // which only leaves the polygon out. The objects made so far must be deleted on this path as
    // well.
    for (const char* call : {"IHostGroup::GetObjects", "GetObjectInterface"}) {
        // Removes the failure planned by the step before, so each step tests one failing call.
        Host().faults().Clear();
        Host().faults().Fail(call, E_FAIL, 1);
        out.clear();
        EXPECT_THROW(OffsetContours({Square(0, 0, 100, true)}, 5, 0, out), ComError) << call;
        EXPECT_EQ(ObjectCount(), before) << call << ": contour, equidistant and approximation deleted";
    }
    Host().faults().Clear();
    Host().faults().Fail("ApproximateObject", E_FAIL, 1);
    // Emptied by hand, so that the emptiness check below cannot be met or spoiled by earlier
    // results.
    out.clear();
    OffsetContours({Square(0, 0, 100, true)}, 5, 0, out);
    EXPECT_TRUE(out.empty()) << "an equidistant that reads as nothing gives nothing";
    EXPECT_EQ(ObjectCount(), before);

    Host().faults().Clear();
    Host().faults().Fail("BeginContour", E_FAIL, 1);
    out.clear();
    OffsetContours({Square(0, 0, 100, true)}, 5, 0, out);
    EXPECT_TRUE(out.empty()) << "no contour, no equidistant";
    EXPECT_EQ(ObjectCount(), before) << "the contour's lines are not drawn into the view instead";
}

TEST_F(OffsetContoursTest, PolygonAreaSubtractsHoles) {
    const std::size_t before = ObjectCount();
    // 100 * 100 - 10 * 10 = 9900. A clockwise outline on its own, in the next check, still counts
    // as positive.
    EXPECT_NEAR(PolygonArea({Square(0, 0, 100, true), Square(40, 40, 10, false)}), 9900, 1e-9);
    EXPECT_NEAR(PolygonArea({Square(0, 0, 100, false)}), 10000, 1e-9) << "either direction";
    EXPECT_EQ(PolygonArea({}), 0.0);
    // A polygon without points adds nothing and does not raise.
    EXPECT_NEAR(PolygonArea({Square(0, 0, 10, true), std::make_shared<NPolygon>()}), 100, 1e-9);
    // Four corners at radius 10 make a square with diagonal 20, so its area is 20 * 20 / 2 = 200.
    EXPECT_NEAR(PolygonArea({RegularPolygon({0, 0}, 10, 4, true)}), 200, 1e-9);
    // The exact area of the polygon, as n triangles with two sides r and the angle 2 * Pi / n
    // between them. The circle's own area would differ by far more than the 1e-6 allowed.
    const auto ring = [](double r, int n) { return n * r * r * std::sin(2 * Pi / n) / 2; };
    EXPECT_NEAR(PolygonArea({RegularPolygon({30, 40}, 50, 240, true), RegularPolygon({30, 40}, 20, 90, false)}),
                ring(50, 240) - ring(20, 90), 1e-6);
    EXPECT_EQ(ObjectCount(), before);
}

}  // namespace
}  // namespace nesting
