/*
 * Forwards placement, view, selection and style operations to the host twin, and falls back to
 * doing nothing or to a neutral result when there is none. The outline queries find nothing here,
 * and the box, rebuild and save steps are empty, so derived objects override those they support.
 * The selection is also held in a local flag, which has to be kept in step with the host.
 */
#include "model/nobject.h"

#include <utility>

namespace nesting {

// Only the 64-byte base block is zeroed; the members declared in this class keep their initial
// values. The kind becomes 0, which is no ObjectKind, until something sets it.
NObject::NObject(NestingMacroObjectPtr twin) : macroObject(std::move(twin)) { InitObjectParams(*this); }

NObject::~NObject() = default;

void NObject::MoveToView(int view, bool applyShift) {
    if (!macroObject) return;
    // The twin leaves the shift alone when the object already is in that view.
    double dx = 0.0, dy = 0.0;
    macroObject->MoveToView(view, dx, dy);
    // Transform is virtual, so an override in a derived class also takes part in the shift.
    if (applyShift) Transform(dx, dy, 0.0, false);
}

void NObject::UpdateBox() {}

void NObject::GetPlacement(double& x, double& y, double& angle) {
    x = y = angle = 0.0;
    if (macroObject) macroObject->GetPlacement(x, y, angle);
}

void NObject::Transform(double dx, double dy, double angle, bool setPlacement) {
    if (macroObject) macroObject->Transform(dx, dy, angle, setPlacement);
}

void NObject::Mirror() {
    if (macroObject) macroObject->Mirror();
}

bool NObject::NearestOutlinePoint(const NPoint&, double, NPoint&) { return false; }
bool NObject::IsNearOutline(const NPoint&, double) { return false; }
bool NObject::GetNormalLine(const NPoint&, NPoint&, NPoint&) { return false; }
bool NObject::NearestIntersection(const NSegment&, const NPoint&, NPoint&) { return false; }
void NObject::Rebuild() {}

void NObject::RemoveFromHost() {
    if (macroObject && !keepHostObject) macroObject->Delete();
}

void NObject::Save() {}
bool NObject::Load() { return true; }

int NObject::GetViewNumber() { return macroObject ? macroObject->GetViewNumber() : 0; }

void NObject::ActivateView() {
    if (macroObject) macroObject->ActivateView();
}

void NObject::SyncSelected() {
    if (macroObject) selected = macroObject->IsSelected() ? 1 : 0;
}

void NObject::SetSelected(bool on) {
    // The comparison uses the stored flag, not the host's state. If the selection was changed in
    // the host, SyncSelected must run first, or a needed call may be skipped here.
    if (!macroObject || on == (selected != 0)) return;
    macroObject->Select(on);
    selected = on ? 1 : 0;
}

void NObject::ToggleSelected() { SetSelected(selected == 0); }

void NObject::ApplyValidStyle() {
    if (macroObject) macroObject->SetDisplayStyle(valid ? 1 : 3);
}

// GetReference returns 0 for an object without a twin, so 0 is refused as a search key.
bool NObject::HasReference(std::uint32_t ref) { return ref != 0 && macroObject && macroObject->GetReference() == ref; }

std::uint32_t NObject::GetReference() { return macroObject ? macroObject->GetReference() : 0; }

}  // namespace nesting
