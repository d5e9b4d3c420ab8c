// Remnants from the free regions of a sheet in the stand-in host (gap 5, edge 10): the worked
// examples, the area around an interior part as an island of the one remnant, loops split where
// zones touch, opening by a simplification distance, and sheets in views placed and scaled.
#include "host/access/curve_read_tolerance.h"
#include "host/access/views.h"
#include "placement/tests/waste_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace nesting {
namespace {

using namespace placement_testing;

// Shoelace sum: the index wraps so that the last point joins the first, and the absolute value
// makes the direction of the loop irrelevant, so an outline and an island both give a positive
// area. A polygon without points gives 0.
double Area(const NPolygon& polygon) {
    double twice = 0.0;
    const std::size_t n = polygon.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const NPoint& a = polygon.points[i];
        const NPoint& b = polygon.points[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

// What the rounding of a corner by r takes from a rectangle.
double Rounding(double r) { return (4.0 - Pi) * r * r; }

// The remnant is recognised by the box of its outline, and its islands may be listed in any order.
struct ExpectedRemnant {
    NRect outline;
    std::vector<NRect> islands;
    double area;  // of the outline less its islands
};

// Cases that leave out the trailing members get an identity view that exists.
struct RegionCase {
    const char* name;
    std::vector<NRect> parts;  // offset boxes
    double simplification;
    std::vector<ExpectedRemnant> expected;
    // The sheet's view: placed and scaled, or one the drawing does not have.
    ViewPlacement view{0.0, 0.0, 1.0};
    bool missingView = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

// The 1000 x 500 sheet less 7.5 on each side, which leaves 985 x 485.
const NRect kFree{7.5, 7.5, 992.5, 492.5};
const double kFreeArea = 985.0 * 485.0;
// What a part over x 100 to 200 and the full height leaves: its zone reaches 2.5 further each way,
// to 97.5 and 202.5, so the strips are 90 and 790 wide.
const NRect kLeftStrip{7.5, 7.5, 97.5, 492.5}, kRightOfStrip{202.5, 7.5, 992.5, 492.5};
const double kLeftArea = 90.0 * 485.0, kRightArea = 790.0 * 485.0;
// A part box of 100 x 100 with 2.5 added on each side.
const double kZone = 105.0 * 105.0;

// The regions of a case may stand in any order. In the pinched case the zones end at 497.5 + 2.5 =
// 500 and 252.5 - 2.5 = 250, so they meet at (500, 250) and leave two regions of 492.5 x 242.5.
// Opening by 20 keeps the strip 90 wide, as 90 exceeds 40. It rounds the corners of the outline
// but leaves those of an island square, so the whole kZone is subtracted there.
const RegionCase kRegionCases[] = {
    {"EmptySheet", {}, 0.0, {{kFree, {}, kFreeArea}}},
    // The zone kept clear around the part is an island of the one free region.
    {"InteriorPart", {{100, 100, 200, 200}}, 0.0, {{kFree, {{97.5, 97.5, 202.5, 202.5}}, kFreeArea - kZone}}},
    {"ZonesTouchingAtACorner",
     {{100, 100, 200, 200}, {205, 205, 305, 305}},
     0.0,
     {{kFree, {{97.5, 97.5, 202.5, 202.5}, {202.5, 202.5, 307.5, 307.5}}, kFreeArea - 2 * kZone}}},
    // Zones from opposite edges meeting at one point pinch the free area into two regions.
    {"RegionsPinchedAtAPoint",
     {{0, 0, 497.5, 247.5}, {502.5, 252.5, 1000, 500}},
     0.0,
     {{{7.5, 250, 500, 492.5}, {}, 492.5 * 242.5}, {{500, 7.5, 992.5, 250}, {}, 492.5 * 242.5}}},
    {"PartAcrossTheSheet", {{100, 0, 200, 500}}, 0.0, {{kLeftStrip, {}, kLeftArea}, {kRightOfStrip, {}, kRightArea}}},
    // The strip 90 wide is narrower than twice 50.
    {"NarrowStripOpenedAway", {{100, 0, 200, 500}}, 50.0, {{kRightOfStrip, {}, kRightArea - Rounding(50)}}},
    {"InteriorPartWithOpening", {{100, 100, 200, 200}}, 20.0,
     {{kFree, {{97.5, 97.5, 202.5, 202.5}}, kFreeArea - Rounding(20) - kZone}}},
    {"SheetViewPlacedAndScaled",
     {{100, 0, 200, 500}},
     20.0,
     {{kLeftStrip, {}, kLeftArea - Rounding(20)}, {kRightOfStrip, {}, kRightArea - Rounding(20)}},
     {100.0, 50.0, 0.5}},
    // Nothing to convert with: the outlines stay as the host gave them, here in an identity view.
    {"SheetViewMissing",
     {{100, 0, 200, 500}},
     20.0,
     {{kLeftStrip, {}, kLeftArea - Rounding(20)}, {kRightOfStrip, {}, kRightArea - Rounding(20)}},
     {0.0, 0.0, 1.0},
     true},
};

class RegionFixture : public PlacementFixture {
protected:
    void SetUp() override {
        PlacementFixture::SetUp();
        // The tolerance is a global that outlives a test, so it is reset here to keep a value set
        // elsewhere from carrying over.
        CurveReadTolerance = kDefaultCurveReadTolerance;
    }
    // A 1000 x 500 sheet in a view of its own, which is the current one.
    SheetPtr SheetInView(const ViewPlacement& placement, bool missing) {
        const int view = CreateView();
        SetViewPlacement(view, placement.x, placement.y, placement.scale);
        SheetPtr sheet = MakeSheet(1000, 500);
        sheet->objectName = u"Лист1";
        // With `missing` the sheet refers to view 99 although the view just created stays in
        // place. The cast is unchecked and relies on MakeSheet having made a FakeMacroObject.
        std::static_pointer_cast<testing_support::FakeMacroObject>(sheet->macroObject)->viewNumber = missing ? 99 : view;
        return sheet;
    }
};

// Kept apart from RegionFixture so that the plain TEST_F tests below can use the same set-up
// without a parameter.
class FreeRegions : public RegionFixture, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(FreeRegions, GiveOneRemnantPerRegionWithItsIslands) {
    const RegionCase& c = GetParam();
    const SheetPtr sheet = SheetInView(c.view, c.missingView);
    std::vector<FigurePtr> parts;
    for (const NRect& box : c.parts) parts.push_back(OffsetBoxPart(box.minX, box.minY, box.maxX, box.maxY));
    WasteBuilder builder;
    std::vector<WastePtr> remnants;
    builder.BuildByContours(sheet, parts, c.simplification, remnants);

    ASSERT_EQ(remnants.size(), c.expected.size());
    std::vector<bool> matched(c.expected.size(), false);
    for (const WastePtr& remnant : remnants) {
        // The contours are checked as read back from the host. The first is the outline and the
        // rest are islands.
        remnant->ReadFromHost(true);
        ASSERT_FALSE(remnant->contours.empty());
        const NRect outline = BoxOf(*remnant->contours[0]);
        // Looked up by box, so the order in which the builder returns the regions does not matter.
        const auto it = std::find_if(c.expected.begin(), c.expected.end(),
                                     [&](const ExpectedRemnant& e) { return SameBox(e.outline, outline, 1e-3); });
        ASSERT_NE(it, c.expected.end()) << "unexpected remnant " << BoxText(outline);
        matched[it - c.expected.begin()] = true;
        ASSERT_EQ(remnant->contours.size(), 1 + it->islands.size()) << BoxText(outline);
        double area = Area(*remnant->contours[0]);
        for (std::size_t k = 1; k < remnant->contours.size(); ++k) {
            const NRect island = BoxOf(*remnant->contours[k]);
            EXPECT_TRUE(std::any_of(it->islands.begin(), it->islands.end(),
                                    [&](const NRect& e) { return SameBox(e, island, 1e-3); }))
                << "unexpected island " << BoxText(island);
            area -= Area(*remnant->contours[k]);
        }
        // The margin of 15 is well below what rounding by 20 takes, about 343, so an outline left
        // with square corners would still fail.
        EXPECT_NEAR(area, it->area, 15.0) << BoxText(outline);
        // A size is expected only for a plain rectangle: an island or a simplification of 1e-4 or
        // more rules it out.
        EXPECT_EQ(remnant->hasSize, c.simplification < 1e-4 && it->islands.empty() ? 1 : 0) << BoxText(outline);
    }
    // Equal counts alone would let two remnants match the same entry, for example the left strip
    // twice; the right one would then stay unmarked and fail here.
    EXPECT_EQ(std::count(matched.begin(), matched.end(), true), static_cast<long>(c.expected.size()));
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FreeRegions, ::testing::ValuesIn(kRegionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegionFixture, ARemnantWithAnIslandHasNoSizeInItsLabel) {
    const SheetPtr sheet = SheetInView({}, false);
    for (const bool withPart : {false, true}) {
        std::vector<FigurePtr> parts;
        if (withPart) parts.push_back(OffsetBoxPart(100, 100, 200, 200));
        WasteBuilder builder;
        std::vector<WastePtr> remnants;
        builder.BuildByContours(sheet, parts, 0.0, remnants);
        ASSERT_EQ(remnants.size(), 1u);
        WastePtr remnant = remnants[0];
        remnant->ReadFromHost(true);
        // The expected label contains the sheet's name, so the sheet is set before the label is
        // made.
        remnant->SetSheet(sheet);
        remnant->UpdateLabel(1, 2);
        // The arguments 1 and 2 appear as "-1(2)". Without a size the label still ends in the
        // space that would precede it.
        EXPECT_EQ(remnant->objectName, withPart ? u"Остаток Лист1-1(2) " : u"Остаток Лист1-1(2) 985x485");
    }
}

TEST_F(RegionFixture, WithoutASheetNothingIsBuilt) {
    WasteBuilder builder;
    std::vector<WastePtr> remnants;
    // Counted before the parts are created inside the calls, so the final comparison also requires
    // that making them adds no objects to the document.
    const std::size_t before = standin::Host().ActiveDocument()->objects.size();
    builder.BuildByContours(nullptr, {OffsetBoxPart(100, 100, 200, 200)}, 0.0, remnants);
    builder.BuildByRectangles(nullptr, {OffsetBoxPart(100, 100, 200, 200)}, 100.0, remnants);
    EXPECT_TRUE(remnants.empty());
    EXPECT_EQ(standin::Host().ActiveDocument()->objects.size(), before);
}

TEST_F(RegionFixture, FreeRectanglesBecomeRemnantsWithTheirSize) {
    const SheetPtr sheet = SheetInView({100.0, 50.0, 0.5}, false);
    WasteBuilder builder;
    std::vector<WastePtr> remnants;
    builder.BuildByRectangles(sheet, {}, 100.0, remnants);
    EXPECT_TRUE(remnants.empty()) << "a sheet without parts has none";
    // The list is still empty after the first call, so the single remnant checked below comes from
    // this one.
    builder.BuildByRectangles(sheet, {OutlinePart(Box(0, 0, 400, 500))}, 100.0, remnants);
    ASSERT_EQ(remnants.size(), 1u);
    remnants[0]->ReadFromHost(true);
    ASSERT_EQ(remnants[0]->contours.size(), 1u);
    // The left edge is the part's edge at 400 plus the gap of 5, while the other sides lie on the
    // sheet's own edges. The placed and half-scale view does not change these coordinates.
    EXPECT_TRUE(SameBox(BoxOf(*remnants[0]->contours[0]), NRect{405, 0, 1000, 500}, 1e-6));
    EXPECT_EQ(remnants[0]->hasSize, 1);
    EXPECT_NEAR(remnants[0]->remnantLength, 595, 1e-6);
    EXPECT_NEAR(remnants[0]->remnantWidth, 500, 1e-6);
}

TEST_F(RegionFixture, RectanglesAreShownAndErasedAsTemporaryLines) {
    const std::size_t before = standin::Host().ActiveDocument()->objects.size();
    // Corners are given right edge first: x1 = 100 and x2 = 0 in the first rectangle. Three is the
    // smallest number that shows the first, inner and last styles.
    const WasteBuilder::Rectangles shown{std::make_shared<WasteBuilder::NRectangle>(100, 0, 0, 50, 0, 0),
                                         std::make_shared<WasteBuilder::NRectangle>(200, 0, 100, 50, 1, 0),
                                         std::make_shared<WasteBuilder::NRectangle>(300, 0, 200, 50, 2, 0)};
    WasteBuilder::DrawRectangles(shown);
    const int styles[] = {1, 3, 4};
    for (std::size_t k = 0; k < shown.size(); ++k) {
        ASSERT_EQ(shown[k]->drawnLines.size(), 4u);
        for (std::uint32_t ref : shown[k]->drawnLines) {
            const standin::Object* line = standin::Host().FindObject(ref);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->style, styles[k]) << k;
        }
    }
    // Three rectangles of four sides each.
    EXPECT_EQ(standin::Host().ActiveDocument()->objects.size(), before + 12);
    // Erasing has to remove the lines from the document and also clear the stored references,
    // which the last check looks at.
    for (const auto& r : shown) r->Erase();
    EXPECT_EQ(standin::Host().ActiveDocument()->objects.size(), before);
    EXPECT_TRUE(shown[0]->drawnLines.empty());
}

}  // namespace
}  // namespace nesting
