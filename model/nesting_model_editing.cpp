// Re-placing one part after an edit in the drawing: on the sheet under it, or in the parts
// container when it lies on none.
#include "host/access/views.h"
#include "model/nesting_model.h"

namespace nesting {

namespace {

bool IsPush(PlacementMode mode) {
    return mode == PlacementMode::PushLeft || mode == PlacementMode::PushRight || mode == PlacementMode::PushUp ||
           mode == PlacementMode::PushDown;
}

}  // namespace

void NestingModel::PlaceEditedFigure(const FigurePtr& figure, PlacementMode mode) {
    if (!figure) return;
    for (const SheetPtr& sheet : sheets) {
        if (!sheet->ContainsFigureAcrossViews(figure)) continue;
        figure->sheet = sheet;
        figure->MoveToView(sheet->GetViewNumber(), true);
        optimizer.SetObjects(figures, sheets);
        if (IsPush(mode))
            optimizer.MoveFigure(figure, sheet, mode);
        else
            optimizer.PlaceFigure(figure, sheet, mode);
        return;
    }
    const int view = EnsurePartsContainerView(kContainerViewX, kContainerViewDy, sheetLength, sheetWidth);
    figure->MoveToView(view, true);
}

}  // namespace nesting
