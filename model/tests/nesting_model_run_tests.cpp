// Whole optimisation runs on the stand-in drawing: which parts are placed, where the others go, how
// many sheets are added, and what the drawing holds afterwards, checked on the host's own outlines.
#include "host/access/views.h"
#include "model/tests/layout_checks.h"
#include "model/tests/model_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace nesting {
namespace {

using testing_support::BoxOf;
using testing_support::HostOutlines;
using testing_support::KeepsMargin;
using testing_support::ModelFixture;
using testing_support::OverlapArea;

// Builds small nesting jobs from part lists, runs the optimiser on them and judges the result on
// the outlines the drawing holds. MakeJob adds the sheets, turns each PartSpec into figures,
// prepares the offsets and sorts the list; Run then calls PrepareOptimization before RunOptimizer,
// since that step rebuilds the layout when the gap has changed. ExpectSoundLayout checks margins
// and overlaps afterwards. The host's fault counters are shared state: they count calls and can
// make a chosen call fail, so tests clear them just before the part they measure.
struct PartSpec {
    double w, h;
    int copies;
    // A 0 here and an empty material make no demand on the sheet, so such a part fits the job's
    // sheets; a thickness of 5 or the material Ст3 keeps a part off them.
    double thickness = 0.0;
    const char16_t* material = u"";
    bool prepared = true;  // false: no offset outline
};

struct RunCase {
    const char* name;
    int sheets;
    bool addSheets;
    std::vector<PartSpec> parts;
    std::size_t sheetsAfter;
    std::size_t placed;
};

class ModelRun : public ModelFixture {
protected:
    void MakeJob(int sheets, const std::vector<PartSpec>& parts) { MakeJob(model, sheets, parts); }
    void MakeJob(NestingModel& model, int sheets, const std::vector<PartSpec>& parts) {
        UseSmallSheets(model);
        model.sheetMaterial = u"Ст2";
        for (int i = 0; i < sheets; ++i) model.AddSheet();
        int file = 0;
        std::vector<FigurePtr> unprepared;
        for (const PartSpec& spec : parts) {
            const std::string name = "part" + std::to_string(++file) + ".zdg";
            PartRecord record = BoxRecord(name.c_str(), spec.w, spec.h, spec.copies);
            record.thickness = spec.thickness;
            record.material = spec.material;
            // AddFigure adds one figure per copy, so everything from this index on belongs to the
            // current spec.
            const std::size_t before = model.figures.size();
            model.AddFigure(record);
            if (!spec.prepared)
                unprepared.insert(unprepared.end(), model.figures.begin() + static_cast<long>(before), model.figures.end());
        }
        model.PrepareFigures();
        // The outlines are taken away after PrepareFigures, which would build them again;
        // PrepareOptimization leaves the parts so while the gap is unchanged.
        for (const FigurePtr& part : unprepared) {
            part->ClearOffsetContours();
            part->UpdateBox();
        }
        model.SortFiguresByAreaDescending();
    }
    void Run() { Run(model); }
    static void Run(NestingModel& model) {
        model.PrepareOptimization();
        model.RunOptimizer(PlacementMode::Optimize);
    }
    // Every placed part inside its sheet less the edge gap, and no two outlines overlapping, judged
    // on the outlines the drawing holds.
    void ExpectSoundLayout() {
        const double edge = GlobalNestingSetting.to_sheet;
        for (const SheetPtr& sheet : model.sheets) {
            const ViewPlacement view = *GetViewPlacement(sheet->GetViewNumber());
            const NRect area = BoxOf(HostOutlines(*sheet));
            std::vector<std::vector<NPolygonPtr>> placed;
            for (const FigurePtr& part : model.figures) {
                if (part->sheet != sheet) continue;
                EXPECT_EQ(part->GetViewNumber(), sheet->GetViewNumber());
                placed.push_back(HostOutlines(*part));
                // The outlines are in drawing units, so the edge gap is multiplied by the view's
                // scale; 0.2 of the gap is given away as tolerance before scaling.
                EXPECT_TRUE(KeepsMargin(BoxOf(placed.back()), area, (edge - 0.2) * view.scale));
            }
            // Each pair is compared once; outlines that merely touch have no common area and pass.
            for (std::size_t i = 0; i < placed.size(); ++i)
                for (std::size_t j = 0; j < i; ++j) EXPECT_LT(OverlapArea(placed[i], placed[j]), 1e-9);
        }
    }

    NestingModel model;
};

class RunTable : public ModelRun, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunTable, PlacesWhatFitsAddsTheSheetsNeededAndPutsTheRestInTheContainer) {
    const RunCase& c = GetParam();
    model.addSheets = c.addSheets ? 1 : 0;
    MakeJob(c.sheets, c.parts);
    // Copied after MakeJob has sorted the list, so the run has to give back that same order.
    const std::vector<FigurePtr> order = model.figures;
    Run();

    EXPECT_EQ(model.figures, order) << "the list keeps its order";
    EXPECT_EQ(model.sheets.size(), c.sheetsAfter);
    // The drawing keeps one layout sheet even when the model has no sheets, as in the NoSheets
    // case.
    EXPECT_EQ(LayoutSheetCount(), std::max<std::size_t>(c.sheetsAfter, 1));
    std::size_t placed = 0;
    const int container = FindViewByName(u"Контейнер деталей");
    for (const FigurePtr& part : model.figures) {
        if (part->sheet) {
            ++placed;
            continue;
        }
        EXPECT_EQ(part->GetViewNumber(), container) << "a part on no sheet stands in the container";
    }
    EXPECT_EQ(placed, c.placed);
    for (const SheetPtr& sheet : model.sheets) {
        EXPECT_EQ(sheet->closed, 0);
        EXPECT_NEAR(sheet->GetLength(), 1000, 1e-9);
        EXPECT_NEAR(sheet->GetWidth(), 500, 1e-9);
        EXPECT_NEAR(BoxOf(HostOutlines(*sheet)).Width(), 1000 * GetViewPlacement(sheet->GetViewNumber())->scale, 1e-6)
            << "the sheet's rectangle in the drawing has its size back";
    }
    EXPECT_EQ(model.sheetLength, 1000);
    EXPECT_EQ(model.sheetWidth, 500);
    ExpectSoundLayout();
}

// A sheet takes four of the 450 x 200 parts, so ten go 4 + 4 + 2 on three sheets, and with adding
// turned off four of eight are placed. In Misfits the two plain parts are placed, and the other
// three, wrong in thickness, wrong in material or without an offset outline, stay off. NoSheets
// shows that adding needs a sheet to start from: with none, nothing is placed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunTable,
    ::testing::Values(
        RunCase{"OneSheetTakesAll", 1, true, {{200, 100, 6}}, 1, 6},
        // Four 450 x 200 parts fit a 1000 x 500 sheet with the gaps; eight need two sheets.
        RunCase{"AddsTheSheetNeeded", 1, true, {{450, 200, 8}}, 2, 8},
        RunCase{"AddsTwoSheets", 1, true, {{450, 200, 10}}, 3, 10},
        RunCase{"WithoutAddingSheets", 1, false, {{450, 200, 8}}, 1, 4},
        RunCase{"TwoSheetsGiven", 2, false, {{450, 200, 8}}, 2, 8},
        RunCase{"Misfits",
                1,
                true,
                {{200, 100, 2}, {150, 100, 1, 5.0}, {120, 100, 1, 0.0, u"Ст3"}, {110, 100, 1, 0.0, u"", false}},
                1,
                2},
        // A part larger than every sheet: the sheet added for it takes nothing and goes again.
        RunCase{"OversizedPartAddsNoSheet", 1, true, {{200, 100, 1}, {1200, 100, 1}}, 1, 1},
        RunCase{"NoSheets", 0, true, {{200, 100, 3}}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelRun, MisfitsAreMarkedAndKeepNoSheet) {
    MakeJob(1, {{200, 100, 1}, {150, 100, 1, 5.0}, {120, 100, 1, 0.0, u"Ст3"}});
    Run();
    for (const FigurePtr& part : model.figures) {
        const bool fits = part->thickness == 0 && part->material.empty();
        EXPECT_EQ(part->sheet != nullptr, fits);
        EXPECT_EQ(part->valid, fits ? 1 : 0);
    }
}

TEST_F(ModelRun, ABoxLayoutRunLeavesTheListsAlone) {
    MakeJob(1, {{200, 100, 3}});
    const std::vector<FigurePtr> order = model.figures;
    // Called without PrepareOptimization; the three parts all go on the first sheet.
    model.RunOptimizer(PlacementMode::BoxLayout);
    EXPECT_EQ(model.figures, order);
    for (const FigurePtr& part : model.figures) EXPECT_EQ(part->sheet, model.sheets[0]);
}

TEST_F(ModelRun, AGapChangedSinceThePreparationResetsTheLayoutOnce) {
    MakeJob(1, {{200, 100, 2}});
    model.between_parts = 8;
    GlobalNestingSetting.between_parts = 8;
    // MakeJob has built offsets already, so the counter is cleared to count those of
    // PrepareOptimization alone.
    standin::Host().faults().Clear();
    model.PrepareOptimization();
    EXPECT_GT(standin::Host().faults().Calls("BuildEquidistant"), 0) << "offsets built again for the new gap";
    for (const FigurePtr& part : model.figures) EXPECT_EQ(part->gap, 8);
    standin::Host().faults().Clear();
    // The figures now carry the gap of 8, so the second call finds nothing to rebuild.
    model.PrepareOptimization();
    EXPECT_EQ(standin::Host().faults().Calls("BuildEquidistant"), 0);
}

// A host error in the middle of a run: the sheets in the drawing keep their size, the sheets are
// open again and the list has its order.
TEST_F(ModelRun, AHostErrorInTheMiddleLeavesTheSheetsAndTheListAsTheyWere) {
    // The thick parts end in the container strip, which the sheets lend their size to.
    const std::vector<PartSpec> parts{{200, 100, 6}, {450, 200, 4}, {150, 100, 3, 5.0}};
    MakeJob(1, parts);
    standin::Host().faults().Clear();
    Run();
    // The undisturbed run tells how many calls there are to fail. With 10 calls the loop would
    // skip 0, 3, 6 and 9, and so fail the 1st, 4th, 7th and 10th.
    const int calls = standin::Host().faults().Calls("IHostView::GetLayers");
    ASSERT_GT(calls, 4);
    for (int skip = 0; skip < calls; skip += 3) {
        SCOPED_TRACE(skip);
        NewDrawing();
        NestingModel job;
        MakeJob(job, 1, parts);
        const std::vector<FigurePtr> order = job.figures;
        // Clears the calls made while the job was built, so that skip counts from the start of the
        // run.
        standin::Host().faults().Clear();
        standin::Host().faults().Fail("IHostView::GetLayers", E_FAIL, 1, skip);
        // The run has to put things back and still pass the error on to its caller.
        EXPECT_THROW(Run(job), ComError);
        standin::Host().faults().Clear();
        EXPECT_EQ(job.figures, order);
        for (const SheetPtr& sheet : job.sheets) {
            EXPECT_EQ(sheet->closed, 0);
            const double scale = GetViewPlacement(sheet->GetViewNumber())->scale;
            const NRect drawn = BoxOf(HostOutlines(*sheet));
            EXPECT_NEAR(drawn.Width(), 1000 * scale, 1e-6);
            EXPECT_NEAR(drawn.Height(), 500 * scale, 1e-6);
        }
        EXPECT_EQ(job.sheetLength, 1000);
        EXPECT_EQ(job.sheetWidth, 500);
    }
}

}  // namespace
}  // namespace nesting
