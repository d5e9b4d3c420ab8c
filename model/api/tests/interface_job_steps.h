#pragma once
// The steps of a nesting job as the panels drive the model interface: the nesting task's work on the
// loaded parts and its confirm, the optimisation run with its report, and the export, each step on
// the drawing through a model of its own where it needs one.
#include "model/api/nesting_model_interface.h"

#include <string>
#include <vector>

namespace nesting::testing_support {

// The loaded parts moved into the first view, put back to their loaded placement, prepared (and
// paired when the option is set), turned to their principal angle, laid out in the parts container
// and labelled; then the confirm: every part and the parameters saved, the report and the checks.
inline void CommitLoadedParts(INestingModel& task) {
    task.FinishLoading();
    task.MoveFiguresToSystemView();
    task.SplitCompounds();
    task.ResetFigurePlacements();
    task.PrepareFigures();
    if (task.GetCombineTriangular()) {
        task.PairParts();
        task.PrepareFigures();
    }
    task.RotateFiguresToPrincipalAngles();
    task.ArrangeFiguresInContainer(true);
    task.UpdateLabels(1);
    InterfaceList<INObject> parts;
    task.GetFigures(&parts);
    for (const ComPtr<INObject>& part : parts) part->Save();
    task.SaveModelParams();
    task.BuildReport();
    task.CheckFigures();
}

// The optimisation by outlines with added sheets and the 90-degree trial; the report rows.
inline std::vector<SheetReportRow> OptimiseThroughInterface() {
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
    const std::vector<SheetReportRow> rows = *run->BuildReport();
    run->StopProgress();
    run->ClearSheets();
    run->ClearFigures();
    return rows;
}

// The map, the sheets, the remnants and the 3D document as DXF and fragments; the remnants exported.
inline std::size_t ExportThroughInterface(const std::u16string& folder) {
    ComPtr<INestingModel> exporter = CreateNestingModelApi();
    exporter->ReadSheetsFromDocument();
    exporter->ReadFiguresFromDocument();
    exporter->ReadRemnantsFromDocument();
    exporter->ExportNesting(folder, 1, 1, 1, 1, 0, 0, 0);
    return exporter->GetRemnantCount();
}

}  // namespace nesting::testing_support
