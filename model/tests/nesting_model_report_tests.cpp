// The checks of the parts, the per-sheet report and its title-block texts, the labels and the reset
// of a layout, on the stand-in drawing.
#include "host/access/document_material.h"
#include "host/access/views.h"
#include "model/tests/model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nesting {
namespace {

using testing_support::ModelFixture;

// Checks how the model judges parts, reports sheets, sets label heights and resets a layout. Each
// test places parts in the drawing, calls the model, then reads the result from the figures, the
// report rows or the drawing itself. Cell reads the title-block texts that BuildReport leaves on a
// layout sheet, and Mismatches counts the message boxes that CheckFigures raises. The boxes pile
// up between calls, so a test that counts afresh clears them first.
class ModelReport : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        UseSmallSheets(model);
    }
    FigurePtr PartAt(const PartRecord& record, double x, double y, int view = 0) {
        return PlacedPart(model, record, x, y, view);
    }
    static std::u16string Cell(std::size_t sheet, int number) {
        const auto& cells = Working().layoutSheets.at(sheet).cells;
        const auto it = cells.find(number);
        return it == cells.end() ? u"" : it->second;
    }
    std::size_t Mismatches() const {
        std::size_t n = 0;
        for (const auto& box : Boxes())
            if (box.text == u"Толщина или материал одной или нескольких деталей не соответствуют параметрам листа") {
                EXPECT_EQ(box.caption, u"");
                EXPECT_EQ(box.flags, 48);
                ++n;
            }
        return n;
    }

    NestingModel model;
};

// A frame with a square hole, a part overlapping the frame, and a part lying in the hole.
class OverlapVerdicts : public ModelReport, public ::testing::WithParamInterface<bool> {};

TEST_P(OverlapVerdicts, APartInAHoleNeverMakesAnOverlappingPartValidAgain) {
    FigurePtr frame = PartAt(Record("frame.zdg", [](Fragment& f) {
        f.Box(0, 0, 300, 300);
        f.Box(50, 50, 200, 200);
    }), 0, 0);
    FigurePtr overlapping = PartAt(BoxRecord("over.zdg", 100, 100), 250, 100);
    FigurePtr inHole = PartAt(BoxRecord("in.zdg", 50, 50), 125, 125);
    // Both list orders are run because a later pair that is fine must not overwrite the verdict of
    // an earlier pair that overlaps.
    if (GetParam()) model.figures = {inHole, overlapping, frame};
    else model.figures = {frame, overlapping, inHole};
    // The result is true although two parts are invalid: the verdict on a part stands in its valid
    // field, and false is what an empty list gives.
    EXPECT_TRUE(model.CheckFigures());
    EXPECT_EQ(frame->valid, 0);
    EXPECT_EQ(overlapping->valid, 0);
    EXPECT_EQ(inHole->valid, 1);
    EXPECT_TRUE(frame->GetMacroObject()->GetDisplayStyle()) << "shown in the mismatch style";
    EXPECT_FALSE(inHole->GetMacroObject()->GetDisplayStyle());
    EXPECT_EQ(Mismatches(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Orders, OverlapVerdicts, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "HoleFirst" : "FrameFirst"; });

TEST_F(ModelReport, AMismatchIsReportedOnceAndAMismatchedPartStaysInvalid) {
    model.sheetMaterial = u"Ст2";
    PartAt(BoxRecord("a.zdg", 100, 100), 0, 0);
    PartRecord thick = BoxRecord("b.zdg", 100, 100);
    // The sheet is 10 thick and of Ст2, so this part fails on thickness and the next one on
    // material; both together still raise one message.
    thick.thickness = 4;
    FigurePtr b = PartAt(thick, 200, 0);
    PartRecord steel = BoxRecord("c.zdg", 100, 100);
    steel.material = u"Ст3";
    FigurePtr c = PartAt(steel, 400, 0);
    model.CheckFigures();
    EXPECT_EQ(Mismatches(), 1u);
    EXPECT_EQ(model.figures[0]->valid, 1);
    EXPECT_EQ(b->valid, 0);
    EXPECT_EQ(c->valid, 0);

    Boxes().clear();
    model.sheetMaterial = u"Ст3";
    // With 0 here the part of thickness 4 raises no message, and the new sheet material now
    // matches the third part.
    model.sheetThickness = 0;
    model.CheckFigures();
    EXPECT_EQ(Mismatches(), 0u);
    model.figures.clear();
    model.sheetThickness = 10;
    EXPECT_FALSE(model.CheckFigures());
    EXPECT_EQ(Mismatches(), 0u);
}

TEST_F(ModelReport, TitleBlocksCarryTheSizeTheCutLengthAndTheEfficiency) {
    model.AddSheet();
    model.AddSheet();
    const int first = model.sheets[0]->GetViewNumber(), second = model.sheets[1]->GetViewNumber();
    for (int i = 0; i < 6; ++i) PartAt(BoxRecord("plate.zdg", 200, 100), 20 + 210 * (i % 4), 20 + 110 * (i / 4), first);
    FigurePtr good = PartAt(BoxRecord("good.zdg", 300, 200), 20, 20, second);
    FigurePtr bad = PartAt(BoxRecord("bad.zdg", 100, 100), 500, 20, second);
    model.CheckFigures();
    // Set after CheckFigures, which would write its own verdict over it; BuildReport takes the
    // field as it stands.
    bad->valid = 0;
    model.sheetMaterial = u"Ст3";
    const std::vector<SheetReportRow>& rows = model.BuildReport();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sheetArea, 500000);
    // Six plates of 200 x 100 give 120000, which is 24 percent of 1000 x 500; their outlines of
    // 600 each add up to the 3600 in the cell below.
    EXPECT_NEAR(rows[0].partsArea, 120000, 1e-6);
    EXPECT_NEAR(rows[0].efficiency, 24, 1e-9);
    EXPECT_EQ(Cell(0, 1101), u"1000x500x10");
    EXPECT_EQ(Cell(0, 1103), u"3600.000");
    EXPECT_EQ(Cell(0, 1104), u"24.00");
    // An invalid part gives its sheet no area and no efficiency; the cut length runs up to it.
    EXPECT_EQ(rows[1].partsArea, 0);
    EXPECT_EQ(rows[1].efficiency, 0);
    // The good part comes first in the list, so its outline of 2 x (300 + 200) = 1000 counts and
    // the 400 of the bad one does not.
    EXPECT_NEAR(rows[1].cutLength, good->cutLength, 1e-6);
    EXPECT_EQ(Cell(1, 1103), u"1000.000");
    EXPECT_EQ(Cell(1, 1104), u"0.00");
    EXPECT_EQ(GetDocumentMaterial(), u"Ст3");
}

TEST_F(ModelReport, ASheetOfNoAreaGivesNoEfficiencyAndWithoutSheetsNoCellIsWritten) {
    model.AddSheet();
    PartAt(BoxRecord("plate.zdg", 200, 100), 20, 20, model.sheets[0]->GetViewNumber());
    model.sheetLength = 0;  // as read from a first sheet without an outline
    model.BuildReport();
    EXPECT_EQ(Cell(0, 1104), u"0.00");
    // The size text comes from the model's fields: the sheet was drawn 1000 long, yet the cell
    // shows 0.
    EXPECT_EQ(Cell(0, 1101), u"0x500x10");

    model.ClearSheets();
    Working().layoutSheets[0].cells.clear();
    const std::vector<SheetReportRow> before = model.reportRows;
    model.BuildReport();
    EXPECT_EQ(model.reportRows.size(), before.size()) << "the old rows stay";
    EXPECT_TRUE(Working().layoutSheets[0].cells.empty());
}

TEST_F(ModelReport, LabelsTakeTheModelsHeight) {
    FigurePtr part = PartAt(Record("named.zdg", [](Fragment& f) {
        f.Box(0, 0, 100, 60);
        f.Text(5, 50, {{standin::TextItem{u"Plate", 5}}});
    }), 0, 0);
    model.labelHeight = 7.5;
    model.UpdateLabels(0);
    std::vector<double> heights;
    part->GetMacroObject()->GetTextHeights(heights);
    EXPECT_EQ(heights, std::vector<double>{7.5});
}

TEST_F(ModelReport, AResetPutsThePartsBackPreparedForTheCurrentGapAndLaysThemOut) {
    model.AddSheet();
    FigurePtr part = PartAt(BoxRecord("plate.zdg", 200, 100), 100, 100, model.sheets[0]->GetViewNumber());
    part->Transform(0, 0, 30, false);
    GlobalNestingSetting.between_parts = 8;
    model.between_parts = 8;
    model.to_sheet = 12;
    model.ResetLayout();
    EXPECT_EQ(part->GetViewNumber(), FindViewByName(u"Контейнер деталей"));
    EXPECT_FALSE(part->sheet);
    double x, y, angle;
    part->GetPlacement(x, y, angle);
    EXPECT_NEAR(std::remainder(angle, 360.0), 0, 1e-9);
    // Half of 8 on either side makes the offset outline of the 200 wide plate 208 wide.
    EXPECT_EQ(part->gap, 8);
    EXPECT_EQ(model.layoutEdgeOffset, 12);
    // The offsets grow by half the new gap; the part was saved with them.
    EXPECT_NEAR(part->offsetContours.front()->BoundingBox().Width(), 208, 0.1);
    // A second figure on the same macro object knows just what the drawing holds, so a gap of 8
    // here shows that ResetLayout saved the part.
    FigurePtr reread = MakeFigure(part->GetMacroObject());
    ASSERT_TRUE(reread->Load());
    EXPECT_EQ(reread->gap, 8);
}

}  // namespace
}  // namespace nesting
