// The model interface: sheets, their size and selection.
#include "model/api/napi_model.h"
#include "model/api/napi_sheet.h"
#include "model/api/wrapper_hand_out.h"

namespace nesting {

// Wraps the sheets in the order of the model's list, the same order that the index arguments below
// refer to.
void NAPIModel::GetSheets(InterfaceList<INObject>* out) { HandOutAll<NAPISheet>(model_.sheets, out); }

void NAPIModel::AddSheet() { model_.AddSheet(); }

void NAPIModel::LayoutSheets() { model_.LayoutSheets(); }

void NAPIModel::RemoveSheet(InterfaceArg<ISheet> sheet) {
    // An empty pointer from SheetOf, for null or a wrapper without a sheet, skips the removal.
    if (SheetPtr object = NAPISheet::SheetOf(sheet.Get())) model_.RemoveSheet(object);
}

void NAPIModel::ClearSheets() { model_.ClearSheets(); }

std::size_t NAPIModel::GetSheetCount() { return model_.sheets.size(); }

std::u16string NAPIModel::GetSheetName(std::u16string* out, std::size_t index) {
    // The name is fetched once, so the copy written through the pointer and the returned one
    // agree. The pointer may be null.
    std::u16string name = model_.GetSheetName(index);
    if (out) *out = name;
    return name;
}

double NAPIModel::GetSheetLength() { return model_.sheetLength; }

// The getter reads the field, but the setter goes through the model's method, as for the width;
// assigning the field here would skip that method.
void NAPIModel::SetSheetLength(double length) { model_.SetSheetLength(length); }

double NAPIModel::GetSheetWidth() { return model_.sheetWidth; }

void NAPIModel::SetSheetWidth(double width) { model_.SetSheetWidth(width); }

int NAPIModel::FindSheetIndexByReference(int ref) { return model_.FindSheetIndexByReference(ref); }

void NAPIModel::SelectSheet(std::size_t index, bool select) {
    // Indexes start at 0, and one past the end is ignored: with three sheets, 0 to 2 act and 3
    // does nothing.
    if (index < model_.sheets.size()) model_.sheets[index]->SetSelected(select);
}

void NAPIModel::ToggleSheetSelected(std::size_t index) {
    if (index < model_.sheets.size()) model_.sheets[index]->ToggleSelected();
}

bool NAPIModel::IsSheetSelected(std::size_t index) {
    // The range test comes first and short-circuits, so the list is not accessed with a bad index,
    // which simply reads as not selected.
    return index < model_.sheets.size() && model_.sheets[index]->selected != 0;
}

void NAPIModel::GetSelectedSheets(InterfaceList<ISheet>* out) {
    HandOutQuery<NAPISheet>(model_, &NestingModel::GetSelectedSheets, out);
}

void NAPIModel::ReadSheetsFromDocument() { model_.ReadSheetsFromDocument(); }

void NAPIModel::ArrangeSheets() { model_.ArrangeSheets(); }

}  // namespace nesting
