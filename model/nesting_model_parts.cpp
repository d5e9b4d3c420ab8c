// The model's parts: made from part records with their copies, prepared for placement, searched,
// grouped, sorted, and read back from the drawing.
#include "geometry/constants.h"
#include "host/access/layers.h"
#include "host/access/views.h"
#include "host/libobj/edited_refs.h"
#include "host/libobj/last_bound_ref.h"
#include "host/macro/macro_object_factory.h"
#include "model/nesting_model.h"
#include "model/progress_display.h"
#include "platform/win32.h"

#include <algorithm>
#include <cmath>

namespace nesting {

namespace {

// Start value for the search in PrepareFigures, large enough for the first part of ordinary size
// to replace it.
constexpr double kNoBound = 2147483647.0;

double BoxArea(const FigurePtr& figure) { return figure->box.Width() * figure->box.Height(); }

bool Listed(const std::vector<std::uint32_t>& refs, std::uint32_t ref) {
    return std::find(refs.begin(), refs.end(), ref) != refs.end();
}

// A clone of the part in its view, owned by the model until the job is committed, with its block
// saved. It takes the gap and the convexity of its source, so that a run sees the copies prepared
// for the gap as their source is.
FigurePtr CloneInItsView(const FigurePtr& source) {
    // The view is made current before cloning, and the block is saved after the copied fields are
    // set.
    source->ActivateView();
    FigurePtr clone = source->Clone();
    if (!clone) return nullptr;
    clone->keepHostObject = 0;
    clone->gap = source->gap;
    clone->convex = source->convex;
    clone->Save();
    return clone;
}

}  // namespace

// There are three outcomes: null when no object could be created, an unlisted part when its
// drawing gave no outer contour, and otherwise the first of the listed copies.
FigurePtr NestingModel::AddFigure(const PartRecord& record) {
    ActivateFirstView();
    NestingMacroObjectPtr twin = CreatePartMacroObject(record.sourceDrawing, static_cast<int>(MacroObjectKind::Part));
    if (!twin || twin->GetReference() == 0) return nullptr;
    FigurePtr figure = MakeFigure(std::move(twin));
    figure->ReadFromHost();
    // Such a part gets no thickness, material or copies and does not enter the list; the caller
    // can tell it by its empty outerContours.
    if (figure->outerContours.empty()) return figure;
    figure->SetThickness(record.thickness);
    figure->SetMaterial(record.material);
    // Set before the copies are made, because CloneInItsView takes the gap from its source.
    figure->gap = between_parts;
    figures.push_back(figure);
    // The part itself counts as the first copy, so 3 copies make two clones, and 0 or 1 make none.
    // A clone that fails is skipped, leaving fewer parts than the record asks for.
    for (std::int32_t i = 1; i < record.copies; ++i)
        if (FigurePtr clone = CloneInItsView(figure)) figures.push_back(std::move(clone));
    return figure;
}

void NestingModel::ReloadFigures() {
    for (const FigurePtr& figure : figures) figure->ReadContoursFromHost();
}

void NestingModel::PrepareFigures() {
    // The neck width follows the box height of the parts in list order whose larger side is below
    // the bound so far.
    double bound = kNoBound;
    for (const FigurePtr& figure : figures) {
        const double larger = std::max(figure->box.Width(), figure->box.Height());
        // Boxes of width by height 100 x 40, 60 x 50 and 30 x 20 give 40 from the first; the
        // second is skipped since 60 is not below 40, and the third sets 20. With a gap of 5 the
        // neck width is 20 + 2 * 5 = 30.
        if (larger < bound) bound = figure->box.Height();
    }
    const double neckWidth = bound + 2.0 * between_parts;

    StartProgress();
    const std::size_t n = figures.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Shows the share finished before this part: with four parts 0, 25, 50 and 75, and 100
        // after the loop. An empty list never reaches the division.
        ShowProgress(static_cast<double>(i) * 100.0 / static_cast<double>(n));
        const FigurePtr& figure = figures[i];
        FigurePtr sameShape;
        // Only earlier parts are searched, since their offset contours are already built in this
        // run. For the first part of a shape sameShape stays null.
        for (std::size_t j = 0; j < i && !sameShape; ++j)
            if (figures[j]->SameContours(*figure)) sameShape = figures[j];
        figure->BuildOffsetContours(neckWidth, between_parts, sameShape);
        figure->Save();
    }
    ShowProgress(100.0);
}

void NestingModel::RemoveFigure(const FigurePtr& figure) {
    auto it = std::find(figures.begin(), figures.end(), figure);
    if (!figure || it == figures.end()) return;
    figures.erase(it);
    figure->keepHostObject = 0;
    figure->RemoveFromHost();
}

void NestingModel::ClearFigures() {
    for (const FigurePtr& figure : figures) figure->RemoveFromHost();
    figures.clear();
}

// Walks the list and returns the first part bound to the reference, or null when there is none.
FigurePtr NestingModel::FindFigureByReference(int ref) {
    for (const FigurePtr& figure : figures)
        if (figure->HasReference(static_cast<std::uint32_t>(ref))) return figure;
    return nullptr;
}

// Parts belong together when name, thickness and material agree with the first of the group.
// Groups come in the order of their first members and are appended to out: names A, B, A give the
// groups A, A and B.
void NestingModel::GroupIdenticalFigures(std::vector<std::vector<FigurePtr>>& out) {
    std::vector<bool> grouped(figures.size(), false);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (grouped[i]) continue;
        std::vector<FigurePtr> group{figures[i]};
        grouped[i] = true;
        for (std::size_t j = i + 1; j < figures.size(); ++j) {
            if (grouped[j] || figures[j]->objectName != figures[i]->objectName ||
                !figures[i]->SameThicknessAndMaterial(*figures[j]))
                continue;
            group.push_back(figures[j]);
            grouped[j] = true;
        }
        out.push_back(std::move(group));
    }
}

void NestingModel::GetSelectedFigures(std::vector<FigurePtr>& out) {
    for (const FigurePtr& figure : figures)
        if (figure->selected) out.push_back(figure);
}

void NestingModel::GetSelectedCompounds(std::vector<FigurePtr>& out) {
    for (const FigurePtr& figure : figures)
        if (figure->selected && figure->kind == static_cast<std::int32_t>(ObjectKind::CompoundFigure))
            out.push_back(figure);
}

void NestingModel::GetFiguresByName(std::vector<FigurePtr>& out, const std::u16string& name) {
    for (const FigurePtr& figure : figures)
        if (figure->objectName == name) out.push_back(figure);
}

// The thickness has to differ by less than the tolerance, as computed values seldom match exactly.
void NestingModel::GetFiguresByThickness(std::vector<FigurePtr>& out, double thickness) {
    for (const FigurePtr& figure : figures)
        if (std::fabs(figure->thickness - thickness) < GeometryTolerance) out.push_back(figure);
}

// The count is the total wanted, the original included. Of three parts with the name, a count of 5
// adds two clones, while a count of 1 keeps the first and removes the other two. An unknown name
// does nothing, as there is no part to clone.
void NestingModel::SetCopyCount(const std::u16string& name, std::size_t count) {
    std::vector<FigurePtr> named;
    GetFiguresByName(named, name);
    if (named.empty()) return;
    const FigurePtr first = named.front();
    for (std::size_t i = named.size(); i < count; ++i)
        if (FigurePtr clone = CloneInItsView(first)) figures.push_back(std::move(clone));
    // Runs over the separate list of named parts, so erasing from figures does not disturb the
    // loop. New clones are not in that list, so at most one of the two loops does any work.
    for (std::size_t i = count; i < named.size(); ++i) {
        const FigurePtr& surplus = named[i];
        surplus->keepHostObject = 0;
        surplus->RemoveFromHost();
        figures.erase(std::find(figures.begin(), figures.end(), surplus));
    }
    MakeLayerZeroCurrent(first->GetViewNumber());
}

// Reads each part's present placement and applies it with opposite signs.
void NestingModel::ResetFigurePlacements() {
    for (const FigurePtr& figure : figures) {
        double x = 0.0, y = 0.0, angle = 0.0;
        figure->GetPlacement(x, y, angle);
        figure->Transform(-x, -y, -angle, false);
    }
}

// Replaces the list with the parts of the drawing. Given a focus part that lies on a sheet, it
// takes just the parts around it; with no focus, or a focus on no sheet, it reads the parts
// throughout the drawing. The sheets must be loaded first, since parts are assigned by asking
// them.
void NestingModel::ReadFiguresFromDocument(const FigurePtr& focus) {
    figures.clear();
    std::vector<NestingMacroObjectPtr> objects;
    CollectMacroObjects(objects);

    SheetPtr focusSheet;
    if (focus) {
        for (const SheetPtr& sheet : sheets)
            if (sheet->ContainsFigure(focus)) {
                focusSheet = sheet;
                break;
            }
        // A focus part that no sheet contains loses its former sheet here.
        focus->sheet = focusSheet;
    }
    const int focusView = focus ? focus->GetViewNumber() : kNoView;
    const int focusSheetView = focusSheet ? focusSheet->GetViewNumber() : kNoView;

    for (const NestingMacroObjectPtr& object : objects) {
        const std::uint32_t ref = object->GetReference();
        // Objects listed as edited are left out, and with a focus part the last bound object too.
        if (Listed(EditedRefs, ref) || (focus && ref == LastBoundRef) ||
            !object->IsOwnObjectOfKind(static_cast<int>(MacroObjectKind::Part)))
            continue;
        FigurePtr figure = MakeFigure(object);
        figure->keepHostObject = 1;
        figure->Load();
        if (focusSheet) {
            const int view = figure->GetViewNumber();
            const bool onFocusSheet = view == focusSheetView;
            const bool nearFocus = view == focusView && figure->box.Intersects(focus->box);
            // A part stays when it is in the sheet's view, or when it is in the focus part's view
            // and their boxes intersect. It then gets the focus sheet without a containment test
            // of its own.
            if (!onFocusSheet && !nearFocus) continue;
            figure->sheet = focusSheet;
        } else {
            // The kind is known only once the object is loaded, so a compound is first read as a
            // plain part and then made again from the same object as a compound.
            if (figure->kind == static_cast<std::int32_t>(ObjectKind::CompoundFigure)) {
                figure = MakeCompoundFigure(object);
                figure->keepHostObject = 1;
                figure->Load();
            }
            for (const SheetPtr& sheet : sheets)
                if (sheet->ContainsFigure(figure)) {
                    figure->sheet = sheet;
                    break;
                }
        }
        figures.push_back(std::move(figure));
    }
    // Counted afresh from the parts just read, so that the number agrees with the new list.
    CompoundNumber = static_cast<std::int32_t>(std::count_if(figures.begin(), figures.end(), [](const FigurePtr& f) {
        return f->kind == static_cast<std::int32_t>(ObjectKind::CompoundFigure);
    }));
}

unsigned int NestingModel::RotateFiguresToPrincipalAngles() {
    for (const FigurePtr& figure : figures) figure->RotateToPrincipalAngle();
    // The result is the system's millisecond counter, not an angle or a count of parts; it wraps
    // to zero after about 49.7 days.
    return GetTickCount();
}

void NestingModel::MoveFiguresToSystemView() {
    const int first = GetFirstViewNumber();
    for (const FigurePtr& figure : figures) figure->MoveToView(first, true);
}

void NestingModel::MoveFiguresToPartsContainer() {
    // With no parts the container view is not requested at all.
    if (figures.empty()) return;
    const int view = EnsurePartsContainerView(kContainerViewX, kContainerViewDy, sheetLength, sheetWidth);
    for (const FigurePtr& figure : figures) {
        figure->MoveToView(view, false);
        figure->sheet = nullptr;
    }
}

// Parts of equal keys keep their order, so that a layout can be reproduced.
void NestingModel::SortFiguresByAreaDescending() {
    // The key is the area of the box and not of the contour: an L-shaped part in a 100 x 100 box
    // counts as 10000.
    std::stable_sort(figures.begin(), figures.end(),
                     [](const FigurePtr& a, const FigurePtr& b) { return BoxArea(a) > BoxArea(b); });
}

void NestingModel::SortFiguresByAreaAscending() {
    std::stable_sort(figures.begin(), figures.end(),
                     [](const FigurePtr& a, const FigurePtr& b) { return BoxArea(a) < BoxArea(b); });
}

// Code unit by code unit as unsigned 16-bit values, a proper prefix first: "A10" < "A2", "B" < "a".
void NestingModel::SortFiguresByName() {
    std::stable_sort(figures.begin(), figures.end(),
                     [](const FigurePtr& a, const FigurePtr& b) { return a->objectName < b->objectName; });
}

}  // namespace nesting
