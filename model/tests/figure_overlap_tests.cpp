// Overlap tests and slide distances between parts whose views come from the stand-in drawing.
#include "host/access/views.h"
#include "standin/host_state.h"
#include "host/entry/tests/library_fixture.h"
#include "model/figure.h"
#include "model/tests/contour_fixtures.h"
#include "model/tests/fake_macro_object.h"
#include "model/tests/in_step.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing_support::ExpectSameContours;
using testing_support::FakeMacroObject;
using testing_support::Rectangle;
using testing_support::RectangleHole;

// A part whose hull contours are the given outline (and holes) in a view of the drawing.
FigurePtr PartWithHull(std::vector<NPolygonPtr> hull, int view = 0) {
    auto twin = FakeMacroObject::Make();
    // The view is set on the twin, so the overlap test has to get it from there to place the hull.
    twin->viewNumber = view;
    FigurePtr part = MakeFigure(twin);
    part->hullContours = std::move(hull);
    // Both lists now hold the same polygon objects. Don't call Transform on such a part: the
    // shared polygons would be shifted once for each list.
    part->offsetContours = part->hullContours;
    return part;
}

class FigureOverlap : public testing::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
    }
};

// One pair of hulls with the expected answer. In a and b the first contour is the outline and the
// rest are holes.
struct OverlapCase {
    const char* name;
    std::vector<NPolygonPtr> a, b;
    bool overlaps;
    bool touchesValid;  // the outlines meet, so both valid flags are set from the answer
};

// WithParamInterface adds the parameter without a second Test base, which the drawing fixture
// already brings.
class FigureOverlapCases : public FigureOverlap, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(FigureOverlapCases, AnswersAndMarksBothParts) {
    const OverlapCase& c = GetParam();
    // The parts hold the case's own polygon objects, so the overlap test must leave the points as
    // they are.
    FigurePtr a = PartWithHull(c.a), b = PartWithHull(c.b);
    a->valid = b->valid = 2;  // neither 0 nor 1, to see whether the test wrote them
    EXPECT_EQ(a->OverlapsFigure(*b), c.overlaps);
    // Overlap writes 0 and a clear answer writes 1. Outlines that do not meet leave the 2 from
    // above, as in Apart, where one ends at x = 50 and the other starts at 60.
    const int expectedValid = c.touchesValid ? (c.overlaps ? 0 : 1) : 2;
    EXPECT_EQ(a->valid, expectedValid);
    EXPECT_EQ(b->valid, expectedValid);
    // Runs after the flag checks, because the reversed call may write both flags again.
    EXPECT_EQ(b->OverlapsFigure(*a), c.overlaps) << "the test is symmetric";
}

// In CrossingStrips neither strip has a corner inside the other, so testing corners alone would
// miss it. InsideAHole lies within the outline yet is clear, hence valid becomes 1.
// InTheSecondHole fails if only the first hole is tried. ReachingOutOfAHole runs to x = 90 while
// the hole ends at 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureOverlapCases,
    ::testing::Values(
        OverlapCase{"CrossingCorners", {Rectangle(0, 0, 50, 50)}, {Rectangle(40, 40, 90, 90)}, true, true},
        OverlapCase{"CrossingStrips", {Rectangle(0, 20, 100, 30)}, {Rectangle(40, 0, 50, 100)}, true, true},
        OverlapCase{"Apart", {Rectangle(0, 0, 50, 50)}, {Rectangle(60, 0, 90, 50)}, false, false},
        OverlapCase{"WhollyInsideTheOutline", {Rectangle(0, 0, 100, 100)}, {Rectangle(10, 10, 20, 20)}, true, true},
        OverlapCase{"InsideAHole",
                    {Rectangle(0, 0, 100, 100), RectangleHole(20, 20, 80, 80)},
                    {Rectangle(30, 30, 70, 70)},
                    false,
                    true},
        OverlapCase{"InTheSecondHole",
                    {Rectangle(0, 0, 100, 50), RectangleHole(5, 5, 45, 45), RectangleHole(55, 5, 95, 45)},
                    {Rectangle(60, 10, 90, 40)},
                    false,
                    true},
        OverlapCase{"ReachingOutOfAHole",
                    {Rectangle(0, 0, 100, 100), RectangleHole(20, 20, 80, 80)},
                    {Rectangle(30, 30, 90, 70)},
                    true,
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FigureOverlap, PartsWithoutHullsNeverOverlap) {
    FigurePtr a = PartWithHull({Rectangle(0, 0, 50, 50)}), b = PartWithHull({});
    EXPECT_FALSE(a->OverlapsFigure(*b));
    EXPECT_FALSE(b->OverlapsFigure(*a));
}

TEST_F(FigureOverlap, PartsInOtherViewsAreComparedInMillimetresOfTheFirstView) {
    const int second = CreateView();
    SetViewPlacement(second, 500, 0, 0.5);  // its origin lies 1000 mm right of view 0's
    FigurePtr a = PartWithHull({Rectangle(1000, 0, 1050, 50)}, 0);
    // Seen from the first view this spans x = 1020 to 1060 and meets the other part's 1000 to
    // 1050.
    FigurePtr b = PartWithHull({Rectangle(20, 20, 60, 60)}, second);
    // A deep copy, since a copied pointer would follow any change. The tolerance of 0.0 below also
    // rules out rounding left by moving the hull there and back.
    const auto before = std::vector<NPolygonPtr>{std::make_shared<NPolygon>(*b->hullContours[0])};
    EXPECT_TRUE(a->OverlapsFigure(*b));
    ExpectSameContours(b->hullContours, before, 0.0);
    FigurePtr c = PartWithHull({Rectangle(20, 20, 60, 60)}, 0);
    EXPECT_FALSE(a->OverlapsFigure(*c)) << "in the same view they lie apart";
}

TEST_F(FigureOverlap, AViewWithoutUsableScaleGivesNoOverlap) {
    const int flat = CreateView();
    standin::Host().ActiveDocument()->FindView(flat)->scale = 0.0;  // the host itself refuses to set it
    FigurePtr a = PartWithHull({Rectangle(0, 0, 50, 50)}, 0);
    // By plain numbers 10..40 lies inside 0..50, so the answer false can come only from the
    // unusable view.
    FigurePtr b = PartWithHull({Rectangle(10, 10, 40, 40)}, flat);
    EXPECT_FALSE(a->OverlapsFigure(*b));
    FigurePtr lost = PartWithHull({Rectangle(10, 10, 40, 40)}, 42);
    EXPECT_FALSE(a->OverlapsFigure(*lost)) << "a view the drawing does not have";
}

// Runs without the drawing fixture, unlike the overlap tests. The free way along x is 30 - 10 =
// 20.
TEST(FigureSlide, APartSlidesAgainstAnotherUntilItTouches) {
    FigurePtr fixed = PartWithHull({Rectangle(30, 0, 40, 10)});
    FigurePtr moving = PartWithHull({Rectangle(0, 0, 10, 10)});
    // The kernel's bisection stops within 2e-4 of contact.
    EXPECT_NEAR(fixed->SlideDistance(*moving, {1, 0}), 20, 2e-4);
    // The distance stays strictly below 20, so the moved part stops just short of contact.
    EXPECT_LT(fixed->SlideDistance(*moving, {1, 0}), 20);
    FigurePtr away = PartWithHull({Rectangle(0, 50, 10, 60)});
    // At y = 50..60 the part passes above the fixed one at 0..10. A slide without contact gives
    // 0.0, and so does a part without hulls on either side.
    EXPECT_EQ(fixed->SlideDistance(*away, {1, 0}), 0.0) << "outside the swept box";
    EXPECT_EQ(fixed->SlideDistance(*MakeFigure(nullptr), {1, 0}), 0.0);
    EXPECT_EQ(MakeFigure(nullptr)->SlideDistance(*moving, {1, 0}), 0.0);
}

}  // namespace
}  // namespace nesting
