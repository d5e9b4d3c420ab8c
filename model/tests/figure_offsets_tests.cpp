// Offset and hull contours, areas and first readings of parts, measured by the stand-in host.
#include "host/entry/tests/library_fixture.h"
#include "model/figure.h"
#include "model/tests/contour_fixtures.h"
#include "model/tests/fake_macro_object.h"
#include "model/tests/in_step.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing_support::FakeMacroObject;
using testing_support::FakeTwin;
using testing_support::Polygon;
using testing_support::Rectangle;
using testing_support::RectangleHole;

class FigureOffsets : public testing::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
    }
    // A 100 x 100 plate with a 20 x 20 hole, read at placement (0, 0, 0).
    static FigurePtr Plate(FakeTwin twin = FakeMacroObject::Make()) {
        // The contours are assigned, not read, so the box stays unset until a build. The default
        // argument runs Make anew on each call that passes no twin.
        FigurePtr part = MakeFigure(std::move(twin));
        part->outerContours = {Rectangle(0, 0, 100, 100), RectangleHole(40, 40, 60, 60)};
        return part;
    }
};

TEST_F(FigureOffsets, OutlineGrowsByHalfTheGapCounterClockwiseAndHolesShrinkClockwise) {
    FigurePtr part = Plate();
    // Gap 10 moves each edge by 5 into the free space: the outline 0..100 becomes -5..105 and the
    // hole 40..60 becomes 45..55.
    part->BuildOffsetContours(5, 10, nullptr);
    ASSERT_EQ(part->offsetContours.size(), 2u);
    const NPolygon& outline = *part->offsetContours[0];
    const NPolygon& hole = *part->offsetContours[1];
    EXPECT_TRUE(outline.IsCounterClockwise());
    EXPECT_FALSE(hole.IsCounterClockwise());
    EXPECT_NEAR(outline.BoundingBox().minX, -5, 0.01);
    EXPECT_NEAR(outline.BoundingBox().maxY, 105, 0.01);
    EXPECT_NEAR(hole.BoundingBox().minX, 45, 0.01);
    EXPECT_NEAR(hole.BoundingBox().maxX, 55, 0.01);
    EXPECT_NEAR(part->box.minX, -5, 0.01) << "the box is the offset outline's";
    // An error of 0.01 on all four edges changes the area by about 4 * 110 * 0.01 = 4.4, which the
    // tolerance of 5 covers.
    EXPECT_NEAR(part->boxArea, 110 * 110, 5);
    EXPECT_EQ(part->convex, 1);

    ASSERT_EQ(part->hullContours.size(), 2u);
    EXPECT_NEAR(part->hullContours[0]->BoundingBox().minX, -4.9, 0.01) << "hulls lie 0.1 inside";
    EXPECT_NEAR(part->hullContours[1]->BoundingBox().minX, 44.9, 0.01) << "and their holes 0.1 wider";
}

TEST_F(FigureOffsets, ANotchedOutlineIsNotConvex) {
    FigurePtr part = MakeFigure(FakeMacroObject::Make());
    // The notch runs from x = 40 to 60. Gap 4 moves each wall by 2, so it stays 16 wide and the
    // outline keeps its dent.
    part->outerContours = {Polygon({{0, 0}, {100, 0}, {100, 50}, {60, 50}, {60, 20}, {40, 20}, {40, 50}, {0, 50}})};
    part->BuildOffsetContours(5, 4, nullptr);
    ASSERT_FALSE(part->offsetContours.empty());
    EXPECT_EQ(part->convex, 0);
}

TEST_F(FigureOffsets, ANarrowSlotIsClosedBeforeTheOffset) {
    FigurePtr part = MakeFigure(FakeMacroObject::Make());
    // The slot is 4 wide, from x = 48 to 52. Gap 2 alone would narrow it by 1 on each side and
    // leave it open, so a filled point at (50, 35) shows a separate closing step.
    part->outerContours = {Polygon({{0, 0}, {100, 0}, {100, 50}, {52, 50}, {52, 20}, {48, 20}, {48, 50}, {0, 50}})};
    part->BuildOffsetContours(5, 2, nullptr);
    ASSERT_EQ(part->offsetContours.size(), 1u);
    EXPECT_TRUE(part->offsetContours[0]->ContainsPoint({50, 35}, false)) << "the slot is filled";
    EXPECT_EQ(part->outerContours[0]->points.size(), 8u) << "the outer contour keeps its slot";
}

TEST_F(FigureOffsets, AtGapZeroEveryMoveShiftsEachPolygonOnce) {
    FigurePtr part = Plate();
    part->BuildOffsetContours(5, 0, nullptr);
    ASSERT_EQ(part->offsetContours.size(), 2u);
    // With no gap both lists have the same shapes. If they also shared the polygon objects,
    // Transform would shift them once per list and the hole would land at 60 instead of 50.
    for (const NPolygonPtr& offset : part->offsetContours)
        for (const NPolygonPtr& outer : part->outerContours) EXPECT_NE(offset, outer) << "lists share no polygon";
    part->Transform(10, 0, 0, false);
    EXPECT_NEAR(part->outerContours[1]->BoundingBox().minX, 50, 1e-9);
    EXPECT_NEAR(part->offsetContours[1]->BoundingBox().minX, 50, 1e-9);
    EXPECT_NEAR(part->outerContours[0]->BoundingBox().minX, 10, 1e-9);
    EXPECT_NEAR(part->offsetContours[0]->BoundingBox().minX, 10, 1e-9);
}

TEST_F(FigureOffsets, AFailedOutlineOffsetLeavesThePartWithoutOffsets) {
    FigurePtr part = Plate();
    standin::Host().faults().Fail("BuildEquidistant", E_FAIL, 1);  // the outline's; the hole's works
    part->BuildOffsetContours(5, 10, nullptr);
    EXPECT_TRUE(part->offsetContours.empty()) << "a hole must not stand in for the outline";
    EXPECT_TRUE(part->hullContours.empty());
    // Plate does not set the box, so 0 means the failed build left it alone; falling back to the
    // outer contours would give 100.
    EXPECT_EQ(part->box.maxX, 0.0) << "the box is not updated";
}

TEST_F(FigureOffsets, BuildingAgainChangesNothingEvenWithAnotherGap) {
    FigurePtr part = Plate();
    part->BuildOffsetContours(5, 10, nullptr);
    // Copies the pointers, so the comparison below asks for the same polygon objects and not just
    // equal shapes.
    const std::vector<NPolygonPtr> first = part->offsetContours;
    part->BuildOffsetContours(5, 30, nullptr);
    EXPECT_EQ(part->offsetContours, first);
    // Existing offsets block a new build, so a changed gap takes effect only after this call. Half
    // of 30 then puts the left edge at -15.
    part->ClearOffsetContours();
    part->BuildOffsetContours(5, 30, nullptr);
    EXPECT_NEAR(part->offsetContours[0]->BoundingBox().minX, -15, 0.01);
}

TEST_F(FigureOffsets, ASameShapePartLendsCopiesMovedToThisPartsOrigin) {
    FakeTwin sourceTwin = FakeMacroObject::Make();
    FigurePtr source = Plate(sourceTwin);
    source->BuildOffsetContours(5, 10, nullptr);
    // Puts the source's offset outline at x = 295, so the copy must come back by 300 to start at
    // -5.
    source->Transform(300, 0, 0, false);
    // Counted after the source's own build, so an increase could come only from the second part.
    const int equidistants = standin::Host().faults().Calls("BuildEquidistant");
    FigurePtr part = Plate();
    part->BuildOffsetContours(5, 10, source);
    EXPECT_EQ(standin::Host().faults().Calls("BuildEquidistant"), equidistants) << "no host offset";
    ASSERT_EQ(part->offsetContours.size(), 2u);
    EXPECT_NE(part->offsetContours[0], source->offsetContours[0]);
    EXPECT_NEAR(part->offsetContours[0]->BoundingBox().minX, -5, 0.01);
    EXPECT_NEAR(part->box.minX, -5, 0.01);
    EXPECT_EQ(part->convex, 1);
}

TEST_F(FigureOffsets, FirstReadingTakesNameHeightsContoursAreaCutLengthAndFill) {
    FakeTwin twin = FakeMacroObject::Make();
    twin->name = u"plate";
    twin->textHeights = {3.5};
    twin->contours = {Rectangle(0, 0, 100, 100), RectangleHole(40, 40, 50, 50)};
    twin->fills = {kFigureFillColor};  // left from an earlier reading
    FigurePtr part = MakeFigure(twin);
    part->ReadFromHost();
    EXPECT_EQ(part->objectName, u"plate");
    EXPECT_EQ(part->labelHeights, std::vector<double>{3.5});
    ASSERT_EQ(part->outerContours.size(), 2u);
    // 100 * 100 less the hole's 10 * 10 gives 9900. The cut length adds both perimeters, 400 + 40.
    EXPECT_NEAR(part->area, 9900, 1e-6);
    EXPECT_NEAR(part->cutLength, 440, 1e-9);
    // No offsets exist after a first reading, so the box is that of the outer outline.
    EXPECT_EQ(part->box.maxX, 100);
    ASSERT_EQ(twin->fills.size(), 1u);
    EXPECT_EQ(twin->fillOutlines.size(), 2u) << "the fill was drawn again over the outlines read";

    twin->name = u"renamed";
    part->ReadFromHost();
    EXPECT_EQ(part->objectName, u"plate") << "a part with contours is read once";
}

TEST_F(FigureOffsets, AHostObjectWithoutOutlineIsRemovedUnlessKept) {
    FakeTwin twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);
    // The twin has no contours, so the part deletes the host object and lets go of its pointer.
    part->ReadFromHost();
    EXPECT_FALSE(part->GetMacroObject());
    EXPECT_EQ(twin->deleteCalls, 1);

    FakeTwin kept = FakeMacroObject::Make();
    // The first reading needs an outline, or the part would drop this twin before the case under
    // test begins.
    kept->contours = {Rectangle(0, 0, 10, 10)};
    FigurePtr keptPart = MakeFigure(kept);
    keptPart->keepHostObject = 1;
    keptPart->ReadFromHost();
    kept->contours.clear();
    // Called directly because ReadFromHost does not read a part again once it has contours.
    keptPart->ReadContoursFromHost();
    EXPECT_FALSE(keptPart->GetMacroObject());
    // The flag decides only whether the host object is deleted; the part releases its pointer
    // either way.
    EXPECT_EQ(kept->deleteCalls, 0);
    EXPECT_TRUE(keptPart->outerContours.empty());
}

}  // namespace
}  // namespace nesting
