// The parts container: parts on no sheet laid out by their boxes in a strip, in the view above the
// layout sheets.
#include "host/access/scope_exit.h"
#include "host/access/views.h"
#include "model/nesting_model.h"

#include <algorithm>

namespace nesting {

namespace {

constexpr double kStripWidening = 1.25;

}  // namespace

void NestingModel::ArrangeFiguresInContainer(bool all) {
    for (const WastePtr& remnant : remnants) {
        remnant->keepHostObject = 0;
        remnant->RemoveFromHost();
    }
    remnants.clear();

    const std::vector<FigurePtr> full = figures;
    // The list comes back in its former order however the layout ends.
    ScopeExit restoreList([&] { figures = full; });
    if (all) {
        for (const SheetPtr& sheet : sheets) sheet->closed = 0;
        for (const FigurePtr& figure : figures) figure->sheet = nullptr;
        SortFiguresByAreaDescending();
    } else {
        figures.clear();
        for (const FigurePtr& figure : full) {
            figure->sheet = nullptr;
            for (const SheetPtr& sheet : sheets)
                if (sheet->ContainsFigure(figure)) {
                    figure->sheet = sheet;
                    break;
                }
            if (!figure->sheet) figures.push_back(figure);
        }
    }
    if (figures.empty()) return;

    double tallest = 0.0;
    for (const FigurePtr& figure : figures) tallest = std::max(tallest, figure->box.maxY - figure->box.minY);
    const double length = sheetLength, width = sheetWidth;
    {
        // The strip borrows the sheets; they get their size back also when the layout fails.
        ScopeExit restoreSheets([&] {
            SetSheetWidth(width);
            SetSheetLength(length);
        });
        if (tallest > width) SetSheetWidth(kStripWidening * tallest);
        SetSheetLength(kContainerStripLength);
        optimizer.SetObjects(figures, sheets);
        optimizer.Run(PlacementMode::BoxLayout);
    }
    const int view = EnsurePartsContainerView(kContainerViewX, kContainerViewDy, sheetLength, sheetWidth);
    for (const FigurePtr& figure : figures) {
        figure->MoveToView(view, false);
        figure->sheet = nullptr;
    }
}

}  // namespace nesting
