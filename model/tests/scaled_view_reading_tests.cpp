// Sheets and remnants read through their stand-in twins in sheet views that stand away from the
// origin at a scale: the outlines come out in sheet millimetres whatever the view's placement.
#include "host/access/curve_read_tolerance.h"
#include "host/access/views.h"
#include "host/entry/tests/library_fixture.h"
#include "host/macro/macro_object_factory.h"
#include "model/sheet.h"
#include "model/tests/remnant_checks.h"
#include "model/tests/standin_macro_objects.h"
#include "model/waste.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing_support::ExpectRightOfTheLine;
using testing_support::MacroOf;

// Where the sheet view stands in the drawing and at which scale; name ends the test's name.
struct ViewCase {
    const char* name;
    double x, y, scale;
};

class ScaledViewReading : public testing::LibraryFixture, public ::testing::WithParamInterface<ViewCase> {
protected:
    // The base fixture has to be set up before a drawing can be made, and the view needs that
    // drawing. CurveReadTolerance is a global that other tests change, so each case starts from
    // the default.
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
        CurveReadTolerance = kDefaultCurveReadTolerance;
        sheetView = CreateView();
        SetViewPlacement(sheetView, GetParam().x, GetParam().y, GetParam().scale);
    }
    // Lines of the current view, in its own millimetres: a 3000 x 1500 sheet cut at x = 1000.
    static void DrawCutSheet() {
        const standin::Point corners[] = {{0, 0}, {3000, 0}, {3000, 1500}, {0, 1500}};
        // The modulo joins the last corner to the first, which closes the rectangle.
        for (int i = 0; i < 4; ++i) Line(corners[i], corners[(i + 1) % 4]);
        Line({1000, 0}, {1000, 1500});
    }
    static void Line(standin::Point a, standin::Point b) {
        auto line = std::make_unique<standin::LineObject>();
        line->p1 = a;
        line->p2 = b;
        standin::Host().AddObject(std::move(line));
    }

    int sheetView = 0;
};

TEST_P(ScaledViewReading, ASheetRectangleReadsAsItsSize) {
    NestingMacroObjectPtr twin = CreateSheetMacroObject(u"Лист1", 3000, 1500, static_cast<int>(MacroObjectKind::Sheet));
    ASSERT_TRUE(MacroOf(twin));
    // Makes sure that the twin went into the placed view. In any other view the sizes below would
    // say nothing about placement or scale.
    ASSERT_EQ(twin->GetViewNumber(), sheetView);
    auto sheet = std::make_shared<Sheet>(twin);
    sheet->ReadFromHost();
    ASSERT_TRUE(sheet->outline);
    EXPECT_NEAR(sheet->GetLength(), 3000, 1e-6);
    EXPECT_NEAR(sheet->GetWidth(), 1500, 1e-6);
    EXPECT_NEAR(sheet->box.minX, 0, 1e-6);
    EXPECT_NEAR(sheet->box.minY, 0, 1e-6);

    // The new length has to pass through the view's scale as well, and must leave the width as it
    // was.
    sheet->SetLength(2000);
    EXPECT_NEAR(sheet->GetLength(), 2000, 1e-6);
    EXPECT_NEAR(sheet->GetWidth(), 1500, 1e-6);
}

TEST_P(ScaledViewReading, ARemnantAroundAPointReadsInSheetMillimetres) {
    DrawCutSheet();
    // The point picks the region: x = 2000 lies between the cut at 1000 and the edge at 3000, so
    // the right part is found and not the left one.
    NestingMacroObjectPtr twin = CreateRemnantMacroObjectAtPoint(2000, 700, static_cast<int>(MacroObjectKind::Remnant));
    ASSERT_TRUE(MacroOf(twin));
    WastePtr remnant = MakeWaste(twin);
    remnant->ReadFromHost(true);
    ExpectRightOfTheLine(*remnant);
}

TEST_P(ScaledViewReading, ARemnantDrawnFromAnOutlineReadsItBack) {
    // The four corners are in sheet millimetres, and the first is not repeated at the end. The
    // twin has to place them in the view, and reading has to undo that.
    auto outline = std::make_shared<NPolygon>(NPoint{},
                                              std::vector<NPoint>{{1000, 0}, {3000, 0}, {3000, 1500}, {1000, 1500}});
    NestingMacroObjectPtr twin =
        CreateRemnantMacroObject(outline, u"Остаток", static_cast<int>(MacroObjectKind::Remnant));
    ASSERT_TRUE(MacroOf(twin));
    WastePtr remnant = MakeWaste(twin);
    remnant->ReadFromHost(true);
    ExpectRightOfTheLine(*remnant);
}

// The first case is the plain one, where a forgotten shift or scale would go unnoticed. At 0.5 a
// length of 3000 taken without the scale would come out as 1500, at 0.1 as 300.
INSTANTIATE_TEST_SUITE_P(Views, ScaledViewReading,
                         ::testing::Values(ViewCase{"AtTheOrigin", 0, 0, 1}, ViewCase{"HalfScaleAway", 100, 100, 0.5},
                                           ViewCase{"TenthScaleAway", 120, 40, 0.1}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

}  // namespace
}  // namespace nesting
