// A whole nesting job driven through the model interface alone, as the processes drive it: the task
// (sheets and parts loaded, prepared, laid out in the container, committed), the optimisation run
// with its report, and the usable remnants, each with a model of its own that is released at the
// end. Afterwards no wrapper and no model is left, and the drawing holds the result.
#include "host/access/views.h"
#include "model/api/napi_model.h"
#include "model/api/napi_object.h"
#include "model/tests/layout_checks.h"
#include "model/tests/model_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace nesting {
namespace {

using testing_support::BoxOf;
using testing_support::HostOutlines;
using testing_support::KeepsMargin;
using testing_support::ModelFixture;
using testing_support::OverlapArea;

class WholeJob : public ModelFixture {
protected:
    std::vector<PartRecord> Records() {
        std::vector<PartRecord> records{BoxRecord("plate.zdg", 300, 200, 3), BoxRecord("bar.zdg", 400, 60, 2),
                                        TriangleRecord("gusset.zdg", 200, 150, 2)};
        records.push_back(Record("washer.zdg", [](Fragment& f) { f.Circle(0, 0, 60); }, 2));
        for (PartRecord& record : records) record.thickness = 8;
        return records;
    }

    // The nesting task: the sheet and the parts, prepared and committed.
    void DefineTask() {
        ComPtr<INestingModel> task = CreateNestingModelApi();
        task->ReadSheetsFromDocument();
        task->LoadSettings();
        if (task->GetSheetCount() == 0) {
            task->AddSheet();
            task->BuildReport();
        }
        task->ArrangeSheets();
        task->ReadFiguresFromDocument();
        task->ReadRemnantsFromDocument();
        task->LayoutSheets();
        task->SetSheetLength(1000);
        task->SetSheetWidth(500);
        task->SetSheetThickness(8);
        for (const PartRecord& record : Records()) {
            ComPtr<IFigure> part = task->AddFigure(&record);
            ASSERT_TRUE(part);
        }
        task->FinishLoading();
        task->MoveFiguresToSystemView();
        task->SplitCompounds();
        task->ResetFigurePlacements();
        task->PrepareFigures();
        if (task->GetCombineTriangular()) {
            task->PairParts();
            task->PrepareFigures();
        }
        task->RotateFiguresToPrincipalAngles();
        task->ArrangeFiguresInContainer(true);
        task->UpdateLabels(1);
        // Confirm.
        InterfaceList<INObject> parts;
        task->GetFigures(&parts);
        for (const ComPtr<INObject>& part : parts) part->Save();
        task->SaveModelParams();
        task->BuildReport();
        task->CheckFigures();
    }

    // The optimisation: read, run by outlines with the turn trial and added sheets, check, report.
    void Optimise() {
        ComPtr<INestingModel> run = CreateNestingModelApi();
        run->SetNestingMethod(static_cast<int>(NestingMethod::ByContours));
        run->ReadSheetsFromDocument();
        run->ReadFiguresFromDocument();
        run->ReadRemnantsFromDocument();
        run->SortFiguresByAreaDescending();
        run->LoadSettings();
        run->SetAddSheets(true);
        run->SetRotateWhilePlacing(true);
        run->PrepareOptimization();
        run->RunOptimizer(static_cast<int>(PlacementMode::Optimize));
        run->CheckFigures();
        run->CompleteOptimization();
        rows = *run->BuildReport();
        run->StopProgress();
        run->ClearSheets();
        run->ClearFigures();
    }

    // The usable remnants: free rectangles of every sheet, labelled and kept.
    void MakeRemnants() {
        ComPtr<INestingModel> remnants = CreateNestingModelApi();
        remnants->ReadSheetsFromDocument();
        remnants->ReadFiguresFromDocument();
        remnants->ReadRemnantsFromDocument();
        remnants->LoadSettings();
        remnants->SetRemnantMinSide(50);
        remnants->BuildRectangularRemnants();
        InterfaceList<INObject> usable;
        remnants->GetUsableRemnants(&usable);
        usableRemnants = usable.size();
        for (const ComPtr<INObject>& remnant : usable) {
            ComPtr<IWaste> waste(remnant);
            ASSERT_TRUE(waste);
            EXPECT_EQ(waste->SetFillColor(0x00CCFFCC), S_OK);
        }
        remnants->ApplyRemnantLayerVisibility();
        remnants->SaveModelParams();
    }

    std::vector<SheetReportRow> rows;
    std::size_t usableRemnants = 0;
};

TEST_F(WholeJob, RunsThroughTheInterfaceAloneAndLeavesNoWrapperNorModel) {
    const int wrappers = NAPIObject::LiveCount();
    const int models = NAPIModel::LiveCount();

    DefineTask();
    Optimise();
    MakeRemnants();

    EXPECT_EQ(NAPIObject::LiveCount(), wrappers);
    EXPECT_EQ(NAPIModel::LiveCount(), models);
    EXPECT_TRUE(Boxes().empty()) << "every part fits the sheet's thickness and material";

    // The drawing, read by a model of the library's own, holds the nested parts and the remnants.
    NestingModel reader;
    reader.ReadSheetsFromDocument();
    reader.ReadFiguresFromDocument(nullptr);
    reader.ReadRemnantsFromDocument();
    ASSERT_FALSE(reader.sheets.empty());
    ASSERT_EQ(rows.size(), reader.sheets.size());
    EXPECT_GT(usableRemnants, 0u);
    EXPECT_GE(reader.remnants.size(), usableRemnants);
    std::size_t placed = 0;
    for (std::size_t s = 0; s < reader.sheets.size(); ++s) {
        const SheetPtr& sheet = reader.sheets[s];
        const NRect area = BoxOf(HostOutlines(*sheet));
        // The washer's circle is placed by its chords within the curve tolerance, so its outline as
        // the host reads it may come that much nearer the edge.
        const double margin = (GlobalNestingSetting.to_sheet - GlobalNestingSetting.tolerance - 0.2) *
                              GetViewPlacement(sheet->GetViewNumber())->scale;
        std::vector<std::vector<NPolygonPtr>> outlines;
        for (const FigurePtr& part : reader.figures) {
            if (part->sheet != sheet) continue;
            ++placed;
            outlines.push_back(HostOutlines(*part));
            EXPECT_TRUE(KeepsMargin(BoxOf(outlines.back()), area, margin));
        }
        for (std::size_t i = 0; i < outlines.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) EXPECT_LT(OverlapArea(outlines[i], outlines[j]), 1e-9);
        EXPECT_GT(rows[s].efficiency, 0.0);
        EXPECT_EQ(Working().layoutSheets.at(s).cells.at(1101), u"1000x500x8");
    }
    EXPECT_EQ(placed, reader.figures.size()) << "every part found a place";
}

}  // namespace
}  // namespace nesting
