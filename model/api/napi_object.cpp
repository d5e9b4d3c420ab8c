/*
 * Gives model objects a COM-style identity and lifetime and forwards interface calls to them.
 * Queries end in Answer, which typed wrappers call with their own identifier, and a successful
 * query adds a reference that Release later takes back. The remaining instance methods test the
 * held pointer first, then read or write a field or call the object's method. A counter shared by
 * the wrappers follows construction and destruction.
 */
#include "model/api/napi_object.h"

#include <utility>

namespace nesting {

namespace {

// Raised in the constructor and lowered in the destructor. Copying is deleted, so no wrapper can
// appear without being counted.
int liveWrappers = 0;

}  // namespace

// The reference count starts at 0, so whoever creates a wrapper must take the first reference; a
// Release without one would give -1 and not delete it.
NAPIObject::NAPIObject(NObjectPtr object) : object_(std::move(object)) { ++liveWrappers; }

NAPIObject::~NAPIObject() { --liveWrappers; }

int NAPIObject::LiveCount() { return liveWrappers; }

HRESULT NAPIObject::QueryInterface(REFIID iid, void** out) { return Answer(iid, out, nullptr, nullptr); }

HRESULT NAPIObject::Answer(REFIID iid, void** out, const IID* typedIid, void* typedInterface) {
    if (!out) return E_POINTER;
    // Each branch casts to the exact interface before the pointer becomes void*. The interface
    // parts of an object can lie at different addresses, and a void* can no longer be adjusted.
    if (iid == IidOf<IUnknown>()) {
        *out = static_cast<IUnknown*>(this);
    } else if (iid == IidOf<INObject>()) {
        *out = static_cast<INObject*>(this);
    } else if (typedIid && iid == *typedIid) {
        *out = typedInterface;
    } else {
        *out = nullptr;
        // The output was set to null just before, so a failed query leaves no stale pointer and
        // takes no reference.
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG NAPIObject::AddRef() { return static_cast<ULONG>(++count_); }

ULONG NAPIObject::Release() {
    // The new count is kept in a local because the member no longer exists after the delete.
    const std::int32_t left = --count_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

void NAPIObject::SetName(std::u16string name) {
    if (object_) object_->objectName = std::move(name);
}

void NAPIObject::GetName(std::u16string* name) {
    if (object_ && name) *name = object_->objectName;
}

void NAPIObject::SetKeepHostObject(bool keep) {
    if (object_) object_->keepHostObject = keep ? 1 : 0;
}

bool NAPIObject::GetKeepHostObject() { return object_ && object_->keepHostObject != 0; }

// Writes only the stored flag, whereas SetSelected below runs the object's own method.
void NAPIObject::SetSelectedFlag(bool selected) {
    if (object_) object_->selected = selected ? 1 : 0;
}

bool NAPIObject::IsSelected() { return object_ && object_->selected != 0; }

void NAPIObject::SetValid(bool valid) {
    if (object_) object_->valid = valid ? 1 : 0;
}

bool NAPIObject::IsValid() { return object_ && object_->valid != 0; }

void NAPIObject::SetMark(bool mark) {
    if (object_) object_->mark = mark ? 1 : 0;
}

bool NAPIObject::GetMark() { return object_ && object_->mark != 0; }

void NAPIObject::GetBox(NRect* box) {
    if (object_ && box) *box = object_->box;
}

void NAPIObject::UpdateBox() {
    if (object_) object_->UpdateBox();
}

void NAPIObject::GetPlacement(double* x, double* y, double* angle) {
    // The three outputs are filled together or not at all; one null pointer leaves the others
    // unwritten.
    if (object_ && x && y && angle) object_->GetPlacement(*x, *y, *angle);
}

void NAPIObject::Transform(double dx, double dy, double angle, bool setPlacement) {
    if (object_) object_->Transform(dx, dy, angle, setPlacement);
}

void NAPIObject::Rebuild() {
    if (object_) object_->Rebuild();
}

void NAPIObject::RemoveFromHost() {
    if (object_) object_->RemoveFromHost();
}

void NAPIObject::SetSelected(bool selected) {
    if (object_) object_->SetSelected(selected);
}

void NAPIObject::ToggleSelected() {
    if (object_) object_->ToggleSelected();
}

// The reference is signed in the interface and unsigned in the model. The cast keeps the 32 bits,
// so -1 is compared as 4294967295, and GetReference converts back the same way.
bool NAPIObject::HasReference(int ref) { return object_ && object_->HasReference(static_cast<std::uint32_t>(ref)); }

int NAPIObject::GetReference() { return object_ ? static_cast<int>(object_->GetReference()) : 0; }

int NAPIObject::GetViewNumber() { return object_ ? object_->GetViewNumber() : 0; }

void NAPIObject::ActivateView() {
    if (object_) object_->ActivateView();
}

void NAPIObject::Save() {
    if (object_) object_->Save();
}

void NAPIObject::Load() {
    if (object_) object_->Load();
}

}  // namespace nesting
