// Moving a macro object into another view: a copy of it lands in the target view and the source goes.
#include "host/access/drawing_groups.h"
#include "host/access/element_collectors.h"
#include "host/access/host2d.h"
#include "host/access/host_object_segments.h"
#include "host/access/layers.h"
#include "host/access/variant_helpers.h"
#include "host/access/variant_to_interface_list.h"
#include "host/access/views.h"
#include "host/macro/nmacro_object.h"
#include "platform/com_error.h"

namespace nesting {
namespace {

std::uint32_t GroupReference(const ComPtr<IHostGroup>& group) {
    ULONG ref = 0;
    ThrowIfFailed(ComPtr<IHostObjectReference>(group)->GetReference(&ref));
    return ref;
}

// Gives up a group without touching its members; a group the host cannot empty is left as it is,
// as deleting it would take its members along.
void DropGroup(std::uint32_t group) {
    if (Host2D::ClearGroup(group)) Host2D::DeleteObject(group);
}

void ReadPlacement(const ComPtr<IHostView>& view, double& x, double& y, double& scale) {
    ThrowIfFailed(view->GetX(&x));
    ThrowIfFailed(view->GetY(&y));
    ThrowIfFailed(view->GetScale(&scale));
}

}  // namespace

void NMacroObject::MoveToView(int viewNumber, double& dx, double& dy) {
    ComPtr<IHostView> target = GetViewInterface(viewNumber);
    if (!target || !object_) return;
    VARIANT_BOOL current = VARIANT_FALSE;
    ThrowIfFailed(target->GetCurrent(&current));
    if (current == VARIANT_FALSE) {
        ThrowIfFailed(target->SetCurrent(VARIANT_TRUE));
        ThrowIfFailed(target->Update());
    }
    const int sourceNumber = Host2D::GetObjectViewNumber(GetReference());
    ComPtr<IHostView> source = GetViewInterface(sourceNumber);
    if (!source || SameObject(source.Get(), target.Get())) return;

    LayerMap layers;
    ReadLayerNames(sourceNumber, layers);
    CreateLayersFromMap(viewNumber, layers);

    ComPtr<IHostGroup> group = CreateDrawingGroup(kDrawingGroupKind);
    if (!group) return;
    const std::uint32_t groupRef = GroupReference(group);
    std::uint32_t copyRef = 0;
    try {
        ThrowIfFailed(group->AddObjects(DispatchesToVariant(std::vector<IUnknown*>{object_.Get()})));
        copyRef = Host2D::CopyGroup(groupRef, 0.0, 0.0);
        if (copyRef) Host2D::PrepareGroup(copyRef);
        DrawingObjectList copies;
        if (ComPtr<IHostGroup> copy{Host2D::GetObjectInterface(copyRef, 0)}) {
            Variant objects;
            ThrowIfFailed(copy->GetObjects(0, objects.Put()));
            VariantToInterfaceList(objects, copies);
        }
        if (copies.empty()) {
            // Nothing landed in the target view: the source and the twin stay as they are.
            if (copyRef) Host2D::DeleteObject(copyRef);
            DropGroup(groupRef);
            return;
        }
        ComPtr<IHostMacroObject> moved(copies.front());
        double xs = 0, ys = 0, ss = 1, xt = 0, yt = 0, st = 1;
        ReadPlacement(source, xs, ys, ss);
        ReadPlacement(target, xt, yt, st);
        ThrowIfFailed(group->DeleteWithObjects());
        object_ = moved;
        dx = xs / ss - xt / st;
        dy = ys / ss - yt / st;
    } catch (...) {
        // The source stays where it was; the copies made so far go.
        if (copyRef) Host2D::DeleteObject(copyRef);
        DropGroup(groupRef);
        throw;
    }
    DropGroup(copyRef);
}

}  // namespace nesting
