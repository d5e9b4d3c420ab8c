// The optimisation run: the parts that fit the sheets are placed, sheets are added while parts are
// left, and the leftovers and unfit parts are laid out in the parts container.
#include "host/access/scope_exit.h"
#include "model/nesting_model.h"

#include <algorithm>

namespace nesting {

void NestingModel::PrepareOptimization() {
    if (sheets.empty()) return;
    for (const WastePtr& remnant : remnants) {
        remnant->keepHostObject = 0;
        remnant->RemoveFromHost();
    }
    remnants.clear();
    sheets.front()->ActivateView();
    for (const SheetPtr& sheet : sheets) sheet->closed = 0;
    for (const FigurePtr& figure : figures) figure->sheet = nullptr;
    // Offset outlines built for another gap would keep the parts too close or too far apart.
    const bool gapChanged = std::any_of(figures.begin(), figures.end(),
                                        [this](const FigurePtr& figure) { return !figure->GapEquals(between_parts); });
    if (gapChanged) ResetLayout();
}

void NestingModel::RunOptimizer(PlacementMode mode) {
    std::vector<FigurePtr> fitting, unfit;
    for (const FigurePtr& figure : figures) {
        // The material is tested only once the thickness fits; both set the part's valid flag.
        const bool fits = !figure->offsetContours.empty() && figure->FitsThickness(sheetThickness) &&
                          figure->FitsMaterial(sheetMaterial);
        (fits ? fitting : unfit).push_back(figure);
    }
    optimizer.SetObjects(fitting, sheets);
    optimizer.Run(mode);
    if (mode == PlacementMode::BoxLayout) return;

    const std::vector<FigurePtr> full = figures;
    std::vector<std::uint8_t> closedBefore;
    for (const SheetPtr& sheet : sheets) closedBefore.push_back(sheet->closed);
    // A host error on the way gives the list its order and the sheets their flags back.
    ScopeExit restore([&] {
        figures = full;
        for (std::size_t i = 0; i < sheets.size() && i < closedBefore.size(); ++i) sheets[i]->closed = closedBefore[i];
    });

    figures = optimizer.figures;
    if (addSheets) {
        while (!figures.empty() && !sheets.empty()) {
            const std::size_t n = figures.size();
            SortFiguresByAreaDescending();
            for (const SheetPtr& sheet : sheets) sheet->closed = 1;
            SheetPtr added;
            const SheetPtr last = sheets.back();
            if (std::any_of(full.begin(), full.end(), [&](const FigurePtr& f) { return f->sheet == last; })) {
                AddSheet();
                added = sheets.back();
                added->keepHostObject = 1;
                ArrangeSheets();
            }
            optimizer.SetObjects(figures, sheets);
            optimizer.Run(mode);
            figures = optimizer.figures;
            if (figures.size() == n) {
                // A sheet that took no part would stay empty in the drawing: it goes again.
                if (added) RemoveSheet(added);
                break;
            }
        }
    } else {
        for (const SheetPtr& sheet : sheets) sheet->closed = 0;
    }
    if (!sheets.empty()) sheets.front()->ActivateView();
    figures.insert(figures.end(), unfit.begin(), unfit.end());
    ArrangeFiguresInContainer(true);
    restore.Dismiss();
    figures = full;
}

}  // namespace nesting
