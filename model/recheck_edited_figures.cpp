// Commands 300, 305 and 306: re-placing the parts queued in EditedRefs, and turning the selected
// parts before they are re-placed.
#include "host/access/scope_exit.h"
#include "host/entry/selection.h"
#include "host/libobj/edited_refs.h"
#include "host/macro/macro_object_factory.h"
#include "host/macro/nmacro_object.h"
#include "model/editing_command_steps.h"
#include "model/editing_commands.h"
#include "model/progress_display.h"
#include "placement/progress_state.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace nesting {

void RecheckEditedFigures() {
    if (RecheckInProgress) return;
    RecheckInProgress = true;
    bool progressShown = false;
    // However the run ends, the next one may start, and a progress indicator shown is taken away.
    ScopeExit endRun([&] {
        RecheckInProgress = false;
        if (progressShown) ShowProgress(100.0);
    });

    NestingModel model;
    progressShown = StartProgress();
    model.ReadSheetsFromDocument();

    std::vector<std::uint32_t> placed;
    // The host runs its messages while the progress is shown, so a drag that ends meanwhile appends
    // to EditedRefs. A batch walks a copy and stays listed while it runs, so that the parts it holds
    // and the ones queued since are not read as neighbours; it leaves the list when it is done, and
    // the parts queued meanwhile make the next batch.
    do {
        const std::vector<std::uint32_t> batch = EditedRefs;
        ScopeExit consume([&] {
            EditedRefs.erase(EditedRefs.begin(),
                             EditedRefs.begin() + static_cast<std::ptrdiff_t>(std::min(batch.size(), EditedRefs.size())));
        });
        ReportProgress(0.0);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (GetMacroObjectKind(batch[i]) == kPartMacroKind) {
                FigurePtr part = ReadEditedPart(batch[i]);
                model.ReadFiguresFromDocument(part);
                model.LoadSettings();
                model.PlaceEditedFigure(part, PlacementMode::EditedFigure);
                placed.push_back(part->GetReference());
            }
            ReportProgress(static_cast<double>(i + 1) * 100.0 / static_cast<double>(batch.size()));
        }
    } while (!EditedRefs.empty());

    SelectMacroObjects(placed);
    ReleaseLists(model);
    // The work is done: a drag that ends while the indicator goes away runs a command of its own.
    RecheckInProgress = false;
    progressShown = false;
    ShowProgress(100.0);
}

void RotateSelectedFigures(double angle) {
    if (GetFirstSelectedObject() == 0) return;
    // Only the parts selected now turn; entries queued before wait to be re-placed as they are.
    const std::size_t first = EditedRefs.size();
    CollectSelectedMacroRefs(kPartMacroKind, EditedRefs);
    const std::vector<std::uint32_t> selected(EditedRefs.begin() + static_cast<std::ptrdiff_t>(first),
                                              EditedRefs.end());
    for (std::uint32_t ref : selected) MakeFigure(MakeMacroObject(ref))->Transform(0.0, 0.0, angle, false);
    RecheckEditedFigures();
}

}  // namespace nesting
