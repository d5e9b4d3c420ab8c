// Command 4: the checks, the report and the sheet layout brought up to date with the drawing.
#include "model/editing_command_steps.h"
#include "model/editing_commands.h"

namespace nesting {

void RefreshDrawing() {
    NestingModel model;
    model.ReadSheetsFromDocument();
    model.ReadFiguresFromDocument(nullptr);
    model.ReadRemnantsFromDocument();
    model.LoadSettings();
    model.CheckFigures();
    model.BuildReport();
    model.LayoutSheets();
    ReleaseLists(model);
}

}  // namespace nesting
