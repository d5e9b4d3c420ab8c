// The model's usable remnants: read from the drawing, made around a picked point or automatically
// for every sheet, put on the remnant layer, labelled and numbered, filtered and removed.
#include "host/access/host2d_views.h"
#include "host/access/layers.h"
#include "host/entry/resource_strings.h"
#include "host/macro/macro_object_factory.h"
#include "model/nesting_model.h"
#include "placement/waste_builder.h"

#include <algorithm>

namespace nesting {

namespace {

// A minimum side below this counts as not set, and BuildRectangularRemnants then derives one from
// the sheet size.
constexpr double kMinSideTolerance = 1e-4;

// Relies on the parts' sheet links being up to date and compares them by pointer. A null sheet
// would select the parts that lie on none.
std::vector<FigurePtr> PartsOf(const std::vector<FigurePtr>& figures, const SheetPtr& sheet) {
    std::vector<FigurePtr> parts;
    for (const FigurePtr& figure : figures)
        if (figure->sheet == sheet) parts.push_back(figure);
    return parts;
}

}  // namespace

// Appends to the list without clearing it. The sheets must be read first, because each remnant
// looks up its sheet among them by reference.
void NestingModel::ReadRemnantsFromDocument() {
    std::vector<NestingMacroObjectPtr> objects;
    CollectMacroObjects(objects);
    for (const NestingMacroObjectPtr& object : objects) {
        if (!object->IsOwnObjectOfKind(static_cast<int>(MacroObjectKind::Remnant))) continue;
        WastePtr remnant = MakeWaste(object);
        remnant->objectName = object->GetName();
        remnant->remnantThickness = sheetThickness;
        remnant->SetMaterialText(sheetMaterial);
        remnant->keepHostObject = 1;
        remnant->SyncSelected();
        // Its outline too, so that a new automatic remnant can tell whether it covers this one.
        remnant->ReadOutlineFromHost();
        remnant->Load();
        // Follows Load, so that the lookup works with the loaded remnant. If no sheet has the
        // reference, no sheet is linked here.
        for (const SheetPtr& sheet : sheets)
            if (sheet->GetReference() == static_cast<std::uint32_t>(remnant->sheetRef)) {
                remnant->SetSheet(sheet);
                break;
            }
        remnants.push_back(std::move(remnant));
    }
}

// Takes the first sheet that contains the point and builds the remnant among that sheet's parts.
// The result is drawn but not listed; AddRemnant does that. Null comes back when the point is on
// no sheet or the builder returns nothing.
WastePtr NestingModel::CreateRemnantAtPoint(double x, double y) {
    SheetPtr sheet;
    for (const SheetPtr& candidate : sheets)
        if (candidate->ContainsHostPoint({x, y})) {
            sheet = candidate;
            break;
        }
    if (!sheet) return nullptr;
    const std::vector<FigurePtr> parts = PartsOf(figures, sheet);
    NPoint point{x, y};
    double sx = 0.0, sy = 0.0;
    // The point is carried over in sheet coordinates, taken before the sheet's view becomes
    // current and converted back after, because the builder needs it in the view of the parts.
    Host2D::ViewPointToSheet(point.x, point.y, &sx, &sy);
    sheet->ActivateView();
    Host2D::SheetPointToView(sx, sy, &point.x, &point.y);
    WasteBuilder builder;
    WastePtr remnant = builder.BuildAtPoint(parts, point);
    CreateRemnantObject(remnant, sheet, true);
    return remnant;
}

void NestingModel::AddRemnant(const WastePtr& remnant) {
    if (!remnant) return;
    remnants.push_back(remnant);
    // The new remnant needs its number, and it can shift the running numbers of remnants on later
    // sheets.
    UpdateRemnantLabels();
}

// Leaves the labels as they are. Callers that remove several remnants renumber once at the end, if
// they need it.
void NestingModel::RemoveRemnant(const WastePtr& remnant) {
    const auto it = std::find(remnants.begin(), remnants.end(), remnant);
    if (!remnant || it == remnants.end()) return;
    remnant->keepHostObject = 0;
    remnant->RemoveFromHost();
    // Erased last, as the argument may refer to the list element itself.
    remnants.erase(it);
}

void NestingModel::RemoveRemnantByReference(int ref) {
    // An unknown reference gives null, which RemoveRemnant ignores.
    RemoveRemnant(FindRemnantByReference(ref));
    UpdateRemnantLabels();
}

void NestingModel::ClearRemnants() {
    for (const WastePtr& remnant : remnants) remnant->RemoveFromHost();
    remnants.clear();
}

void NestingModel::RemoveRemnantsByOrigin(int origin) {
    // Collected first, because RemoveRemnant erases from remnants and would invalidate a loop
    // running over that list.
    std::vector<WastePtr> doomed;
    for (const WastePtr& remnant : remnants)
        if (remnant->remnantOrigin == origin) doomed.push_back(remnant);
    // Removing deletes the host object whatever the keep mark.
    for (const WastePtr& remnant : doomed) RemoveRemnant(remnant);
}

void NestingModel::SelectRemnantsByOrigin(int origin, bool select) {
    for (const WastePtr& remnant : remnants)
        if (remnant->remnantOrigin == origin) remnant->SetSelected(select);
}

WastePtr NestingModel::FindRemnantByReference(int ref) {
    for (const WastePtr& remnant : remnants)
        if (remnant->HasReference(static_cast<std::uint32_t>(ref))) return remnant;
    return nullptr;
}

void NestingModel::GetSelectedRemnants(std::vector<WastePtr>& out) {
    for (const WastePtr& remnant : remnants)
        if (remnant->selected) out.push_back(remnant);
}

// Does nothing unless remnants are created automatically. Otherwise it drops the old automatic
// ones, builds new ones sheet by sheet, removes the manual ones they overlap, and renumbers the
// rest.
void NestingModel::BuildRemnants() {
    if (remnantCreationMode != static_cast<std::uint8_t>(RemnantOrigin::Automatic)) return;
    RemoveRemnantsByOrigin(static_cast<int>(RemnantOrigin::Automatic));
    for (const FigurePtr& figure : figures)
        for (const SheetPtr& sheet : sheets)
            if (figure->GetViewNumber() == sheet->GetViewNumber()) {
                // The view alone decides, and the first sheet in it wins. A part whose view holds
                // no sheet keeps the link it had, so it may still count for that sheet below.
                figure->sheet = sheet;
                break;
            }
    std::vector<WastePtr> automatic;
    for (const SheetPtr& sheet : sheets) {
        const std::vector<FigurePtr> parts = PartsOf(figures, sheet);
        // An empty sheet gets no remnant here; BuildRectangularRemnants has no such exception.
        if (parts.empty()) continue;
        sheet->ActivateView();
        WasteBuilder builder;
        std::vector<WastePtr> built;
        builder.BuildByContours(sheet, parts, remnantSimplification, built);
        for (const WastePtr& remnant : built) {
            // Marks the remnant as automatic, since the creation mode it takes the origin from was
            // checked at the start.
            CreateRemnantObject(remnant, sheet, false);
            remnants.push_back(remnant);
            automatic.push_back(remnant);
        }
    }
    // Manual remnants are compared with those built in this run. They are collected first, since
    // removing them changes the list being walked.
    std::vector<WastePtr> covered;
    for (const WastePtr& remnant : remnants) {
        if (remnant->remnantOrigin != static_cast<std::uint8_t>(RemnantOrigin::Manual)) continue;
        if (std::any_of(automatic.begin(), automatic.end(),
                        [&](const WastePtr& a) { return remnant->OverlapsRemnant(*a); }))
            covered.push_back(remnant);
    }
    for (const WastePtr& remnant : covered) RemoveRemnant(remnant);
    UpdateRemnantLabels();
}

// Runs whatever the creation mode is. It does not assign parts to sheets, so their sheet links
// must already be right.
void NestingModel::BuildRectangularRemnants() {
    // Half the shorter sheet side: a sheet of 3000 x 1500 gives 750. The value is stored, so
    // GetUsableRemnants and RemoveSmallRemnants use it as well, and a later change of sheet size
    // does not alter it.
    if (remnantMinSide < kMinSideTolerance) remnantMinSide = std::min(sheetLength, sheetWidth) / 2.0;
    // The rebuild replaces the automatic rectangles; remnants the user picked stay.
    std::vector<WastePtr> automatic;
    for (const WastePtr& remnant : remnants)
        if (remnant->remnantOrigin == static_cast<std::uint8_t>(RemnantOrigin::Automatic)) automatic.push_back(remnant);
    for (const WastePtr& remnant : automatic) RemoveRemnant(remnant);
    for (const SheetPtr& sheet : sheets) {
        sheet->ActivateView();
        const std::vector<FigurePtr> parts = PartsOf(figures, sheet);
        WasteBuilder builder;
        std::vector<WastePtr> built;
        builder.BuildByRectangles(sheet, parts, remnantMinSide, built);
        for (const WastePtr& remnant : built) {
            // The origin is given outright instead of taken from the creation mode, so that the
            // next rebuild finds these rectangles and replaces them.
            PutRemnantIntoDrawing(remnant, sheet, RemnantOrigin::Automatic);
            remnants.push_back(remnant);
        }
    }
    UpdateRemnantLabels();
}

void NestingModel::GetUsableRemnants(std::vector<WastePtr>& out) {
    for (const WastePtr& remnant : remnants)
        if (remnant->ReachesMinSide(remnantMinSide)) out.push_back(remnant);
}

// Removes just those that GetUsableRemnants would leave out. The labels are not renumbered.
void NestingModel::RemoveSmallRemnants() {
    std::vector<WastePtr> doomed;
    for (const WastePtr& remnant : remnants)
        if (!remnant->ReachesMinSide(remnantMinSide)) doomed.push_back(remnant);
    for (const WastePtr& remnant : doomed) RemoveRemnant(remnant);
}

void NestingModel::CreateRemnantObject(const WastePtr& remnant, const SheetPtr& sheet, bool) {
    PutRemnantIntoDrawing(remnant, sheet, static_cast<RemnantOrigin>(remnantCreationMode));
}

void NestingModel::PutRemnantIntoDrawing(const WastePtr& remnant, const SheetPtr& sheet, RemnantOrigin origin) {
    if (!remnant || !sheet) return;
    remnant->SetSheet(sheet);
    // The reference is kept beside the link, because ReadRemnantsFromDocument finds the sheet
    // again by this number.
    remnant->sheetRef = static_cast<std::int32_t>(sheet->GetReference());
    remnant->remnantOrigin = static_cast<std::uint8_t>(origin);
    remnant->remnantThickness = sheetThickness;
    remnant->SetMaterialText(sheetMaterial);
    // Every remnant is kept in the millimetres of its sheet, as one picked at a point is, also in a
    // scaled view.
    remnant->ReadFromHost(true);
    remnant->AddCentredLabel(labelHeight);
    remnant->SetLabelHeight(kLabelFontName, labelHeight);
    // Saved after the sheet, origin, material and label are set, so that the block is written from
    // the finished remnant.
    remnant->Save();
    sheet->ActivateView();
    remnant->SetLayer(EnsureLayer(LoadResString(kRemnantLayerString), static_cast<ULONG>(remnantLayerColor)));
}

// The label gets two numbers: i starts at 1 on each sheet, and j runs on over the sheets. Two
// remnants on the first sheet and one on the second get 1, 1 then 2, 2 then 1, 3. A remnant linked
// to no listed sheet is not renumbered.
void NestingModel::UpdateRemnantLabels() {
    for (const WastePtr& remnant : remnants) remnant->SetMaterialText(sheetMaterial);
    int j = 1;
    for (const SheetPtr& sheet : sheets) {
        sheet->ActivateView();
        int i = 1;
        for (const WastePtr& remnant : remnants) {
            if (remnant->sheet != sheet) continue;
            remnant->UpdateLabel(i, j);
            remnant->SetLabelHeight(kLabelFontName, labelHeight);
            ++i;
            ++j;
        }
    }
}

void NestingModel::ApplyRemnantLayerVisibility() {
    // The layer is found by the same resource name that PutRemnantIntoDrawing uses, so the two
    // must stay in step.
    SetLayerHiddenInAllViews(LoadResString(kRemnantLayerString), hideRemnantLayer != 0);
}

}  // namespace nesting
