// The rectangle search of one sheet, without the host: sheets and parts in memory, gap 5, the free
// rectangles as boxes. Worked cases of every step, and the faults mended: grid lines of a part
// poking out of the sheet are not taken.
#include "placement/tests/waste_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nesting {
namespace {

using namespace placement_testing;

struct RectanglesCase {
    const char* name;
    Ring sheet;
    std::vector<Ring> parts;
    double minSide;
    std::vector<NRect> expected;
};

void PrintTo(const RectanglesCase& c, std::ostream* os) { *os << c.name; }

// The sheet 100 x 100 under one L-shaped part that leaves a free square of side k in the top right.
Ring CornerLeft(double k) { return {{0, 0}, {100, 0}, {100, 100 - k}, {100 - k, 100 - k}, {100 - k, 100}, {0, 100}}; }

const RectanglesCase kRectanglesCases[] = {
    // The part fills the left of the sheet: the right one is free, 5 away from the part.
    {"WorkedExample", Box(0, 0, 1000, 500), {Box(0, 0, 400, 500)}, 100, {{405, 0, 1000, 500}}},
    {"NoParts", Box(0, 0, 1000, 500), {}, 100, {}},
    // The right edges at 400 and 400.05 are one grid line: no sliver column, one free rectangle.
    {"LinesFiveHundredthsApartAreOne",
     Box(0, 0, 1000, 500),
     {Box(0, 0, 400, 250), Box(0, 250, 400.05, 500)},
     100,
     {{405, 0, 1000, 500}}},
    // A strip 50 high over the part is small and has no small neighbour: it goes.
    {"LoneSmallRectangle", Box(0, 0, 1000, 500), {Box(0, 0, 600, 450)}, 100, {{605, 0, 1000, 500}}},
    // Free squares large for the minimum side 5, one under 2.5 gaps in both sides.
    {"UnderTwoAndAHalfGaps", Box(0, 0, 100, 100), {CornerLeft(10)}, 5, {}},
    {"OverTwoAndAHalfGaps", Box(0, 0, 100, 100), {CornerLeft(20)}, 5, {{85, 85, 100, 100}}},
    // Two small rectangles, 200 x 60 and 150 x 60 on top of its right part, stacked into 150 x 120.
    {"SmallOnesStacked",
     Box(0, 0, 300, 200),
     {Box(0, 0, 100, 200), Box(100, 60, 150, 200), Box(150, 120, 300, 200)},
     100,
     {{155, 0, 300, 115}}},
    // A narrow free column (small) between two large rectangles: the left one is stretched over it
    // up to the right one, and after finishing they touch.
    {"LargeOnesStretchedTogether",
     Box(0, 0, 1000, 400),
     {Box(600, 0, 700, 100), Box(0, 0, 600, 200)},
     150,
     {{705, 0, 1000, 400}, {0, 205, 705, 400}}},
    // Grid lines of the part beyond x = 1000 would make free cells off the sheet.
    {"PartPokingOutOfTheSheet",
     Box(0, 0, 1000, 500),
     {Box(800, 100, 1100, 400)},
     100,
     {{0, 0, 1000, 95}, {0, 405, 1000, 500}, {0, 95, 795, 405}}},
    // An L-shaped sheet: cells outside its outline are not free.
    {"LShapedSheet",
     {{0, 0}, {1000, 0}, {1000, 200}, {400, 200}, {400, 500}, {0, 500}},
     {Box(0, 0, 100, 100)},
     100,
     {{105, 0, 1000, 195}, {0, 205, 395, 500}, {0, 105, 105, 205}}},
};

class FreeRectangles : public DefaultGaps, public ::testing::WithParamInterface<RectanglesCase> {};

TEST_P(FreeRectangles, AsWorkedOut) {
    const RectanglesCase& c = GetParam();
    const SheetPtr sheet = OutlineSheet(c.sheet);
    std::vector<FigurePtr> parts;
    for (const Ring& outline : c.parts) parts.push_back(OutlinePart(outline));
    WasteBuilder builder;
    std::vector<NPolygonPtr> found;
    builder.FindRectangles(sheet, parts, c.minSide, found);

    std::vector<NRect> boxes;
    for (const NPolygonPtr& polygon : found) {
        ASSERT_EQ(polygon->points.size(), 4u);
        boxes.push_back(BoxOf(*polygon));
        EXPECT_TRUE(Widened(sheet->box, 1e-6).ContainsRect(boxes.back())) << BoxText(boxes.back()) << " off the sheet";
    }
    ASSERT_EQ(boxes.size(), c.expected.size());
    for (const NRect& expected : c.expected)
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const NRect& b) { return SameBox(b, expected); }))
            << BoxText(expected) << " not found";
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeRectangles, ::testing::ValuesIn(kRectanglesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefaultGaps, TheFoundRectangleRunsClockwiseFromTheRightEdge) {
    WasteBuilder builder;
    std::vector<NPolygonPtr> found;
    builder.FindRectangles(OutlineSheet(Box(0, 0, 1000, 500)), {OutlinePart(Box(0, 0, 400, 500))}, 100, found);
    ASSERT_EQ(found.size(), 1u);
    const std::vector<NPoint> expected{{1000, 0}, {405, 0}, {405, 500}, {1000, 500}};
    ASSERT_EQ(found[0]->points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(found[0]->points[i] == expected[i]) << i;
    EXPECT_EQ(found[0]->origin, NPoint{});

    found.clear();
    builder.FindRectangles(nullptr, {OutlinePart(Box(0, 0, 400, 500))}, 100, found);
    const SheetPtr withoutOutline = OutlineSheet(Box(0, 0, 1000, 500));
    withoutOutline->outline = nullptr;
    builder.FindRectangles(withoutOutline, {OutlinePart(Box(0, 0, 400, 500))}, 100, found);
    EXPECT_TRUE(found.empty()) << "no sheet, or one without an outline, has no rectangles";
}

TEST_F(DefaultGaps, GridLinesCloserThanATenthAreOneAndStayOnTheSheet) {
    struct GridCase {
        const char* name;
        std::vector<Ring> parts;
        std::size_t columns, rows;
    };
    for (const GridCase& c : {
             // x 400 and 400.05: one line, the first seen.
             GridCase{"close lines", {Box(0, 0, 400, 200), Box(0, 300, 400.05, 500)}, 2, 3},
             GridCase{"lines a tenth apart", {Box(0, 0, 400, 200), Box(0, 300, 400.1, 500)}, 3, 3},
             // A part beyond both sides of the sheet adds only its lines on the sheet.
             GridCase{"part across the sheet", {Box(-50, 100, 1100, 400)}, 1, 3},
         }) {
        WasteBuilder builder;
        const SheetPtr sheet = OutlineSheet(Box(0, 0, 1000, 500));
        std::vector<FigurePtr> parts;
        for (const Ring& outline : c.parts) parts.push_back(OutlinePart(outline));
        builder.BuildGrid(*sheet, parts);
        ASSERT_EQ(builder.columns.size(), c.columns) << c.name;
        for (const auto& column : builder.columns) EXPECT_EQ(column.size(), c.rows) << c.name;
        if (c.columns == 2) {
            ASSERT_TRUE(builder.columns[0][0]);
            EXPECT_EQ(builder.columns[0][0]->x2, 400) << "the first value seen stays";
        }
    }
}

}  // namespace
}  // namespace nesting
