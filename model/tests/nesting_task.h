#pragma once
// The nesting task as its panel leaves the drawing: one sheet of the size, the parts of the records
// with their copies, prepared, turned to their principal angle and laid out in the parts container,
// all kept in the drawing with their blocks and the job's parameters saved.
#include "model/nesting_model.h"

#include <vector>

namespace nesting::testing_support {

// The number of parts the task made.
inline std::size_t CommitNestingTask(const std::vector<PartRecord>& records, double length, double width,
                                     double thickness) {
    NestingModel task;
    task.sheetLength = length;
    task.sheetWidth = width;
    task.sheetThickness = thickness;
    task.AddSheet();
    for (const PartRecord& record : records) task.AddFigure(record);
    task.MoveFiguresToSystemView();
    task.ResetFigurePlacements();
    task.PrepareFigures();
    task.RotateFiguresToPrincipalAngles();
    task.ArrangeFiguresInContainer(true);
    for (const FigurePtr& part : task.figures) {
        part->keepHostObject = 1;
        part->Save();
    }
    task.sheets.front()->keepHostObject = 1;
    task.SaveModelParams();
    return task.figures.size();
}

}  // namespace nesting::testing_support
