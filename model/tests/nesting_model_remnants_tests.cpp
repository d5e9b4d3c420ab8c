// The model's usable remnants on the stand-in drawing: rectangles and free regions built per sheet,
// their labels numbered across the sheets, kept in sheet millimetres, filtered by their smallest
// side, and the remnants picked by the user kept through a rebuild.
#include "host/access/views.h"
#include "model/tests/model_fixture.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing_support::ModelFixture;

// Checks how a model builds, names, filters and drops the usable remnants of its sheets, using two
// small sheets and parts placed by PartOn. Rectangles and free regions are built from the parts on
// each sheet, while a pick makes a remnant from a point in the current view. The origin mark, 1
// for automatic and 0 for picked, decides what a rebuild of rectangles replaces. Parts therefore
// have to be placed and linked to their sheet before remnants are built.
class ModelRemnants : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        UseSmallSheets(model);
        model.AddSheet();
        model.AddSheet();
    }
    // A prepared box part on the sheet, its outline box starting at the point.
    FigurePtr PartOn(std::size_t sheet, double w, double h, double x, double y) {
        // The counter gives each part its own file name, "part1.zdg", "part2.zdg" and so on.
        const std::string file = "part" + std::to_string(++parts) + ".zdg";
        FigurePtr part = PlacedPart(model, BoxRecord(file.c_str(), w, h), x, y, model.sheets[sheet]->GetViewNumber());
        // Linked by hand, since the builders look for parts sheet by sheet.
        part->sheet = model.sheets[sheet];
        return part;
    }
    std::vector<std::u16string> Names() const {
        std::vector<std::u16string> names;
        for (const WastePtr& remnant : model.remnants) names.push_back(remnant->objectName);
        return names;
    }

    NestingModel model;
    int parts = 0;
};

// The 400 wide part takes 405 with its offset, leaving 1000 - 405 = 595 by the full 500. The
// number in brackets runs on over the sheets, so the second sheet's remnant is 2.
TEST_F(ModelRemnants, RectanglesAreNumberedAcrossTheSheetsAndKeptInSheetMillimetres) {
    PartOn(0, 400, 500, 0, 0);
    PartOn(1, 400, 500, 0, 0);
    model.remnantMinSide = 100;
    model.sheetMaterial = u"Ст3";
    model.BuildRectangularRemnants();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Остаток Лист1-1(1) 10x595x500 Ст3",
                                                    u"Остаток Лист2-1(2) 10x595x500 Ст3"}));
    for (const WastePtr& remnant : model.remnants) {
        EXPECT_EQ(remnant->remnantOrigin, 1);
        EXPECT_EQ(remnant->keepHostObject, 0);
        EXPECT_EQ(remnant->remnantThickness, 10);
        // The sheet's view is scaled; the remnant's outline is in the sheet's own millimetres.
        ASSERT_FALSE(remnant->contours.empty());
        const NRect box = remnant->contours.front()->BoundingBox();
        EXPECT_NEAR(box.minX, 405, 1e-6);
        EXPECT_NEAR(box.maxX, 1000, 1e-6);
        EXPECT_NEAR(box.maxY, 500, 1e-6);
        EXPECT_NEAR(remnant->remnantLength, 595, 1e-6);
        EXPECT_TRUE(remnant->ReachesMinSide(model.remnantMinSide));
        EXPECT_EQ(remnant->GetViewNumber(), remnant->sheet->GetViewNumber());
        EXPECT_EQ(remnant->sheetRef, static_cast<std::int32_t>(remnant->sheet->GetReference()));
    }
    // A sheet without parts gets no rectangle.
    model.figures.pop_back();
    model.BuildRectangularRemnants();
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Остаток Лист1-1(1) 10x595x500 Ст3"});
}

// Half of 1500 is 750, and it is written back to the model's setting even though this model has no
// sheets.
TEST_F(ModelRemnants, WithoutAMinimumSideTheRectanglesUseHalfTheSmallerSheetSide) {
    NestingModel big;
    big.sheetLength = 3000;
    big.sheetWidth = 1500;
    big.remnantMinSide = 0;
    big.BuildRectangularRemnants();
    EXPECT_EQ(big.remnantMinSide, 750);
}

TEST_F(ModelRemnants, ARebuildOfRectanglesKeepsTheRemnantsTheUserPicked) {
    PartOn(0, 400, 500, 0, 0);
    model.remnantMinSide = 100;
    model.remnantCreationMode = 0;
    // Picked in the sheet's view, in its coordinates.
    model.sheets[0]->ActivateView();
    // The point lies in the free area to the right of the part, which ends at 405.
    WastePtr picked = model.CreateRemnantAtPoint(700, 250);
    ASSERT_TRUE(picked);
    model.AddRemnant(picked);
    EXPECT_EQ(picked->remnantOrigin, 0);
    model.BuildRectangularRemnants();
    ASSERT_EQ(model.remnants.size(), 2u);
    EXPECT_EQ(model.remnants.front(), picked) << "the manual remnant is neither deleted nor replaced";
    EXPECT_TRUE(HostObject(picked));
    EXPECT_EQ(model.remnants.back()->remnantOrigin, 1) << "rectangles are automatic whatever the mode";
    // A second rebuild swaps the old rectangle for a new one, so the count stays at two instead of
    // growing.
    model.BuildRectangularRemnants();
    EXPECT_EQ(model.remnants.size(), 2u);

    std::vector<WastePtr> usable;
    model.GetUsableRemnants(usable);
    EXPECT_EQ(usable.size(), 2u);
    // The limit is inclusive: a smaller side of 500 passes at 500 and fails at 501. Falling short
    // removes picked remnants too, along with their host objects.
    model.remnantMinSide = 500;
    model.RemoveSmallRemnants();
    EXPECT_EQ(model.remnants.size(), 2u) << "both are 500 wide";
    model.remnantMinSide = 501;
    usable.clear();
    model.GetUsableRemnants(usable);
    EXPECT_TRUE(usable.empty());
    model.RemoveSmallRemnants();
    EXPECT_TRUE(model.remnants.empty());
    EXPECT_FALSE(HostObject(picked));
}

TEST_F(ModelRemnants, APickOutsideEverySheetGivesNoRemnant) {
    // The pick is read in the current view's coordinates, so the view is fixed before using a
    // point far from the sheets.
    ActivateFirstView();
    EXPECT_FALSE(model.CreateRemnantAtPoint(-5000, -5000));
}

// The second sheet is empty and adds nothing, hence one region. Its two contours are the outer
// edge and the island, and having no size its name stops after the number.
TEST_F(ModelRemnants, FreeRegionsAreBuiltOnlyInAutomaticModeAndOnlyOnSheetsWithParts) {
    PartOn(0, 100, 100, 400, 200);
    model.remnantCreationMode = 0;
    model.BuildRemnants();
    EXPECT_TRUE(model.remnants.empty());
    model.remnantCreationMode = 1;
    model.BuildRemnants();
    ASSERT_EQ(model.remnants.size(), 1u) << "the free area around the part, with the part's place as an island";
    const WastePtr& region = model.remnants.front();
    EXPECT_EQ(region->sheet, model.sheets[0]);
    EXPECT_EQ(region->contours.size(), 2u);
    EXPECT_EQ(region->hasSize, 0);
    EXPECT_EQ(region->objectName, u"Остаток Лист1-1(1) ");
}

TEST_F(ModelRemnants, AnAutomaticRegionReplacesAnOldManualRemnantItCovers) {
    PartOn(0, 400, 500, 0, 0);
    {
        // A separate model picks the remnant, so the reader meets it purely as an object of the
        // drawing.
        NestingModel picker;
        picker.ReadSheetsFromDocument();
        picker.ReadFiguresFromDocument(nullptr);
        picker.sheets[0]->ActivateView();
        picker.AddRemnant(picker.CreateRemnantAtPoint(700, 250));
        ASSERT_EQ(picker.remnants.size(), 1u);
    }
    NestingModel reader;
    // Sheets come before the remnants so that the one read back can be linked to its sheet.
    reader.ReadSheetsFromDocument();
    reader.ReadFiguresFromDocument(nullptr);
    reader.ReadRemnantsFromDocument();
    ASSERT_EQ(reader.remnants.size(), 1u);
    // Copied, not referenced, so the old remnant can still be examined after the rebuild has taken
    // it off the list.
    const WastePtr old = reader.remnants.front();
    EXPECT_EQ(old->keepHostObject, 1);
    EXPECT_EQ(old->sheet, reader.sheets[0]);
    ASSERT_FALSE(old->contours.empty()) << "a remnant read back knows its outline";
    EXPECT_NEAR(old->contours.front()->BoundingBox().maxX, 1000, 1.0);
    reader.remnantCreationMode = 1;
    reader.BuildRemnants();
    ASSERT_EQ(reader.remnants.size(), 1u);
    EXPECT_NE(reader.remnants.front(), old);
    EXPECT_FALSE(HostObject(old)) << "the covered manual remnant left the drawing";
}

}  // namespace
}  // namespace nesting
