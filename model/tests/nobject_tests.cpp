// The object base: operations without a twin, selection, style, references and view moves.
#include "model/figure.h"
#include "model/sheet.h"
#include "model/tests/contour_fixtures.h"
#include "model/tests/fake_macro_object.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing_support::FakeMacroObject;
using testing_support::Rectangle;

TEST(NObjectWithoutTwin, AnswersZeroAndDoesNothing) {
    NObject object(nullptr);
    EXPECT_EQ(object.GetViewNumber(), 0);
    EXPECT_EQ(object.GetReference(), 0u);
    EXPECT_FALSE(object.HasReference(0));
    EXPECT_FALSE(object.HasReference(5));
    // The outputs start out nonzero, so a zero afterwards proves that GetPlacement wrote them and
    // did not just return early.
    double x = 7, y = 8, angle = 9;
    object.GetPlacement(x, y, angle);
    EXPECT_EQ(x, 0.0) << "outputs are set even without a twin";
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(angle, 0.0);
    object.Transform(1, 2, 3, false);
    object.Mirror();
    object.RemoveFromHost();
    object.MoveToView(3, true);
    object.SetSelected(true);
    // The mark follows the twin: with no twin to select, SetSelected(true) has to leave it at 0.
    EXPECT_EQ(object.selected, 0);
    object.Save();
    // With no twin there is nothing to read, and Load reports that as success, not as a failure.
    EXPECT_TRUE(object.Load());
}

TEST(NObjectWithoutTwin, APartStillMovesItsContours) {
    FigurePtr part = MakeFigure(nullptr);
    part->outerContours = {Rectangle(0, 0, 10, 10)};
    part->offsetContours = {Rectangle(-1, -1, 11, 11)};
    part->Transform(5, 0, 0, false);
    // The box takes in the offset contour: its left edge -1 moved by 5 gives 4, whereas the outer
    // contour alone would give 5.
    EXPECT_NEAR(part->box.minX, 4, 1e-12);
    // A shift is asked for, but it would have to come from the twin, so without one the box stays
    // where it was.
    part->MoveToView(2, true);
    EXPECT_NEAR(part->box.minX, 4, 1e-12);
}

TEST(NObject, KindsAreSetByEachClass) {
    auto twin = FakeMacroObject::Make();
    EXPECT_EQ(MakeFigure(twin)->kind, 2);
    EXPECT_EQ(MakeFigure(twin)->hostKind, MacroObjectKind::Part);
    Sheet sheet(twin);
    EXPECT_EQ(sheet.kind, 1);
    EXPECT_EQ(sheet.hostKind, MacroObjectKind::Sheet);
    EXPECT_EQ(sheet.valid, 1);
    EXPECT_EQ(sheet.box.minX, 0.0);
    EXPECT_EQ(sheet.box.maxX, 0.0);
}

TEST(NObject, SelectingAsAlreadyMarkedMakesNoHostCall) {
    auto twin = FakeMacroObject::Make();
    NObject object(twin);
    // The mark is set directly, past the host. SetSelected(true) then finds the wanted state
    // already there and must skip the call, while the toggle from 1 to 0 has to make exactly one.
    object.selected = 1;
    object.SetSelected(true);
    EXPECT_EQ(twin->selectCalls, 0);
    object.ToggleSelected();
    EXPECT_EQ(twin->selectCalls, 1);
    EXPECT_FALSE(twin->selected);
    EXPECT_EQ(object.selected, 0);
    // SyncSelected works the other way round, from twin to object: it copies the flag into the
    // mark, and the call count stays at 1.
    twin->selected = true;
    object.SyncSelected();
    EXPECT_EQ(object.selected, 1);
    EXPECT_EQ(twin->selectCalls, 1);
}

TEST(NObject, StyleFollowsTheValidFlag) {
    auto twin = FakeMacroObject::Make();
    NObject object(twin);
    object.valid = 0;
    object.ApplyValidStyle();
    EXPECT_EQ(twin->displayStyle, 3);
    object.valid = 1;
    object.ApplyValidStyle();
    EXPECT_EQ(twin->displayStyle, 1);
}

TEST(NObject, RemovingKeepsHostObjectsReadFromTheDrawing) {
    auto kept = FakeMacroObject::Make();
    NObject fromDrawing(kept);
    fromDrawing.keepHostObject = 1;
    fromDrawing.RemoveFromHost();
    EXPECT_EQ(kept->deleteCalls, 0);
    auto made = FakeMacroObject::Make();
    NObject created(made);
    created.RemoveFromHost();
    EXPECT_EQ(made->deleteCalls, 1);
}

TEST(NObject, ReferenceComesFromTheTwin) {
    auto twin = FakeMacroObject::Make(4242);
    NObject object(twin);
    EXPECT_EQ(object.GetReference(), 4242u);
    EXPECT_TRUE(object.HasReference(4242));
    EXPECT_FALSE(object.HasReference(4243));
    // Zero is asked for because GetReference answers 0 when there is no twin. HasReference must
    // not take that 0 for a match.
    twin->Delete();
    EXPECT_FALSE(object.HasReference(0)) << "a twin that lost its object has no reference";
}

TEST(NObject, MovingIntoTheSameViewShiftsNothing) {
    auto twin = FakeMacroObject::Make();
    twin->viewNumber = 2;
    // The twin holds a nonzero shift although the part is already in view 2, so a shift applied by
    // mistake would show as 500.
    twin->viewShift = {500, 500};
    FigurePtr part = MakeFigure(twin);
    part->offsetContours = {Rectangle(0, 0, 10, 10)};
    part->MoveToView(2, true);
    EXPECT_EQ(twin->x, 0.0) << "the twin reports no shift, so none is applied";
    EXPECT_NEAR(part->offsetContours[0]->points[0].x, 0.0, 0.0);
}

TEST(NObject, MovingIntoAnotherViewAppliesTheShiftOnRequest) {
    auto twin = FakeMacroObject::Make();
    twin->viewShift = {300, -40};
    FigurePtr part = MakeFigure(twin);
    part->offsetContours = {Rectangle(0, 0, 10, 10)};
    part->MoveToView(1, true);
    EXPECT_EQ(twin->viewNumber, 1);
    EXPECT_EQ(twin->x, 300.0);
    EXPECT_EQ(twin->y, -40.0);
    EXPECT_NEAR(part->box.minX, 300.0, 1e-12);
    // The twin still holds the shift of 300, so applying it again would give 600. With false the
    // view changes and the placement stays.
    part->MoveToView(2, false);
    EXPECT_EQ(twin->x, 300.0);
}

}  // namespace
}  // namespace nesting
