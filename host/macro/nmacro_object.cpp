// The host twin: construction, identity, placement, transforms, selection, views and the byte block.
#include "host/macro/nmacro_object.h"

#include "host/access/documents.h"
#include "host/access/element_collectors.h"
#include "host/access/host2d.h"
#include "host/access/host_document.h"
#include "host/access/host_groups.h"
#include "host/access/host_selection.h"
#include "host/access/host_views.h"
#include "host/access/variant_helpers.h"
#include "host/access/variant_to_interface_list.h"
#include "host/entry/resource_strings.h"
#include "platform/com_error.h"

namespace nesting {
namespace {

// Carries out the operations of a twin on the one host macro object it holds, through interfaces
// queried from that object or through Host2D calls that take its reference. The reference is asked
// for anew at each use and not stored. Explode and Delete clear the held pointer, after which the
// twin behaves as an empty one. Most property changes need an Update on the changed object
// afterwards. Duplicate and GetChildren wrap the objects they find in new twins through
// MakeMacroObject.
ComPtr<IHostDocument2DEx> ActiveDocument2DEx() { return ComPtr<IHostDocument2DEx>(ActiveDocument2D()); }

Variant OneObject(const ComPtr<IHostMacroObject>& object) { return DispatchesToVariant(std::vector<IUnknown*>{object.Get()}); }

ComPtr<IHostGroup> GroupOf(std::uint32_t ref) { return ComPtr<IHostGroup>(Host2D::GetObjectInterface(ref, 0)); }

DrawingObjectList GroupObjects(const ComPtr<IHostGroup>& group, LONG type) {
    DrawingObjectList objects;
    if (!group) return objects;
    Variant list;
    ThrowIfFailed(group->GetObjects(type, list.Put()));
    VariantToInterfaceList(list, objects);
    return objects;
}

}  // namespace

// The pointer is taken as it is, so null gives an empty twin and not a null shared pointer.
// Callers can use the result without testing it.
NestingMacroObjectPtr MakeMacroObject(const ComPtr<IHostMacroObject>& object) {
    return std::make_shared<NMacroObject>(object);
}

NestingMacroObjectPtr MakeMacroObject(std::uint32_t ref) {
    return MakeMacroObject(ComPtr<IHostMacroObject>(Host2D::GetObjectInterface(ref, 0)));
}

void NMacroObject::Update() const { ThrowIfFailed(DrawingObject()->Update()); }

// Without an active document nothing happens and the twin keeps its object. After a successful
// explode the macro object is gone as a unit, so the pointer is dropped.
void NMacroObject::Explode() {
    if (!object_) return;
    ComPtr<IHostDocument2DEx> document = ActiveDocument2DEx();
    if (!document) return;
    ThrowIfFailed(document->ExplodeObjects(OneObject(object_)));
    object_ = nullptr;
}

// The pointer is cleared only once the host has deleted the object; if that fails, the twin still
// holds it.
void NMacroObject::Delete() {
    if (!object_) return;
    ThrowIfFailed(DrawingObject()->Delete());
    object_ = nullptr;
}

// The copy is made inside a temporary group, and the new macro object is then read back from that
// group as an interface. An empty twin, or a copy that the group does not contain, gives an empty
// twin and not null.
NestingMacroObjectPtr NMacroObject::Duplicate() {
    if (!object_) return std::make_shared<NMacroObject>();
    Host2D::CopyObjectRecord record{};
    record.ref = GetReference();
    record.scale = 1.0;
    record.flag2 = 1;
    Host2D::BeginGroup(0);
    const std::uint32_t copy = Host2D::CopyObjectEx(record, 0);
    const std::uint32_t group = Host2D::EndGroup();
    DrawingObjectList copies;
    try {
        // The type filter keeps only macro objects, so the first entry can be wrapped directly.
        copies = GroupObjects(GroupOf(group), kObjectTypeMacro);
    } catch (...) {
        Host2D::DeleteObject(copy);
        throw;
    }
    if (copies.empty()) {
        // A copy the group does not hold is no result: it goes again.
        if (copy) Host2D::DeleteObject(copy);
        return std::make_shared<NMacroObject>();
    }
    return MakeMacroObject(ComPtr<IHostMacroObject>(copies.front()));
}

std::uint32_t NMacroObject::GetReference() {
    if (!object_) return 0;
    ULONG ref = 0;
    ThrowIfFailed(ComPtr<IHostObjectReference>(object_)->GetReference(&ref));
    return ref;
}

void NMacroObject::GetBoundingBox(NRect& box) {
    if (!object_) RaiseComError(E_POINTER);
    // The box's incoming values go in with the call, so a corner the host does not write keeps
    // what the caller had.
    double rect[4] = {box.minX, box.minY, box.maxX, box.maxY};
    Host2D::GetBoundingRect(GetReference(), rect);
    box.minX = rect[0];
    box.minY = rect[1];
    box.maxX = rect[2];
    box.maxY = rect[3];
}

std::u16string NMacroObject::GetName() {
    BStr name;
    ThrowIfFailed(object_->GetName(name.Put()));
    return name.Str();
}

void NMacroObject::SetName(const std::u16string& name) {
    if (!object_) return;
    ThrowIfFailed(object_->SetName(BStr(name).Get()));
    Update();
}

int NMacroObject::GetViewNumber() {
    if (!object_) return 0;
    ComPtr<IHostView> view;
    ThrowIfFailed(ComPtr<IHostObjectReference>(object_)->GetView(view.Put()));
    LONG number = 0;
    ThrowIfFailed(view->GetNumber(&number));
    return number;
}

void NMacroObject::ActivateView() {
    if (!object_) return;
    ComPtr<IHostView> view;
    ThrowIfFailed(ComPtr<IHostObjectReference>(object_)->GetView(view.Put()));
    VARIANT_BOOL current = VARIANT_FALSE;
    ThrowIfFailed(view->GetCurrent(&current));
    // A view that is already current is neither set nor updated again.
    if (current != VARIANT_FALSE) return;
    ThrowIfFailed(view->SetCurrent(VARIANT_TRUE));
    ThrowIfFailed(view->Update());
}

void NMacroObject::SetLayer(int layer) {
    if (!object_) return;
    ThrowIfFailed(DrawingObject()->SetLayerNumber(layer));
    Update();
}

int NMacroObject::GetLayer() {
    // An empty twin answers -1, the same value the layer variable starts with.
    if (!object_) return -1;
    LONG layer = -1;
    ThrowIfFailed(DrawingObject()->GetLayerNumber(&layer));
    return layer;
}

void NMacroObject::GetPlacement(double& x, double& y, double& angle) {
    if (!object_) return;
    // The host hands out all five values together; mirroring and scale are read here only to
    // complete the call.
    VARIANT_BOOL mirrored = VARIANT_FALSE;
    double scale = 1.0;
    ThrowIfFailed(object_->GetPlacement(&x, &y, &angle, &mirrored, &scale));
}

// Has two modes. With setPlacement, dx and dy become the new position and the angle becomes 0,
// whatever angle was passed. Otherwise the object is turned by angle about its own placement point
// and then shifted by dx and dy.
void NMacroObject::Transform(double dx, double dy, double angle, bool setPlacement) {
    if (!object_) return;
    double x0 = 0.0, y0 = 0.0, a0 = 0.0, scale = 1.0;
    VARIANT_BOOL mirrored = VARIANT_FALSE;
    ThrowIfFailed(object_->GetPlacement(&x0, &y0, &a0, &mirrored, &scale));
    if (setPlacement) {
        // The mirroring and scale the object already has are passed back unchanged.
        ThrowIfFailed(object_->SetPlacement(dx, dy, 0.0, mirrored, scale));
        return;
    }
    const std::uint32_t ref = GetReference();
    // The turn comes first because x0 and y0 were read before any change. After the move they
    // would no longer be the object's placement point, and the turn would displace it.
    Host2D::RotateObject(ref, x0, y0, angle);
    Host2D::MoveObject(ref, dx, dy);
}

void NMacroObject::Mirror() {
    if (!object_) return;
    Host2D::MirrorObject(GetReference(), 0.0, 0.0, 100.0, 0.0, 0);
}

int NMacroObject::Scale(double factor) {
    if (!object_) RaiseComError(E_POINTER);
    const std::uint32_t ref = GetReference();
    // TransformObject uses the transform opened here, so the three calls belong together. The
    // return value is what the host reports on closing it.
    Host2D::BeginTransform(0.0, 0.0, 0.0, factor);
    Host2D::TransformObject(ref);
    return Host2D::EndTransform();
}

void NMacroObject::Select(bool select) {
    if (!object_) return;
    ComPtr<IHostDocument2DEx> document = ActiveDocument2DEx();
    ComPtr<IHostObjectSelector> selector;
    ThrowIfFailed(document->GetObjectSelector(selector.Put()));
    if (select)
        ThrowIfFailed(selector->Select(OneObject(object_)));
    else
        ThrowIfFailed(selector->Unselect(OneObject(object_)));
}

bool NMacroObject::IsSelected() {
    if (!object_) return false;
    ComPtr<IHostDocument2DEx> document = ActiveDocument2DEx();
    ComPtr<IHostSelectionManager> selection;
    ThrowIfFailed(document->GetSelectionManager(selection.Put()));
    Variant selected;
    ThrowIfFailed(selection->GetSelectedObjects(selected.Put()));
    DrawingObjectList objects;
    VariantToInterfaceList(selected, objects);
    for (const ComPtr<IHostDrawingObject>& object : objects)
        if (object && SameObject(object.Get(), object_.Get())) return true;
    return false;
}

// Both the library name and the kind must match, since the kind number alone would not tell this
// library's objects from another's. On a match the macro object is also reopened and closed in the
// host, so this is more than a plain query.
bool NMacroObject::IsOwnObjectOfKind(int kind) {
    if (!object_) return false;
    BStr library;
    ThrowIfFailed(object_->GetLibraryName(library.Put()));
    if (library.View() != LoadResString(kLibraryNameString)) return false;
    LONG ownKind = 0;
    ThrowIfFailed(object_->GetKind(&ownKind));
    if (ownKind != kind) return false;
    Host2D::ReopenMacroObject(GetReference());
    Host2D::EndObject();
    return true;
}

ComPtr<IHostLineSegment> NMacroObject::GetLineSegment(int index) {
    // A negative index gives null before the host is asked.
    if (!object_ || index < 0) return nullptr;
    return ComPtr<IHostLineSegment>(GetObjectByIndex(Container(), kObjectFilterLineSegment, index));
}

ComPtr<IHostCircle> NMacroObject::GetCircle(int index) {
    if (!object_ || index < 0) return nullptr;
    return ComPtr<IHostCircle>(GetObjectByIndex(Container(), kObjectFilterCircle, index));
}

ComPtr<IHostArc> NMacroObject::GetArc(int index) {
    if (!object_ || index < 0) return nullptr;
    return ComPtr<IHostArc>(GetObjectByIndex(Container(), kObjectFilterArc, index));
}

ComPtr<IHostRectangle> NMacroObject::GetRectangle() {
    if (!object_) return nullptr;
    return ComPtr<IHostRectangle>(GetObjectByIndex(Container(), kObjectFilterRectangle, 0));
}

// Twins are appended, so whatever the caller's list already holds stays in front.
void NMacroObject::GetChildren(std::vector<NestingMacroObjectPtr>& children) {
    if (!object_) return;
    for (const ComPtr<IHostDrawingObject>& child : ContainerObjects(Container(), kObjectTypeMacro))
        children.push_back(MakeMacroObject(ComPtr<IHostMacroObject>(child)));
}

// Resizes the first rectangle in the container. GetRectangle returns null for an empty twin as
// well as for an object without a rectangle, so the one test covers both, and nothing happens.
void NMacroObject::SetLength(double length) {
    ComPtr<IHostRectangle> rectangle = GetRectangle();
    if (!rectangle) return;
    ThrowIfFailed(rectangle->SetLength(length));
    ThrowIfFailed(ComPtr<IHostDrawingObject>(rectangle)->Update());
}

void NMacroObject::SetWidth(double width) {
    ComPtr<IHostRectangle> rectangle = GetRectangle();
    if (!rectangle) return;
    ThrowIfFailed(rectangle->SetWidth(width));
    ThrowIfFailed(ComPtr<IHostDrawingObject>(rectangle)->Update());
}

void NMacroObject::SaveBlob(const std::vector<std::uint8_t>& bytes) {
    if (!object_) return;
    ThrowIfFailed(ComPtr<IHostLibraryObjectSettings>(object_)->SetUserData(BytesToVariant(bytes)));
}

void NMacroObject::LoadBlob(std::vector<std::uint8_t>& bytes) {
    if (!object_) return;
    Variant data;
    ThrowIfFailed(ComPtr<IHostLibraryObjectSettings>(object_)->GetUserData(data.Put()));
    // The old content goes only after the host has delivered the data, so a failed read leaves the
    // caller's bytes alone. An empty twin leaves them alone too.
    bytes.clear();
    VariantToBytes(data, bytes);
}

}  // namespace nesting
