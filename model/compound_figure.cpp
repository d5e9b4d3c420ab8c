/*
 * Runs a compound part as one figure over a grouping macro object, with a member figure for each
 * of its child macro objects. Saving, thickness and material go to the base part and then to the
 * members, while contents and texts are copied straight from the children. Whenever the children
 * are replaced, by a move to another view or by a clone, new members are made on them.
 */
#include "model/compound_figure.h"

#include <utility>

namespace nesting {

CompoundFigure::CompoundFigure(NestingMacroObjectPtr twin) : Figure(std::move(twin)) {
    // Runs after the Figure constructor, so it replaces the kind set there; hostKind stays Part.
    kind = static_cast<std::int32_t>(ObjectKind::CompoundFigure);
}

CompoundFigure::~CompoundFigure() = default;

CompoundFigurePtr MakeCompoundFigure(NestingMacroObjectPtr twin) {
    return std::make_shared<CompoundFigure>(std::move(twin));
}

void CompoundFigure::MoveToView(int view, bool applyShift) {
    const std::uint32_t before = GetReference();
    Figure::MoveToView(view, applyShift);
    // A changed reference is the sign that the move made a copy; with the same reference the
    // members still stand on the right children.
    if (GetReference() != before) ReadMembersFromChildren();
}

void CompoundFigure::ReadMembersFromChildren() {
    if (!macroObject) return;
    std::vector<NestingMacroObjectPtr> children;
    macroObject->GetChildren(children);
    // Members and children are matched by position below, so two members against one child leave
    // everything as it was.
    if (children.size() != members.size()) return;
    std::vector<FigurePtr> read;
    for (std::size_t j = 0; j < children.size(); ++j) {
        FigurePtr member = MakeFigure(children[j]);
        // One refused block drops the whole new list, so members never mixes old and new figures.
        if (!member->Load()) return;
        member->keepHostObject = members[j]->keepHostObject;
        read.push_back(std::move(member));
    }
    members = std::move(read);
}

void CompoundFigure::Save() {
    Figure::Save();
    for (const FigurePtr& member : members) member->Save();
}

bool CompoundFigure::Load() {
    if (!macroObject) return true;
    std::vector<NestingMacroObjectPtr> children;
    macroObject->GetChildren(children);
    std::vector<FigurePtr> loaded;
    for (const NestingMacroObjectPtr& child : children) {
        FigurePtr member = MakeFigure(child);
        if (!member->Load()) return false;
        loaded.push_back(std::move(member));
    }
    // The compound's own block is read after the children, and members is replaced last, so a
    // refusal at either stage keeps the old members.
    if (!Figure::Load()) return false;
    members = std::move(loaded);
    return true;
}

FigurePtr CompoundFigure::Clone() {
    if (!macroObject) return nullptr;
    NestingMacroObjectPtr duplicate = macroObject->Duplicate();
    if (!duplicate || duplicate->GetReference() == 0) return nullptr;
    // A compound again, so that the load finds the members in the duplicate's children.
    CompoundFigurePtr clone = MakeCompoundFigure(std::move(duplicate));
    // The copy from the base class knows nothing of members; the Load after it builds them from
    // the duplicate's children.
    clone->CopyFrom(*this);
    clone->Load();
    return clone;
}

void CompoundFigure::SplitInto(std::vector<FigurePtr>& out) {
    if (!macroObject) return;
    std::vector<NestingMacroObjectPtr> children;
    // The children are listed before Explode, because the loose parts are built on these twins
    // once the group is gone.
    macroObject->GetChildren(children);
    macroObject->Explode();
    if (children.empty() || children.size() != members.size()) return;
    for (std::size_t j = 0; j < children.size(); ++j) {
        FigurePtr part = MakeFigure(children[j]);
        part->Load();
        // Thickness and material come from the member at the same position, but the keep mark and
        // gap from the compound as a whole.
        part->SetThickness(members[j]->thickness);
        part->SetMaterial(members[j]->material);
        part->keepHostObject = keepHostObject;
        part->gap = gap;
        part->Save();
        if (part->mirrored) {
            double x = 0.0, y = 0.0, angle = 0.0;
            part->GetPlacement(x, y, angle);
            // A mirrored part is shifted and turned back by its own placement, and its mark
            // cleared, before it is mirrored afresh.
            part->Transform(-x, -y, -angle, false);
            part->mirrored = 0;
            part->Mirror();
        }
        out.push_back(std::move(part));
    }
}

void CompoundFigure::SetThickness(double value) {
    Figure::SetThickness(value);
    // The members must follow, since SplitInto takes each part's thickness from its member and not
    // from the compound.
    for (const FigurePtr& member : members) member->SetThickness(value);
}

void CompoundFigure::SetMaterial(const std::u16string& value) {
    Figure::SetMaterial(value);
    for (const FigurePtr& member : members) member->SetMaterial(value);
}

void CompoundFigure::CopyContents(HostObjectList& copies, bool textsAsCurves) {
    if (!macroObject) return;
    std::vector<NestingMacroObjectPtr> children;
    macroObject->GetChildren(children);
    for (const NestingMacroObjectPtr& child : children) child->CopyContents(macroObject, copies, false, textsAsCurves);
}

void CompoundFigure::CopyTexts(HostObjectList& copies) {
    if (!macroObject) return;
    std::vector<NestingMacroObjectPtr> children;
    macroObject->GetChildren(children);
    for (const NestingMacroObjectPtr& child : children) child->CopyTextsFrom(macroObject, labelHeights, copies);
}

void CompoundFigure::RedrawFill() {
    for (const FigurePtr& member : members) member->RedrawFill();
}

void CompoundFigure::RemoveFill() {
    for (const FigurePtr& member : members) member->RemoveFill();
}

void CompoundFigure::ReadLabelHeights() {
    if (!macroObject) return;
    labelHeights.clear();
    macroObject->GetTextHeights(labelHeights);
}

}  // namespace nesting
