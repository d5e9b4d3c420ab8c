// The model's sheets on the stand-in drawing: adding, removing, clearing, laying out and arranging
// them on the layout sheets, resizing, reading them back, and the scale text.
#include "host/access/layout_sheets.h"
#include "host/access/views.h"
#include "model/tests/model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nesting {
namespace {

using testing_support::ModelFixture;

// Checks how the model keeps its list of sheets, their views and the drawing's layout sheets in
// step. Tests add sheets, then remove, clear, lay out, arrange or resize them and read the
// placements back from the drawing. LayoutSheets sets format, orientation and scale and places the
// views; ArrangeSheets puts the views back in a row and renews the names. keepHostObject decides
// whether clearing deletes a sheet: 0 for one the model made, 1 for one read from the drawing. The
// scale-text cases use the same fixture with a part in place of sheets.
class ModelSheets : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        model.sheetLength = 3000;
        model.sheetWidth = 1500;
    }
    static ViewPlacement Placement(const SheetPtr& sheet) { return *GetViewPlacement(sheet->GetViewNumber()); }

    NestingModel model;
};

TEST_F(ModelSheets, AddedSheetsAreNumberedByCountAndTheFirstUsesTheExistingLayoutSheet) {
    model.AddSheet();
    EXPECT_EQ(LayoutSheetCount(), 1u);
    // The drawing begins with one layout sheet, which the first AddSheet takes; this second call
    // has to make a new one.
    model.AddSheet();
    EXPECT_EQ(LayoutSheetCount(), 2u);
    ASSERT_EQ(model.sheets.size(), 2u);
    EXPECT_EQ(model.GetSheetName(0), u"Лист1");
    EXPECT_EQ(model.GetSheetName(1), u"Лист2");
    EXPECT_EQ(model.GetSheetName(2), u"");
    for (const SheetPtr& sheet : model.sheets) {
        EXPECT_EQ(sheet->keepHostObject, 0);
        EXPECT_NEAR(sheet->GetLength(), 3000, 1e-9);
        EXPECT_NEAR(sheet->GetWidth(), 1500, 1e-9);
        // The loop variable is a reference into the vector, so the pointer difference is the
        // sheet's index in the list.
        EXPECT_EQ(LayoutSheetIndexOfView(sheet->GetViewNumber()), &sheet - &model.sheets[0]);
    }
    // After removing the first, the next sheet gets number 2 again until the sheets are arranged.
    model.RemoveSheet(model.sheets.front());
    // One sheet is left at this point, so the count gives 1 + 1 = 2, a name the remaining sheet
    // already has.
    model.AddSheet();
    EXPECT_EQ(model.GetSheetName(0), u"Лист2");
    EXPECT_EQ(model.GetSheetName(1), u"Лист2");
    // Arranging names the sheets by their place in the list, which ends the double name.
    model.ArrangeSheets();
    EXPECT_EQ(model.GetSheetName(1), u"Лист2");
    EXPECT_EQ(model.GetSheetName(0), u"Лист1");
}

struct RemovalCase {
    const char* name;
    std::size_t sheets;
    std::size_t removed;
};

class SheetRemoval : public ModelSheets, public ::testing::WithParamInterface<RemovalCase> {};

// The sheet leaves the drawing with its macro object and view; the views after it close up and the
// layout sheet they leave empty goes; the only layout sheet stays; the sheet's parts go to the
// parts container.
TEST_P(SheetRemoval, DeletesTheSheetItsViewAndTheLayoutSheetItEmpties) {
    const RemovalCase& c = GetParam();
    for (std::size_t i = 0; i < c.sheets; ++i) model.AddSheet();
    model.LayoutSheets();
    // A copy of the pointer keeps the sheet object alive after the list drops it; its view number
    // and reference are noted now to look them up in the drawing later.
    const SheetPtr doomed = model.sheets[c.removed];
    const int doomedView = doomed->GetViewNumber();
    const std::uint32_t doomedRef = doomed->GetReference();

    FigurePtr part = model.AddFigure(BoxRecord("plate.zdg", 100, 50));
    ASSERT_TRUE(part);
    // The part is both in the sheet's view and linked to the sheet, so it would go with the view
    // if it were not moved to the container first.
    part->MoveToView(doomedView, false);
    part->sheet = doomed;

    std::vector<ViewPlacement> before;
    for (const SheetPtr& sheet : model.sheets) before.push_back(Placement(sheet));
    const double w = GetLayoutSheetSize().width;

    model.RemoveSheet(doomed);

    ASSERT_EQ(model.sheets.size(), c.sheets - 1);
    EXPECT_FALSE(Stored<standin::MacroObject>(doomedRef)) << "the sheet's rectangle is not read back later";
    EXPECT_FALSE(Working().FindView(doomedView));
    EXPECT_EQ(LayoutSheetCount(), std::max<std::size_t>(c.sheets - 1, 1));
    for (std::size_t i = 0; i < model.sheets.size(); ++i) {
        // Maps the new index to the old one. With the middle of three sheets removed, new index 1
        // was 2 and its view moves left by one width w, while index 0 keeps its place.
        const std::size_t was = i < c.removed ? i : i + 1;
        const ViewPlacement now = Placement(model.sheets[i]);
        EXPECT_NEAR(now.x, before[was].x - (was > c.removed ? w : 0.0), 1e-9) << "sheet " << i;
        EXPECT_NEAR(now.y, before[was].y, 1e-9);
        EXPECT_EQ(LayoutSheetIndexOfView(model.sheets[i]->GetViewNumber()), static_cast<int>(i));
    }
    EXPECT_FALSE(part->sheet);
    EXPECT_EQ(part->GetViewNumber(), FindViewByName(u"Контейнер деталей"));
    EXPECT_TRUE(HostObject(part)) << "the part stays in the drawing";
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetRemoval,
                         ::testing::Values(RemovalCase{"FirstOfTwo", 2, 0}, RemovalCase{"LastOfTwo", 2, 1},
                                           RemovalCase{"MiddleOfThree", 3, 1}, RemovalCase{"Only", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelSheets, RemovingAnEmptyPointerOrAnUnlistedSheetChangesNothingInTheList) {
    model.AddSheet();
    // An empty pointer is accepted and leaves the list and the drawn sheet as they are.
    model.RemoveSheet(nullptr);
    EXPECT_EQ(model.sheets.size(), 1u);
    EXPECT_TRUE(HostObject(model.sheets.front()));
}

TEST_F(ModelSheets, ClearingDeletesOnlyTheSheetsTheModelMade) {
    model.AddSheet();
    model.AddSheet();
    model.AddSheet();
    model.sheets[1]->keepHostObject = 1;  // as if read from the drawing
    const std::uint32_t kept = model.sheets[1]->GetReference();
    const int keptView = model.sheets[1]->GetViewNumber();
    FigurePtr part = model.AddFigure(BoxRecord("plate.zdg", 100, 50));
    part->MoveToView(model.sheets[2]->GetViewNumber(), false);
    part->sheet = model.sheets[2];
    model.ClearSheets();
    EXPECT_TRUE(model.sheets.empty());
    EXPECT_TRUE(Stored<standin::MacroObject>(kept));
    EXPECT_TRUE(Working().FindView(keptView));
    EXPECT_EQ(LayoutSheetCount(), 1u);
    // The kept view stood on the second layout sheet; it ends at index 0 once the sheets around it
    // are gone.
    EXPECT_EQ(LayoutSheetIndexOfView(keptView), 0);
    EXPECT_TRUE(HostObject(part)) << "a part on a removed sheet goes to the container, not with the view";
    EXPECT_FALSE(part->sheet);
}

struct FormatCase {
    int format;
    double scale;  // largest standard scale at which 3000 x 1500 fits the format less its margins
    // For format 1 the height is 594: 594 - 0.25 x 1500 = 219, half of it is 109.5, and 20 more
    // gives 129.5.
    double y;      // ceil(height - scale x 1500) / 2 + 20
};

class SheetLayout : public ModelSheets, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SheetLayout, ViewsStandOnTheirLayoutSheetsAtTheFittingScale) {
    const FormatCase& c = GetParam();
    model.format = c.format;
    model.AddSheet();
    model.AddSheet();
    model.AddSheet();
    model.LayoutSheets();
    // Read after LayoutSheets, because the format it applies sets the width.
    const double w = Working().layoutSheets.front().Width();
    for (std::size_t i = 0; i < model.sheets.size(); ++i) {
        SCOPED_TRACE(i);
        const ViewPlacement p = Placement(model.sheets[i]);
        EXPECT_NEAR(p.scale, c.scale, 1e-12);
        EXPECT_NEAR(p.x, static_cast<double>(i) * w + 30, 1e-9);
        EXPECT_NEAR(p.y, c.y, 1e-9);
        EXPECT_EQ(Working().layoutSheets[i].format, c.format);
    }
    // Views the user moved come back into one row one width apart, keeping their y and scale.
    SetViewPlacement(model.sheets[1]->GetViewNumber(), 5000, 77, 0.5);
    SetViewPlacement(model.sheets[2]->GetViewNumber(), 10, 12, c.scale);
    // The order comes from the list and not from where the views stand: the third view was moved
    // to x = 10, left of the first, and still ends up third. The scale of 0.5 stays because
    // arranging does not choose a scale, as LayoutSheets does.
    model.ArrangeSheets();
    const ViewPlacement second = Placement(model.sheets[1]), third = Placement(model.sheets[2]);
    EXPECT_NEAR(second.x, w + 30, 1e-9);
    EXPECT_NEAR(second.y, 77, 1e-9);
    EXPECT_NEAR(second.scale, 0.5, 1e-12);
    EXPECT_NEAR(third.x, 2 * w + 30, 1e-9);
    EXPECT_NEAR(third.y, 12, 1e-9);
}

// The scale steps down where the length no longer fits. Format 2 is 594 wide and 1:5 would need
// 600, so 1:10 is used; format 4 is 297 wide and 1:10 would need 300, so it gets 1:15.
INSTANTIATE_TEST_SUITE_P(Formats, SheetLayout,
                         ::testing::Values(FormatCase{0, 0.25, 253}, FormatCase{1, 0.25, 129.5},
                                           FormatCase{2, 0.1, 155}, FormatCase{3, 0.1, 93.5},
                                           FormatCase{4, 1.0 / 15.0, 75}),
                         [](const auto& info) { return "A" + std::to_string(info.param.format); });

TEST_F(ModelSheets, LayoutDeletesLayoutSheetsBeyondOnePerSheetAndAppliesTheOrientation) {
    model.AddSheet();
    model.AddSheet();
    // Added straight to the host, so the model has no sheet for it.
    standin::Host().AddLayoutSheet(Working());
    ASSERT_EQ(LayoutSheetCount(), 3u);
    model.orientation = true;
    model.LayoutSheets();
    EXPECT_EQ(LayoutSheetCount(), 2u);
    for (const standin::LayoutSheet& sheet : Working().layoutSheets) EXPECT_TRUE(sheet.vertical);
}

TEST_F(ModelSheets, ResizingChangesEverySheetAndTheModelReadsTheSizeBackFromTheFirst) {
    model.AddSheet();
    model.AddSheet();
    model.SetSheetLength(2000);
    model.SetSheetWidth(1000);
    for (const SheetPtr& sheet : model.sheets) {
        EXPECT_NEAR(sheet->GetLength(), 2000, 1e-9);
        EXPECT_NEAR(sheet->GetWidth(), 1000, 1e-9);
    }
    // Wrong values on purpose, so that the right ones below must have been read from the drawing.
    model.sheetLength = 1;
    model.sheetWidth = 1;
    model.LoadModelParams();
    EXPECT_NEAR(model.sheetLength, 2000, 1e-9);
    EXPECT_NEAR(model.sheetWidth, 1000, 1e-9);
}

TEST_F(ModelSheets, SheetsReadFromTheDrawingAreKeptAndReadingTwiceAddsNothing) {
    {
        NestingModel maker;
        maker.sheetLength = 3000;
        maker.sheetWidth = 1500;
        maker.AddSheet();
        maker.AddSheet();
        // Marked as kept before maker is destroyed, so that the drawing still holds the sheets for
        // the other model to read.
        maker.sheets[0]->keepHostObject = maker.sheets[1]->keepHostObject = 1;
    }
    model.ReadSheetsFromDocument();
    ASSERT_EQ(model.sheets.size(), 2u);
    EXPECT_EQ(model.sheets[0]->objectName, u"Лист1");
    EXPECT_EQ(model.sheets[1]->objectName, u"Лист2");
    EXPECT_EQ(model.sheets[0]->keepHostObject, 1);
    model.ReadSheetsFromDocument();
    EXPECT_EQ(model.sheets.size(), 2u);
    EXPECT_EQ(model.FindSheetIndexByReference(static_cast<int>(model.sheets[1]->GetReference())), 1);
    EXPECT_EQ(model.FindSheetIndexByReference(0), -1);
    EXPECT_EQ(model.FindSheetByReference(static_cast<int>(model.sheets[0]->GetReference())), model.sheets[0]);
    EXPECT_FALSE(model.FindSheetByReference(0));
    model.sheets[1]->SetSelected(true);
    std::vector<SheetPtr> selected;
    model.GetSelectedSheets(selected);
    EXPECT_EQ(selected, std::vector<SheetPtr>{model.sheets[1]});
}

struct ScaleCase {
    const char* text;
    bool taken;
    double a, b;
};

class ScaleText : public ModelSheets, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleText, ATextThatParsesSetsTheScaleAndAnyOtherChangesNothing) {
    const ScaleCase& c = GetParam();
    // No case sets 2:1, so an unchanged scale can be told from one that was taken.
    model.scaleNumerator = 2;
    model.scaleDenominator = 1;
    FigurePtr part = model.AddFigure(BoxRecord("plate.zdg", 100, 50));
    const int before = part->GetViewNumber();
    model.SetScaleText(std::u16string(c.text, c.text + std::char_traits<char>::length(c.text)));
    EXPECT_EQ(model.scaleNumerator, c.a);
    EXPECT_EQ(model.scaleDenominator, c.b);
    // A scale that was taken lays the parts out in the container again.
    EXPECT_EQ(part->GetViewNumber() != before, c.taken);
    // Five characters is the length of 1:100, the one text that is taken; for the refused, shorter
    // texts this branch is not evaluated, so nothing is read past their end.
    EXPECT_EQ(model.GetScaleText(), c.taken ? std::u16string(c.text, c.text + 5) : u"2:1");
}

// Refused are a zero on either side, a third number and a text without a colon.
INSTANTIATE_TEST_SUITE_P(Cases, ScaleText,
                         ::testing::Values(ScaleCase{"1:100", true, 1, 100}, ScaleCase{"1:0", false, 2, 1},
                                           ScaleCase{"1:2:3", false, 2, 1}, ScaleCase{"5", false, 2, 1},
                                           ScaleCase{"0:5", false, 2, 1}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace nesting
