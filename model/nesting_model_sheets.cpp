// The model's sheets: adding, removing and laying them out on the drawing's layout sheets, and
// reading them back from the drawing.
#include "host/access/layout_sheets.h"
#include "host/access/views.h"
#include "host/entry/resource_strings.h"
#include "host/entry/text_format.h"
#include "host/macro/macro_object_factory.h"
#include "model/nesting_model.h"

#include <algorithm>

namespace nesting {

namespace {

// Sheet numbers count from 1 while list indexes count from 0, so callers pass the index plus one.
std::u16string SheetName(std::size_t number) {
    return FormatText(LoadResString(kSheetNameFormatString), static_cast<int>(number));
}

}  // namespace

// The sheet joins the list only after its view and macro object exist and have been read, so an
// exception on the way leaves the list as it was. Callers find the new sheet at sheets.back().
void NestingModel::AddSheet() {
    const std::size_t n = sheets.size();
    // With two sheets already in the list n is 2: the new one is named with number 3, and the last
    // argument below is true, as it is for every sheet but the first.
    const std::u16string name = SheetName(n + 1);
    // Every layout sheet is set horizontal here; the next layout applies the orientation again.
    CreateSheetView(zsl_file, format, sheetLength, sheetWidth, name, false, n > 0);
    NestingMacroObjectPtr twin =
        CreateSheetMacroObject(name, sheetLength, sheetWidth, static_cast<int>(MacroObjectKind::Sheet));
    auto sheet = std::make_shared<Sheet>(std::move(twin));
    sheet->ReadFromHost();
    sheets.push_back(std::move(sheet));
}

void NestingModel::MovePartsOffSheet(const SheetPtr& sheet) {
    // A view is deleted with what it holds: the sheet's parts, and any other part standing in its
    // view, go to the container first.
    const int view = sheet->GetViewNumber();
    // The container view is requested only when the first part has to move, and its number is then
    // reused for the others.
    int container = kNoView;
    for (const FigurePtr& figure : figures) {
        // Either match is enough: a part may be assigned to the sheet while it stands in another
        // view, or stand in this view without being assigned.
        if (figure->sheet != sheet && figure->GetViewNumber() != view) continue;
        if (container == kNoView)
            container = EnsurePartsContainerView(kContainerViewX, kContainerViewDy, sheetLength, sheetWidth);
        figure->MoveToView(container, false);
        figure->sheet = nullptr;
    }
}

// Parts leave the view before it is deleted. The remaining sheets keep their old names until
// ArrangeSheets numbers them again by position.
void NestingModel::RemoveSheet(const SheetPtr& sheet) {
    if (!sheet) return;
    EnsurePartsContainerView(kContainerViewX, kContainerViewDy, sheetLength, sheetWidth);
    MovePartsOffSheet(sheet);
    // RemoveFromHost leaves the host object alone while this flag is set, so without the reset a
    // sheet read from the drawing, or added during a run, would stay there.
    sheet->keepHostObject = 0;
    sheet->RemoveFromHost();
    if (auto it = std::find(sheets.begin(), sheets.end(), sheet); it != sheets.end()) sheets.erase(it);
}

// The parts are moved off every sheet due for deletion before the first one is deleted. Sheets
// with keepHostObject set only leave the list: their host objects stay in the drawing, with the
// parts on them.
void NestingModel::ClearSheets() {
    for (const SheetPtr& sheet : sheets)
        if (!sheet->keepHostObject) MovePartsOffSheet(sheet);
    for (const SheetPtr& sheet : sheets) sheet->RemoveFromHost();
    sheets.clear();
}

// The sheet count doubles as the first surplus index: three sheets use layout indexes 0 to 2, so 3
// is passed. The views are placed last, once the layout sheets have their format.
void NestingModel::LayoutSheets() {
    DeleteLayoutSheetsFrom(static_cast<int>(sheets.size()));
    SetLayoutSheetsFormat(zsl_file, format, orientation);
    PlaceSheetViews();
}

void NestingModel::PlaceSheetViews() {
    for (std::size_t i = 0; i < sheets.size(); ++i)
        PlaceSheetView(sheets[i]->GetViewNumber(), static_cast<int>(i), sheetLength, sheetWidth);
}

// Puts the views in a row, one layout sheet width apart, starting at the first view's x. With x0 =
// 20 and w = 420 they land at 20, 440 and 860; y and scale are kept. A view without a placement is
// not moved, but its sheet is still renamed by position, which closes the gaps left by removed
// sheets.
void NestingModel::ArrangeSheets() {
    if (sheets.empty()) return;
    const std::optional<ViewPlacement> first = GetViewPlacement(sheets.front()->GetViewNumber());
    const double x0 = first ? first->x : 0.0;
    const double w = GetLayoutSheetSize().width;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const SheetPtr& sheet = sheets[i];
        const int view = sheet->GetViewNumber();
        if (const std::optional<ViewPlacement> placement = GetViewPlacement(view))
            SetViewPlacement(view, static_cast<double>(i) * w + x0, placement->y, placement->scale);
        sheet->objectName = SheetName(i + 1);
        sheet->SetSelected(false);
    }
}

// An index past the end gives an empty name.
std::u16string NestingModel::GetSheetName(std::size_t index) const {
    return index < sheets.size() ? sheets[index]->objectName : std::u16string();
}

// The value is stored as well as passed on, because AddSheet takes the size of later sheets from
// it.
void NestingModel::SetSheetLength(double value) {
    sheetLength = value;
    for (const SheetPtr& sheet : sheets) sheet->SetLength(value);
}

void NestingModel::SetSheetWidth(double value) {
    sheetWidth = value;
    for (const SheetPtr& sheet : sheets) sheet->SetWidth(value);
}

// Gives -1 when no sheet matches. Reference 0 stands for no object and matches no sheet.
int NestingModel::FindSheetIndexByReference(int ref) {
    for (std::size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i]->HasReference(static_cast<std::uint32_t>(ref))) return static_cast<int>(i);
    return -1;
}

SheetPtr NestingModel::FindSheetByReference(int ref) {
    const int index = FindSheetIndexByReference(ref);
    return index < 0 ? nullptr : sheets[static_cast<std::size_t>(index)];
}

// Appends to out without clearing it, and reads the stored selection flag rather than asking the
// host.
void NestingModel::GetSelectedSheets(std::vector<SheetPtr>& out) {
    for (const SheetPtr& sheet : sheets)
        if (sheet->selected) out.push_back(sheet);
}

void NestingModel::ReadSheetsFromDocument() {
    std::vector<NestingMacroObjectPtr> objects;
    CollectMacroObjects(objects);
    for (const NestingMacroObjectPtr& object : objects) {
        if (!object->IsOwnObjectOfKind(static_cast<int>(MacroObjectKind::Sheet))) continue;
        const int view = object->GetViewNumber();
        // The view number identifies a sheet. Sheets added earlier in this loop are tested too, so
        // two sheet objects in one view give one entry.
        const bool known = std::any_of(sheets.begin(), sheets.end(),
                                       [view](const SheetPtr& sheet) { return sheet->GetViewNumber() == view; });
        if (known) continue;
        auto sheet = std::make_shared<Sheet>(object);
        sheet->ReadFromHost();
        // The host object existed before the model read it, so clearing the list must not delete
        // it.
        sheet->keepHostObject = 1;
        sheets.push_back(std::move(sheet));
    }
    LoadModelParams();
}

}  // namespace nesting
