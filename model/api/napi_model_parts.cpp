// The model interface: parts, their grouping, selection and layout, and the optimisation run.
#include "model/api/napi_model.h"
#include "model/api/napi_figure.h"
#include "model/api/wrapper_hand_out.h"
#include "model/progress_display.h"

namespace nesting {

// Wraps the model's complete part list in its current order, so the sort methods below affect what
// a later call delivers.
void NAPIModel::GetFigures(InterfaceList<INObject>* out) { HandOutAll<NAPIFigure>(model_.figures, out); }

ComPtr<IFigure> NAPIModel::AddFigure(const PartRecord* record) {
    // The record is dereferenced for the model, so null is answered with null and no part is
    // added.
    if (!record) return nullptr;
    return HandOut<NAPIFigure, IFigure>(model_.AddFigure(*record));
}

void NAPIModel::ReloadFigures() { model_.ReloadFigures(); }

void NAPIModel::PrepareFigures() { model_.PrepareFigures(); }

void NAPIModel::RemoveFigure(InterfaceArg<IFigure> figure) {
    // The wrapper is resolved to the model's shared pointer first; an empty one skips the removal.
    if (FigurePtr object = NAPIFigure::FigureOf(figure.Get())) model_.RemoveFigure(object);
}

void NAPIModel::ClearFigures() { model_.ClearFigures(); }

std::size_t NAPIModel::GetFigureCount() { return model_.figures.size(); }

ComPtr<IFigure> NAPIModel::FindFigureByReference(int ref) {
    return HandOut<NAPIFigure, IFigure>(model_.FindFigureByReference(ref));
}

// Lets the model form the groups in a local list, then wraps them group by group. The grouping
// rule is the model's; this method only keeps the nesting of the lists.
void NAPIModel::GroupIdenticalFigures(std::vector<InterfaceList<IFigure>>* out) {
    if (!out) return;
    std::vector<std::vector<FigurePtr>> groups;
    model_.GroupIdenticalFigures(groups);
    for (const std::vector<FigurePtr>& group : groups) {
        // A fresh list for each group keeps its parts apart from those of the group before.
        InterfaceList<IFigure> wrapped;
        HandOutAll<NAPIFigure>(group, &wrapped);
        // Groups are appended and the caller's vector is not cleared: with two entries in it and
        // three groups found, it ends with five. The local list is no longer needed, so it is
        // moved.
        out->push_back(std::move(wrapped));
    }
}

void NAPIModel::GetSelectedFigures(InterfaceList<IFigure>* out) {
    HandOutQuery<NAPIFigure>(model_, &NestingModel::GetSelectedFigures, out);
}

void NAPIModel::GetSelectedCompounds(InterfaceList<IFigure>* out) {
    HandOutQuery<NAPIFigure>(model_, &NestingModel::GetSelectedCompounds, out);
}

void NAPIModel::GetFiguresByName(InterfaceList<INObject>* out, std::u16string name) {
    // The name follows the output list because the helper passes it on as the query's extra
    // argument. The thickness query below works the same way.
    HandOutQuery<NAPIFigure>(model_, &NestingModel::GetFiguresByName, out, name);
}

void NAPIModel::GetFiguresByThickness(InterfaceList<INObject>* out, double thickness) {
    HandOutQuery<NAPIFigure>(model_, &NestingModel::GetFiguresByThickness, out, thickness);
}

// The count is addressed by name and not by wrapper, so the caller needs no part in hand.
void NAPIModel::SetCopyCount(std::u16string name, std::size_t count) { model_.SetCopyCount(name, count); }

void NAPIModel::ResetFigurePlacements() { model_.ResetFigurePlacements(); }

void NAPIModel::ReadFiguresFromDocument() { model_.ReadFiguresFromDocument(nullptr); }

void NAPIModel::SortFiguresByName() { model_.SortFiguresByName(); }

void NAPIModel::SortFiguresByAreaAscending() { model_.SortFiguresByAreaAscending(); }

void NAPIModel::SortFiguresByAreaDescending() { model_.SortFiguresByAreaDescending(); }

void NAPIModel::MoveFiguresToSystemView() { model_.MoveFiguresToSystemView(); }

void NAPIModel::MoveFiguresToPartsContainer() { model_.MoveFiguresToPartsContainer(); }

// The model's unsigned result is returned unchanged.
unsigned int NAPIModel::RotateFiguresToPrincipalAngles() { return model_.RotateFiguresToPrincipalAngles(); }

void NAPIModel::ArrangeFiguresInContainer(bool all) { model_.ArrangeFiguresInContainer(all); }

void NAPIModel::PairParts() { model_.PairParts(); }

void NAPIModel::SplitCompounds() { model_.SplitCompounds(); }

void NAPIModel::PrepareOptimization() { model_.PrepareOptimization(); }

void NAPIModel::CompleteOptimization() {}

void NAPIModel::OptimizeStep(std::size_t) {}

// The number is converted to PlacementMode without a range check, so the caller has to pass one of
// its values.
void NAPIModel::RunOptimizer(int mode) { model_.RunOptimizer(static_cast<PlacementMode>(mode)); }

bool NAPIModel::CheckFigures() { return model_.CheckFigures(); }

// Gives the address of the model's own rows without building anything. The result is never null,
// belongs to the model and must not be deleted by the caller.
const std::vector<SheetReportRow>* NAPIModel::GetReportRows() { return &model_.reportRows; }

// Runs the model's report first and returns the address of the list it refers to, so the caller
// again holds a view of the model's data and not a copy.
const std::vector<SheetReportRow>* NAPIModel::BuildReport() { return &model_.BuildReport(); }

void NAPIModel::UpdateLabels(int mode) { model_.UpdateLabels(mode); }

void NAPIModel::ResetLayout() { model_.ResetLayout(); }

void NAPIModel::FinishLoading() {}

// The namespace qualifier is needed in these three methods: without it the name would resolve to
// the member itself, and the call would recurse without end.
bool NAPIModel::StartProgress() { return nesting::StartProgress(); }

bool NAPIModel::SetProgress(double percent) { return nesting::SetProgress(percent); }

bool NAPIModel::StopProgress() { return nesting::StopProgress(); }

}  // namespace nesting
