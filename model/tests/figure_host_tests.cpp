// A part on a macro object of the stand-in drawing: read at the origin, then moved, turned, moved
// to another view and mirrored, its contours stay where the host object is.
#include "geometry/constants.h"
#include "model/figure.h"
#include "model/tests/contour_fixtures.h"
#include "model/tests/host_part_fixture.h"
#include "model/tests/in_step.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing_support::ExpectSameContours;
using testing_support::Rectangle;
using testing_support::RectangleHole;

class FigureOnHost : public testing_support::HostDrawing {
protected:
    // A 100 x 40 plate with a 20 x 20 hole off its centre in x and y.
    static NestingMacroObjectPtr MakeHostPart() {
        return HostDrawing::MakeHostPart({Rectangle(-50, -20, 50, 20), RectangleHole(-40, -15, -20, 5)});
    }

    // What a model built now would read back: the block saved at the origin, loaded at the
    // host object's placement now.
    static void ExpectLoadInStep(const std::vector<std::uint8_t>& blockAtOrigin, Figure& part) {
        auto probe = std::make_shared<testing_support::FakeMacroObject>();
        probe->blob = blockAtOrigin;
        part.GetPlacement(probe->x, probe->y, probe->angle);
        FigurePtr expected = MakeFigure(probe);
        ASSERT_TRUE(expected->Load());
        ExpectSameContours(part.outerContours, expected->outerContours, 1e-6);
        ExpectSameContours(part.offsetContours, expected->offsetContours, 1e-6);
    }
};

TEST_F(FigureOnHost, MovedTurnedAndMovedToAnotherViewKeepsItsContoursWithTheHostObject) {
    NestingMacroObjectPtr twin = MakeHostPart();
    ASSERT_TRUE(twin && twin->GetReference());
    FigurePtr part = MakeFigure(twin);
    part->ReadFromHost();
    ASSERT_EQ(part->outerContours.size(), 2u);
    EXPECT_NEAR(part->area, 4000 - 400, 1e-6);
    part->BuildOffsetContours(5, 10, nullptr);
    ASSERT_EQ(part->offsetContours.size(), 2u);
    part->Save();
    std::vector<std::uint8_t> blockAtOrigin;
    twin->LoadBlob(blockAtOrigin);
    ExpectBoxInStep(*part);

    part->Transform(300, 120, 0, false);
    ExpectBoxInStep(*part);
    ExpectLoadInStep(blockAtOrigin, *part);

    part->Transform(0, 0, 30, false);
    ExpectBoxInStep(*part);
    ExpectLoadInStep(blockAtOrigin, *part);

    part->Transform(-80, 15, -75, false);
    ExpectBoxInStep(*part);
    ExpectLoadInStep(blockAtOrigin, *part);

    const int sheetView = CreateView();
    SetViewPlacement(sheetView, 400, 100, 0.5);
    ActivateFirstView();
    part->MoveToView(sheetView, true);
    EXPECT_EQ(part->GetViewNumber(), sheetView);
    ExpectBoxInStep(*part);
    ExpectLoadInStep(blockAtOrigin, *part);

    part->Transform(10, 10, 0, true);
    ExpectBoxInStep(*part);
    ExpectLoadInStep(blockAtOrigin, *part);
}

// The host object's contours read again (as the model reads them, at placement (0, 0, 0)) against
// the part's contours.
void ExpectOwnContoursInStep(Figure& part) {
    std::vector<NPolygonPtr> own;
    part.GetMacroObject()->ReadContours(own);
    ASSERT_EQ(own.size(), part.outerContours.size());
    double x = 0, y = 0, angle = 0;
    part.GetPlacement(x, y, angle);
    for (std::size_t i = 0; i < own.size(); ++i) {
        own[i]->MoveAndRotate(x, y, angle * DegToRad);
        const NRect a = own[i]->BoundingBox(), b = part.outerContours[i]->BoundingBox();
        EXPECT_NEAR(a.minX, b.minX, 1e-6) << i;
        EXPECT_NEAR(a.minY, b.minY, 1e-6) << i;
        EXPECT_NEAR(a.maxX, b.maxX, 1e-6) << i;
        EXPECT_NEAR(a.maxY, b.maxY, 1e-6) << i;
    }
}

TEST_F(FigureOnHost, MirroredAtTheOriginAsTheModelMirrorsIt) {
    NestingMacroObjectPtr twin = MakeHostPart();
    FigurePtr part = MakeFigure(twin);
    part->ReadFromHost();
    ASSERT_EQ(part->outerContours.size(), 2u);
    part->Mirror();
    ExpectBoxInStep(*part);
    ExpectOwnContoursInStep(*part);
    EXPECT_TRUE(part->outerContours[0]->IsCounterClockwise());
    EXPECT_NEAR(part->outerContours[1]->BoundingBox().maxY, 15, 1e-9) << "the hole went up";
    // Then turned by a half turn, as a part paired with its mirror image.
    part->Transform(0, 0, 180, false);
    ExpectBoxInStep(*part);
    EXPECT_GT(part->outerContours[1]->BoundingBox().minX, 0) << "the hole went over to the right";
}

TEST_F(FigureOnHost, ExportCopiesOfTheLabelsLeaveTheLabelWhereItIs) {
    const int sheetView = CreateView();
    SetViewPlacement(sheetView, 200, 50, 0.5);
    NestingMacroObjectPtr twin = MakeHostPart();
    twin->AddLabel(u"1", 12, 4);
    FigurePtr part = MakeFigure(twin);
    part->ReadFromHost();
    ASSERT_EQ(part->labelHeights.size(), 1u);
    part->labelHeights = {5.0};
    standin::Document& drawing = *standin::Host().ActiveDocument();
    standin::TextObject* label = nullptr;
    for (standin::Object* member : drawing.Members(twin->GetReference()))
        if (auto* text = dynamic_cast<standin::TextObject*>(member)) label = text;
    ASSERT_NE(label, nullptr);
    const standin::Point before = label->anchor;
    HostObjectList copies;
    for (int i = 0; i < 3; ++i) part->CopyTexts(copies);
    EXPECT_FALSE(copies.empty());
    EXPECT_NEAR(label->anchor.x, before.x, 1e-9);
    EXPECT_NEAR(label->anchor.y, before.y, 1e-9);
    part->CopyContents(copies, true);
    EXPECT_NEAR(label->anchor.x, before.x, 1e-9);
    EXPECT_NEAR(label->anchor.y, before.y, 1e-9);
}

}  // namespace
}  // namespace nesting
