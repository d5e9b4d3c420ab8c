// The frames of a macro object's outlines: a part moved and turned away from the origin, also in a
// view with an origin and a scale, reads its contours in its own coordinates and its placed
// outlines in layout-sheet coordinates.
#include "host/access/views.h"
#include "host/macro/tests/macro_fixture.h"

namespace nesting {
namespace {

using testing::MacroFixture;

struct ViewCase {
    const char* name;
    double x, y, scale;
};

class OutlineFrames : public MacroFixture, public ::testing::WithParamInterface<ViewCase> {
protected:
    // A 100 x 40 plate with a half-circle top of radius 50 (spanning y 0..90) and a round hole of
    // radius 8 at (25, 20); centred on its placement it spans x -50..50, y -45..45, the hole at
    // (-25, -25).
    NestingMacroObjectPtr MakeDome() {
        return MakePart("dome.zdg", [](Fragment& f) {
            f.Line(0, 0, 100, 0);
            f.Line(100, 0, 100, 40);
            f.Arc(50, 40, 50, 100, 40, 0, 40, true);
            f.Line(0, 40, 0, 0);
            f.Circle(25, 20, 8);
        });
    }
    static void ExpectBounds(const NPolygonPtr& polygon, double minX, double minY, double maxX, double maxY,
                             double tolerance) {
        polygon->UpdateBoundingBox();
        EXPECT_NEAR(polygon->bounds.minX, minX, tolerance);
        EXPECT_NEAR(polygon->bounds.minY, minY, tolerance);
        EXPECT_NEAR(polygon->bounds.maxX, maxX, tolerance);
        EXPECT_NEAR(polygon->bounds.maxY, maxY, tolerance);
    }
};

TEST_P(OutlineFrames, APlacedPartReadsItsOwnContoursAndPlacedOutlines) {
    const ViewCase& c = GetParam();
    // Made in a view at the origin at scale 1, as parts are; that view is then placed as the case says.
    const int view = CreateView();
    AddLayer(Working(), view, 5, u"Обозначение");
    NestingMacroObjectPtr part = MakeDome();
    ASSERT_NE(part->GetReference(), 0u);
    SetViewPlacement(view, c.x, c.y, c.scale);
    // Turned a quarter about its placement point, then moved to (300, 100) of its view.
    part->Transform(300, 100, 90, false);
    double px = 0, py = 0, angle = 0;
    part->GetPlacement(px, py, angle);
    ASSERT_NEAR(px, 300, 1e-9);
    ASSERT_NEAR(py, 100, 1e-9);
    ASSERT_NEAR(angle, 90, 1e-9);

    std::vector<NPolygonPtr> contours;
    part->ReadContours(contours);
    ASSERT_EQ(contours.size(), 2u);
    // The outline keeps to the outside of the arc within the reading tolerance.
    ExpectBounds(contours[0], -50, -45, 50, 45, CurveReadTolerance);
    ExpectBounds(contours[1], -33, -33, -17, -17, CurveReadTolerance);
    EXPECT_TRUE(contours[0]->IsCounterClockwise());

    // Own point (x, y) stands at (300 - y, 100 + x) in the view, at (X + s·vx, Y + s·vy) on the sheet.
    const auto sheetX = [&](double v) { return c.x + c.scale * v; };
    const auto sheetY = [&](double v) { return c.y + c.scale * v; };
    std::vector<NPolygonPtr> outlines;
    part->ReadOutlines(outlines);
    ASSERT_EQ(outlines.size(), 2u);
    const double chordSag = c.scale * CurveReadTolerance;
    ExpectBounds(outlines[0], sheetX(255), sheetY(50), sheetX(345), sheetY(150), chordSag);
    ExpectBounds(outlines[1], sheetX(317), sheetY(67), sheetX(333), sheetY(83), chordSag);
}

INSTANTIATE_TEST_SUITE_P(Views, OutlineFrames,
                         ::testing::Values(ViewCase{"ViewZero", 0, 0, 1}, ViewCase{"HalfScaleAway", 100, 100, 0.5},
                                           ViewCase{"TenthScaleAway", 120, 40, 0.1}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

}  // namespace
}  // namespace nesting
