// Drawing a bridge: the cursor preview, its primitives in the active view, and its macro object.
#include "geometry/primitives.h"
#include "host/access/drawing_groups.h"
#include "host/access/host2d_objects.h"
#include "host/access/host_object_segments.h"
#include "host/access/views.h"
#include "host/macro/macro_object_factory.h"
#include "host/macro/nmacro_object.h"
#include "model/jumper.h"

namespace nesting {

namespace {

using HostObjectList = std::vector<ComPtr<IHostDrawingObject>>;

void DrawWith(JumperDrawer& drawer, NPoint p, NPoint q, bool twoPoints, HostObjectList& drawn) {
    drawer.Draw(GetActiveViewContainer(), p, q, twoPoints);
    drawer.CollectObjects(drawn);
}

// Removes primitives left loose by a drawing that was given up; the error that gave it up is the one
// the caller reports.
void DeleteQuietly(const HostObjectList& objects) {
    for (const ComPtr<IHostDrawingObject>& object : objects) {
        try {
            if (object) object->Delete();
        } catch (const ComError&) {
        }
    }
}

}  // namespace

int Jumper::DrawPhantom(double x, double y, bool secondEnd) {
    ComPtr<IHostGroup> group = CreateDrawingGroup(kDrawingGroupKind);
    if (!group) return 0;
    if (secondEnd) {
        secondPoint = {x, y};
        NPoint a, b;
        if (normalToContour && firstObject && firstObject->GetNormalLine(firstPoint, a, b))
            secondPoint = PerpendicularFoot(a, b, {x, y});
    } else {
        firstPoint = {x, y};
    }
    ThrowIfFailed(group->Open());
    // A drawer of its own: the bridge's drawer keeps the primitives of the bridge's macro object.
    if (JumperDrawerPtr preview = MakeJumperDrawer(type)) {
        preview->halfWidth = width * 0.5;
        HostObjectList drawn;
        DrawWith(*preview, firstPoint, secondPoint, secondEnd, drawn);
    }
    ThrowIfFailed(group->Close());
    ULONG ref = 0;
    ThrowIfFailed(ComPtr<IHostObjectReference>(group)->GetReference(&ref));
    return static_cast<int>(ref);
}

void Jumper::DrawIntoActiveView(HostObjectList& drawn, bool twoPoints) {
    if (drawer) DrawWith(*drawer, firstPoint, secondPoint, twoPoints, drawn);
}

// The new macro object is made before the old one is deleted, so a failure leaves the bridge with the
// object it had (and no loose primitives). A bridge without a macro object gets its first one here,
// in the view of the object it starts on: bridges join parts on sheets, each sheet in a view of its own,
// and the points are in that view's coordinates.
void Jumper::DrawIntoHost(int layer) {
    if (!drawer) return;
    if (macroObject)
        macroObject->ActivateView();
    else if (firstObject)
        firstObject->ActivateView();

    // Giving up: the primitives drawn so far (the drawer holds just those) go, and the drawer goes
    // back to the primitives of the bridge's own object.
    auto giveUp = [this] {
        HostObjectList loose;
        drawer->CollectObjects(loose);
        DeleteQuietly(loose);
        drawer->Unbind();
        drawer->Bind(macroObject);
    };
    NestingMacroObjectPtr created;
    try {
        drawer->Unbind();
        HostObjectList drawn;
        DrawIntoActiveView(drawn, twoObjects != 0);
        // A primitive left unmoved would stand twice as far from the base point as drawn.
        for (const ComPtr<IHostDrawingObject>& object : drawn)
            if (!Host2D::MoveObject(ReferenceOf(object), -firstPoint.x, -firstPoint.y)) ThrowIfFailed(E_FAIL);
        if (ComPtr<IHostMacroObject> made = CreateLibraryMacroObject(GetActiveViewContainer(), drawn, firstPoint.x,
                                                                     firstPoint.y, static_cast<int>(hostKind)))
            created = MakeMacroObject(made);
    } catch (...) {
        giveUp();
        throw;
    }
    if (!created) return giveUp();

    NestingMacroObjectPtr old = std::exchange(macroObject, created);
    drawer->Unbind();
    drawer->Bind(macroObject);
    if (old) old->Delete();
    macroObject->SetName(objectName);
    macroObject->SetLayer(layer);
}

void Jumper::Redraw() {
    if (!macroObject) return;
    macroObject->ActivateView();
    DrawIntoHost(macroObject->GetLayer());
    Save();
    if (selected) macroObject->Select(true);
}

}  // namespace nesting
