// Sheets: outline in sheet-local millimetres, size, containment of parts and picked points.
#include "host/access/views.h"
#include "host/entry/tests/library_fixture.h"
#include "model/figure.h"
#include "model/sheet.h"
#include "model/tests/contour_fixtures.h"
#include "model/tests/fake_macro_object.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing_support::FakeMacroObject;
using testing_support::FakeTwin;
using testing_support::Polygon;
using testing_support::Rectangle;

// Puts a sheet into a view whose origin is (120, 40) at scale 0.1. The twin's 300 x 150 rectangle
// in layout-sheet coordinates is therefore a 3000 x 1500 sheet in millimetres. The sheet has no
// outline until a test calls ReadFromHost.
class SheetTest : public testing::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
        // The view is created in the drawing made just before, so the order of these steps
        // matters; its number then ties the twin, and with it the sheet, to this placement.
        view = CreateView();
        SetViewPlacement(view, 120, 40, 0.1);
        twin = FakeMacroObject::Make();
        twin->ownKind = static_cast<int>(MacroObjectKind::Sheet);
        twin->viewNumber = view;
        twin->name = u"Лист1";
        // The rectangle as the twin reports it, in layout-sheet coordinates.
        twin->outlines = {Rectangle(120, 40, 420, 190)};
        sheet = std::make_shared<Sheet>(twin);
    }
    // The box is given directly in millimetres and bypasses reading from the host; the part's twin
    // supplies only the view number. UpdateBox has to follow the assignment, because the part's
    // box is derived from its offset contours.
    FigurePtr PartWithBox(double x0, double y0, double x1, double y1, int partView) {
        auto partTwin = FakeMacroObject::Make();
        partTwin->viewNumber = partView;
        FigurePtr part = MakeFigure(partTwin);
        part->offsetContours = {Rectangle(x0, y0, x1, y1)};
        part->UpdateBox();
        return part;
    }

    int view = 0;
    FakeTwin twin;
    SheetPtr sheet;
};

// The corner (120, 40) is the view's origin and becomes (0, 0); the far corner gives (420 - 120) /
// 0.1 = 3000 and (190 - 40) / 0.1 = 1500.
TEST_F(SheetTest, OutlineIsReadInSheetMillimetresFromTheOrigin) {
    sheet->ReadFromHost();
    ASSERT_TRUE(sheet->outline);
    EXPECT_EQ(sheet->objectName, u"Лист1");
    EXPECT_NEAR(sheet->box.minX, 0, 1e-9);
    EXPECT_NEAR(sheet->box.minY, 0, 1e-9);
    EXPECT_NEAR(sheet->box.maxX, 3000, 1e-9);
    EXPECT_NEAR(sheet->box.maxY, 1500, 1e-9);
    EXPECT_NEAR(sheet->GetLength(), 3000, 1e-9);
    EXPECT_NEAR(sheet->GetWidth(), 1500, 1e-9);
}

TEST_F(SheetTest, ATwinWithoutOutlineKeepsThePreviousOne) {
    sheet->ReadFromHost();
    // Shared pointers are compared here, so the test asks for the very same polygon object to be
    // kept, not for an equal one read again.
    const NPolygonPtr first = sheet->outline;
    twin->outlines.clear();
    sheet->ReadFromHost();
    EXPECT_EQ(sheet->outline, first);
}

TEST_F(SheetTest, AViewWithoutUsableScaleKeepsThePreviousOutline) {
    sheet->ReadFromHost();
    const NPolygonPtr first = sheet->outline;
    standin::Host().ActiveDocument()->FindView(view)->scale = 0.0;
    // The smaller rectangle makes an accepted reading visible: if it were taken, the length would
    // no longer be 3000.
    twin->outlines = {Rectangle(0, 0, 10, 10)};
    sheet->ReadFromHost();
    EXPECT_EQ(sheet->outline, first);
    EXPECT_NEAR(sheet->GetLength(), 3000, 1e-9);
    twin->viewNumber = 99;  // a view the drawing does not have
    sheet->ReadFromHost();
    EXPECT_NEAR(sheet->GetLength(), 3000, 1e-9);
}

TEST_F(SheetTest, OnlyARectangleIsResized) {
    sheet->ReadFromHost();
    sheet->SetLength(2500);
    EXPECT_EQ(twin->length, 2500);
    sheet->SetWidth(1250);
    EXPECT_EQ(twin->width, 1250);
    // The cut corner leaves the bounding box at 300 x 150, so comparing box sizes would not tell
    // this outline from the rectangle; the shape itself has to be examined.
    twin->outlines = {Polygon({{120, 40}, {420, 40}, {420, 190}, {200, 190}, {120, 120}})};
    sheet->ReadFromHost();
    // Both calls pass 1000, which differs from the 2500 and 1250 set before, so the twin's
    // unchanged values show that neither call reached it.
    sheet->SetLength(1000);
    sheet->SetWidth(1000);
    EXPECT_EQ(twin->length, 2500) << "a cut corner cannot be resized";
    EXPECT_EQ(twin->width, 1250);
}

TEST_F(SheetTest, HoldsPartsOfItsViewWhoseBoxLiesInsideWithinTheTolerance) {
    sheet->ReadFromHost();
    EXPECT_TRUE(sheet->ContainsFigure(PartWithBox(0, 0, 3000, 1500, view))) << "touching the edges";
    // The two cases bracket the tolerance: 0.00005 mm beyond the edge still counts as inside,
    // 0.001 mm does not.
    EXPECT_TRUE(sheet->ContainsFigure(PartWithBox(-0.00005, 10, 100, 100, view)));
    EXPECT_FALSE(sheet->ContainsFigure(PartWithBox(-0.001, 10, 100, 100, view)));
    EXPECT_FALSE(sheet->ContainsFigure(PartWithBox(10, 10, 100, 100, view + 1))) << "another view";
    EXPECT_FALSE(sheet->ContainsFigure(nullptr));
    // No second reading follows, so the view number has to be asked of the twin when the question
    // is put, not remembered from ReadFromHost.
    twin->viewNumber = 0;
    EXPECT_TRUE(sheet->ContainsFigure(PartWithBox(10, 10, 100, 100, view + 1))) << "a sheet in view 0 holds any";
}

TEST_F(SheetTest, AcrossViewsTheBoxMovesByTheViewOrigin) {
    sheet->ReadFromHost();
    // The view's origin (120, 40) at scale 0.1 lies at (1200, 400) in millimetres of the view.
    EXPECT_TRUE(sheet->ContainsFigureAcrossViews(PartWithBox(1300, 500, 1400, 600, 0)));
    // Shifted by the origin this box starts at 100 - 1200 = -1100, far left of the sheet. The
    // accepted box above becomes 100..200 in both directions.
    EXPECT_FALSE(sheet->ContainsFigureAcrossViews(PartWithBox(100, 100, 200, 200, 0)));
    // The same numbers pass when the part is in the sheet's own view, because no shift is applied
    // there.
    EXPECT_TRUE(sheet->ContainsFigureAcrossViews(PartWithBox(100, 100, 200, 200, view)));
    EXPECT_FALSE(sheet->ContainsFigureAcrossViews(nullptr));
}

TEST_F(SheetTest, PickedPointsAreInsideOnlyStrictlyWithinTheOutline) {
    sheet->ReadFromHost();
    // Points are picked in the current view, which is the sheet's.
    EXPECT_TRUE(sheet->ContainsHostPoint({1500, 700}));
    EXPECT_FALSE(sheet->ContainsHostPoint({3000, 700})) << "on the outline";
    EXPECT_FALSE(sheet->ContainsHostPoint({3100, 700}));
    // A second sheet over the same twin has no outline of its own until it is read, however
    // complete the twin's data is.
    Sheet empty(twin);
    EXPECT_FALSE(empty.ContainsHostPoint({1500, 700})) << "no outline";
}

TEST_F(SheetTest, APartSlidesInsideTheOutlineUpToTheEdge) {
    sheet->ReadFromHost();
    FigurePtr part = PartWithBox(2000, 100, 2100, 200, view);
    // The part's right side is at 2100 and the sheet ends at 3000, which leaves 900.
    EXPECT_NEAR(sheet->SlideDistance(*part, {1, 0}), 900, 2e-4);
    // The result is a signed shift along the axis: the part's lower side is at 100, so sliding
    // down gives -100, not a length of 100.
    EXPECT_NEAR(sheet->SlideDistance(*part, {0, -1}), -100, 2e-4);
    EXPECT_EQ(sheet->SlideDistance(*MakeFigure(nullptr), {1, 0}), 0.0) << "no offset contours";
    Sheet empty(twin);
    EXPECT_EQ(empty.SlideDistance(*part, {1, 0}), 0.0);
}

TEST_F(SheetTest, OutlineQueries) {
    sheet->ReadFromHost();
    NPoint near;
    // The point is 10 mm from the left edge and the reach is 20, so the nearest point (0, 700) is
    // found; from x = 100 the same edge is out of reach.
    EXPECT_TRUE(sheet->NearestOutlinePoint({10, 700}, 20, near));
    EXPECT_NEAR(near.x, 0, 1e-9);
    EXPECT_FALSE(sheet->NearestOutlinePoint({100, 700}, 20, near));
    // The right edge is at 3000, so the point is 5 mm away, just within the 6 allowed.
    EXPECT_TRUE(sheet->IsNearOutline({2995, 700}, 6));
    NPoint crossing;
    // The line runs straight up from inside the sheet to y = 5000 and meets the outline once, at
    // the upper edge y = 1500.
    EXPECT_TRUE(sheet->NearestIntersection({{1500, 700}, {1500, 5000}}, {1500, 700}, crossing));
    EXPECT_NEAR(crossing.y, 1500, 1e-9);
}

TEST_F(SheetTest, RemovingDeletesTheMacroObjectAndTheViewButNeverTheOnlyLayoutSheet) {
    standin::Document& drawing = *standin::Host().ActiveDocument();
    // The flag is raised first to see that it blocks the removal of both the macro object and the
    // view; the same call goes through once it is cleared.
    sheet->keepHostObject = 1;
    sheet->RemoveFromHost();
    EXPECT_EQ(twin->deleteCalls, 0) << "a sheet read from the drawing stays in it";
    EXPECT_TRUE(drawing.FindView(view));
    sheet->keepHostObject = 0;
    sheet->RemoveFromHost();
    EXPECT_EQ(twin->deleteCalls, 1);
    EXPECT_FALSE(drawing.FindView(view)) << "the sheet's view goes with it";
    // The removal takes the view off the layout sheet, but the drawing's single layout sheet has
    // to remain.
    EXPECT_EQ(drawing.layoutSheets.size(), 1u);
}

TEST_F(SheetTest, OutlineIsDrawnAsLinesOfTheSheetStyle) {
    sheet->DrawOutline();  // no outline yet: nothing
    standin::Document& drawing = *standin::Host().ActiveDocument();
    EXPECT_TRUE(drawing.ViewObjects(view).empty());
    sheet->ReadFromHost();
    sheet->DrawOutline();
    const std::vector<standin::Object*> lines = drawing.ViewObjects(view);
    // The rectangle has four sides, and each becomes a line object of its own in the sheet's view.
    // The view was empty before, so the count covers the drawn outline alone.
    ASSERT_EQ(lines.size(), 4u);
    for (const standin::Object* line : lines) EXPECT_EQ(line->style, 4);
}

TEST_F(SheetTest, MoveShiftsTwinAndOutline) {
    sheet->ReadFromHost();
    sheet->Move(10, 5);
    // The twin receives 10 as it was passed, not the 1 that the view's scale of 0.1 would make of
    // it. The outline's box moves by the same millimetres, from 0 to 10 and from 1500 to 1505.
    EXPECT_EQ(twin->x, 10);
    EXPECT_NEAR(sheet->box.minX, 10, 1e-9);
    EXPECT_NEAR(sheet->box.maxY, 1505, 1e-9);
}

}  // namespace
}  // namespace nesting
