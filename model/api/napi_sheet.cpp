/*
 * Exposes a sheet's length and width through ISheet, while naming, selection and counting come
 * from the shared base. Without a sheet the sizes read 0 and the setters do nothing.
 */
#include "model/api/napi_sheet.h"

#include <utility>

namespace nesting {

// The base is initialised before the member, so it copies the pointer while the argument is still
// filled; only then is it moved.
NAPISheet::NAPISheet(SheetPtr sheet) : NAPIObject(sheet), sheet_(std::move(sheet)) {}

HRESULT NAPISheet::QueryInterface(REFIID iid, void** out) {
    return Answer(iid, out, &IidOf<ISheet>(), static_cast<ISheet*>(this));
}

double NAPISheet::GetLength() { return sheet_ ? sheet_->GetLength() : 0.0; }

void NAPISheet::SetLength(double length) {
    if (sheet_) sheet_->SetLength(length);
}

double NAPISheet::GetWidth() { return sheet_ ? sheet_->GetWidth() : 0.0; }

void NAPISheet::SetWidth(double width) {
    if (sheet_) sheet_->SetWidth(width);
}

// The cast is not checked at run time, so the pointer must come from a NAPISheet.
SheetPtr NAPISheet::SheetOf(ISheet* sheet) { return sheet ? static_cast<NAPISheet*>(sheet)->sheet_ : nullptr; }

}  // namespace nesting
