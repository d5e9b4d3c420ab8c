// Views fitted to layout sheets at the standard scale, placed side by side, and layout sheets
// added, formatted and deleted, through the stand-in host.
#include "host/access/host2d_drawing.h"
#include "host/access/layout_sheets.h"
#include "host/access/views.h"
#include "host/entry/tests/library_fixture.h"

#include <cmath>

namespace nesting {
namespace {

using standin::Host;
using testing::LibraryFixture;

// The tests change the stored layout sheets directly and then call the library. Drawing()
// dereferences the active document, so it must not be called once that is set to null.
class LayoutSheets : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
    }
    static standin::Document& Drawing() { return *Host().ActiveDocument(); }
    // Layout sheets of these formats (landscape), the first one replacing the drawing's own.
    static void SheetsOfFormats(std::initializer_list<int> formats) {
        auto& sheets = Drawing().layoutSheets;
        // Cutting back to sheet 0 lets a test call this repeatedly: each call starts from one
        // sheet, whatever was added or deleted before.
        sheets.resize(1);
        for (auto it = formats.begin(); it != formats.end(); ++it) {
            // Sheet 0 already exists, so only later formats add one; back() is then the sheet just
            // appended. Four formats give four sheets. Only the format is written, not the
            // orientation.
            if (it != formats.begin()) Host().AddLayoutSheet(Drawing());
            sheets.back().format = *it;
        }
    }
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct FitCase {
    const char* name;
    double width, height;  // content
    double scale;          // expected
};

class FitScaleOnA3 : public LayoutSheets, public ::testing::WithParamInterface<FitCase> {};

// Layout sheet 0 is A3 landscape, 420 x 297: 375 x 237 mm remain for the content.
TEST_P(FitScaleOnA3, GivesTheLargestStandardScaleThatFits) {
    SheetsOfFormats({3});
    EXPECT_DOUBLE_EQ(FitScale(GetParam().width, GetParam().height), GetParam().scale);
}

// The smaller of 375 / width and 237 / height is lowered to a standard scale: 12000 x 2500 gives
// min(0.03125, 0.0948), so 0.025. A ratio just under a step still takes it: 0.49995 counts as 0.5,
// 0.4998 falls to 0.4. At the ends, 1 x 1 gives 237, held to 100, and 1e6 x 1e6 gives 0.000237,
// raised to 0.01.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitScaleOnA3,
    ::testing::Values(FitCase{"Sheet12000x2500Gives1to40", 12000, 2500, 0.025},
                      FitCase{"ExactlyHalfGivesHalf", 750, 1, 0.5},
                      FitCase{"WithinToleranceBelowHalfGivesHalf", 375 / 0.49995, 1, 0.5},
                      FitCase{"JustBelowHalfGives1to2point5", 375 / 0.4998, 1, 0.4},
                      FitCase{"HeightDecides", 10, 237 / 0.3, 0.25},
                      FitCase{"FactorAbove100Gives100", 1, 1, 100.0},
                      FitCase{"FactorBetween50And100Gives50", 375 / 75.0, 1, 50.0},
                      FitCase{"WithinToleranceOf100KeepsTheFactor", 375 / 99.99995, 1, 99.99995},
                      FitCase{"TooLargeForAnyScaleGives1to100", 1e6, 1e6, 0.01}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// formats[0] decides the scale, the formats before index add up to X, and formats[index] gives the
// height used for Y.
struct PlaceCase {
    const char* name;
    std::vector<int> formats;  // of the layout sheets, landscape
    int index;
    double width, height;  // content
    double x, y, scale;    // expected view placement
};

class PlaceSheetViewCases : public LayoutSheets, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceSheetViewCases, PlacesTheViewOnItsLayoutSheet) {
    const PlaceCase& c = GetParam();
    auto& sheets = Drawing().layoutSheets;
    // The new drawing already has sheet 0, so a sheet is added only from the second format on.
    for (std::size_t i = 0; i < c.formats.size(); ++i) {
        if (i > 0) Host().AddLayoutSheet(Drawing());
        sheets.back().format = c.formats[i];
    }
    const int view = CreateView();
    // Width and height both limit the scale: for 1000 x 801 the ratios are 0.375 and about 0.296,
    // so the height gives 0.25. Y then tells the orders of rounding apart: ceil(96.75) / 2 + 20 is
    // 68.5, while rounding after the halving would give 69.
    PlaceSheetView(view, c.index, c.width, c.height);
    const auto placement = GetViewPlacement(view);
    ASSERT_TRUE(placement);
    EXPECT_DOUBLE_EQ(placement->scale, c.scale);
    EXPECT_DOUBLE_EQ(placement->x, c.x);
    EXPECT_DOUBLE_EQ(placement->y, c.y);
}

// The scale comes from layout sheet 0; X is the widths of the sheets before plus 30; Y is
// ceil(H - s h) / 2 + 20 with H the height of the view's own sheet.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceSheetViewCases,
    ::testing::Values(
        // 420 + 594 + 30; scale 375/2000 = 0.1875 -> 0.1; Y = ceil(297 - 100) / 2 + 20.
        PlaceCase{"ThirdSheetAfterA3AndA2", {3, 2, 3}, 2, 2000, 1000, 1044, 118.5, 0.1},
        // Y = ceil(420 - 0.1 * 1000) / 2 + 20 = 180 on the A2 sheet.
        PlaceCase{"SecondSheetIsA2", {3, 2}, 1, 2000, 1000, 450, 180, 0.1},
        // The rounding up comes before the halving: ceil(297 - 0.25 * 801) = 97 -> 68.5.
        PlaceCase{"CeilingBeforeHalving", {3}, 0, 1000, 801, 30, 68.5, 0.25}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutSheets, PlacingGivesThePartsContainerViewTheSameScale) {
    SheetsOfFormats({3});
    // The container view must exist before the sheet view is placed, since it is the placing that
    // passes the scale on to it.
    const int container = EnsurePartsContainerView(30, 30, 400, 200);
    const int view = CreateView();
    PlaceSheetView(view, 0, 12000, 2500);
    EXPECT_DOUBLE_EQ(GetViewPlacement(container)->scale, 0.025);
}

TEST_F(LayoutSheets, PlacingOnAMissingSheetOnlyScales) {
    SheetsOfFormats({3});
    const int view = CreateView();
    // Distinct values beforehand make an untouched position recognisable. Index 3 does not exist
    // with one sheet, so X and Y stay at 5 and 6, while the scale, which comes from sheet 0, still
    // changes from 1 to 0.025.
    SetViewPlacement(view, 5, 6, 1);
    PlaceSheetView(view, 3, 12000, 2500);
    const auto placement = GetViewPlacement(view);
    EXPECT_DOUBLE_EQ(placement->scale, 0.025);
    EXPECT_DOUBLE_EQ(placement->x, 5);
    EXPECT_DOUBLE_EQ(placement->y, 6);
    EXPECT_NO_THROW(PlaceSheetView(kNoView, 0, 10, 10));
}

TEST_F(LayoutSheets, CreateSheetViewAddsASheetFormatsAllAndPlacesTheViewOnTheLast) {
    // The last argument asks for an added sheet, the one before it for standing sheets. The
    // drawing goes from one sheet to two, and the view goes on the new one, at index 1.
    const ComPtr<IHostView> view = CreateSheetView(u"/styles/a.zsl", 3, 2000, 1000, u"Лист1", false, true);
    ASSERT_TRUE(view);
    ASSERT_EQ(Drawing().layoutSheets.size(), 2u);
    for (const standin::LayoutSheet& sheet : Drawing().layoutSheets) {
        EXPECT_EQ(sheet.format, 3);
        EXPECT_FALSE(sheet.vertical);
        EXPECT_EQ(sheet.libraryFile, u"/styles/a.zsl");
    }
    // The result is an interface, so its number is fetched to find the stored view and check its
    // fields.
    LONG number = 0;
    ThrowIfFailed(view->GetNumber(&number));
    const standin::View* made = Drawing().FindView(number);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, u"Лист1");
    EXPECT_DOUBLE_EQ(made->x, 420 + 30);
    EXPECT_DOUBLE_EQ(made->scale, 0.1);
    EXPECT_EQ(Drawing().currentView, number) << "a new view becomes the current one";
    EXPECT_EQ(Drawing().SheetOfView(*made), 1);

    // Both sheets were A3 landscape until this call. X is 210 + 30, not 420 + 30, so the sheets
    // must take their new format before the position is worked out.
    CreateSheetView(u"", 4, 2000, 1000, u"Лист2", true, false);
    EXPECT_EQ(Drawing().layoutSheets.size(), 2u) << "no sheet added";
    EXPECT_DOUBLE_EQ(Drawing().views.back().x, 210 + 30) << "A4 standing: 210 wide, on sheet 1";
}

TEST_F(LayoutSheets, FormatsAndOrientation) {
    // Width and height are given as they should be read back, so a standing sheet has the two
    // swapped. They are whole millimetres, which doubles hold exactly, hence the exact comparison
    // below.
    const struct {
        int format;
        bool vertical;
        double width, height;
    } cases[] = {{0, false, 1189, 841}, {1, false, 841, 594}, {2, false, 594, 420},
                 {3, false, 420, 297},  {4, false, 297, 210}, {4, true, 210, 297}, {0, true, 841, 1189}};
    for (const auto& c : cases) {
        SetLayoutSheetsFormat(u"", c.format, c.vertical);
        const SheetSize size = GetLayoutSheetSize();
        EXPECT_EQ(size.width, c.width) << c.format << c.vertical;
        EXPECT_EQ(size.height, c.height) << c.format << c.vertical;
    }
}

TEST_F(LayoutSheets, DeletingKeepsLayoutSheetZero) {
    DeleteLastLayoutSheet();
    EXPECT_EQ(Drawing().layoutSheets.size(), 1u) << "the only sheet stays";
    // Starting at 0 gives the same result as starting at 1: sheet 0 is kept either way.
    for (int first : {0, 1}) {
        // Each pass leaves one sheet, so the four must be set up again.
        SheetsOfFormats({4, 4, 4, 4});
        DeleteLayoutSheetsFrom(first);
        EXPECT_EQ(Drawing().layoutSheets.size(), 1u) << first;
    }
    SheetsOfFormats({4, 4, 4, 4});
    // Sheets 2 and 3 go, 0 and 1 stay.
    DeleteLayoutSheetsFrom(2);
    EXPECT_EQ(Drawing().layoutSheets.size(), 2u);
    DeleteLastLayoutSheet();
    EXPECT_EQ(Drawing().layoutSheets.size(), 1u);
}

TEST_F(LayoutSheets, DeletingALayoutSheetDeletesItsViews) {
    CreateSheetView(u"", 3, 2000, 1000, u"Лист1", false, true);
    // Read while the sheet's view is still the last in the list, before the container view is
    // made.
    const int sheetView = Drawing().views.back().number;
    // Drawn while the sheet's view is current, so the line belongs to it and must go with it.
    Host2D::DrawLineSegment(0, 0, 10, 0, 1);
    const int container = EnsurePartsContainerView(30, 30, 2000, 1000);
    DeleteLastLayoutSheet();
    EXPECT_EQ(Drawing().FindView(sheetView), nullptr);
    EXPECT_TRUE(Drawing().ViewObjects(sheetView).empty());
    EXPECT_NE(Drawing().FindView(container), nullptr) << "the container view stands above sheet 0";
    EXPECT_NE(Drawing().FindView(0), nullptr);
}

TEST_F(LayoutSheets, WithoutADrawingNothingHappens) {
    // Without a document the size reads as zero and CreateSheetView returns an empty pointer; none
    // of these calls throws.
    Host().SetActiveDocument(nullptr);
    EXPECT_EQ(GetLayoutSheetSize().width, 0.0);
    EXPECT_NO_THROW(SetLayoutSheetsFormat(u"", 3, false));
    EXPECT_NO_THROW(DeleteLayoutSheetsFrom(0));
    EXPECT_FALSE(CreateSheetView(u"", 3, 10, 10, u"x", false, true));
}

}  // namespace
}  // namespace nesting
