// The model's bridges: read from the drawing, linked at both ends to the parts and sheets they touch,
// picked points snapped onto outlines, and bridges created, added and removed.
#include "host/access/host2d_views.h"
#include "host/access/views.h"
#include "host/macro/macro_object_factory.h"
#include "model/nesting_model.h"

#include <algorithm>

namespace nesting {

namespace {

// The first object of the list in the view whose outline comes within w of the point.
template <class List>
NObjectPtr FirstNear(const List& objects, int view, const NPoint& point, double w) {
    // The objects are tried in list order and the first hit is returned, even when a later one
    // lies closer to the point. The order of the list therefore decides between neighbours whose
    // outlines both pass.
    for (const auto& object : objects)
        if (object->GetViewNumber() == view && object->IsNearOutline(point, w)) return object;
    return nullptr;
}

template <class List, class Object>
void EraseFirst(List& list, const Object& object) {
    // Compares shared pointers, so it looks for the same object and not for an equal one; an
    // object that is not listed leaves the list as it is.
    if (auto it = std::find(list.begin(), list.end(), object); it != list.end()) list.erase(it);
}

}  // namespace

// Works in two passes: load the bridge objects of the drawing, then link them. The links are
// looked up in figures and sheets, so both lists must be filled before. The list is appended to
// and not cleared, so a caller who wants a fresh one empties it first.
void NestingModel::ReadBridgesFromDocument() {
    std::vector<NestingMacroObjectPtr> objects;
    CollectMacroObjects(objects);
    for (const NestingMacroObjectPtr& object : objects) {
        if (!object->IsOwnObjectOfKind(static_cast<int>(MacroObjectKind::Bridge))) continue;
        JumperPtr bridge = MakeJumper(object);
        bridge->keepHostObject = 1;
        bridge->Load();
        bridge->Rebuild();
        bridges.push_back(std::move(bridge));
    }
    // Goes over the whole member list, so bridges that were listed before this call are linked and
    // described again too.
    for (const JumperPtr& bridge : bridges) {
        LinkBridgeInModel(bridge);
        bridge->CheckLinks();
        bridge->SyncSelected();
        bridge->UpdateDescription();
    }
}

// Links against the objects the model already holds, while LinkBridge searches the drawing itself.
// The bridge's width serves as the search distance, and objects in other views are passed over.
void NestingModel::LinkBridgeInModel(const JumperPtr& bridge) {
    if (!bridge) return;
    const double w = bridge->GetWidth();
    const int view = bridge->GetViewNumber();
    // A part wins over a sheet; an end without a candidate keeps its link.
    auto linkAt = [&](const NPoint& point, NObjectPtr& link) {
        NObjectPtr found = FirstNear(figures, view, point, w);
        if (!found) found = FirstNear(sheets, view, point, w);
        if (found) link = std::move(found);
    };
    linkAt(bridge->GetFirstPoint(), bridge->firstObject);
    // A bridge that touches one object keeps its second link untouched.
    if (bridge->twoObjects) linkAt(bridge->GetSecondPoint(), bridge->secondObject);
}

// Finds the ends' objects by walking the drawing's own objects, so it does not depend on figures
// or sheets being filled. An end that finds nothing keeps its former link.
void NestingModel::LinkBridge(const JumperPtr& bridge) {
    if (!bridge) return;
    const double w = bridge->GetWidth();
    const int view = bridge->GetViewNumber();
    bool firstOpen = true, secondOpen = bridge->twoObjects != 0;
    auto tryObject = [&](const NObjectPtr& object) {
        // Both ends are tested against the same object, so one part can take both. Once an end is
        // taken it is closed, and later objects cannot replace its link.
        if (firstOpen && object->IsNearOutline(bridge->GetFirstPoint(), w)) {
            bridge->firstObject = object;
            firstOpen = false;
        }
        if (secondOpen && object->IsNearOutline(bridge->GetSecondPoint(), w)) {
            bridge->secondObject = object;
            secondOpen = false;
        }
    };
    std::vector<NestingMacroObjectPtr> objects;
    CollectMacroObjects(objects);
    for (const NestingMacroObjectPtr& object : objects) {
        // Stops as soon as both ends are linked, which spares loading the remaining parts. The
        // sheets below are reached only with an end still open, and that gives parts precedence
        // over sheets.
        if (!firstOpen && !secondOpen) return;
        if (!object->IsOwnObjectOfKind(static_cast<int>(MacroObjectKind::Part)) || object->GetViewNumber() != view)
            continue;
        FigurePtr part = MakeFigure(object);
        part->keepHostObject = 1;
        part->Load();
        tryObject(part);
    }
    for (const NestingMacroObjectPtr& object : objects) {
        if (!firstOpen && !secondOpen) return;
        if (!object->IsOwnObjectOfKind(static_cast<int>(MacroObjectKind::Sheet)) || object->GetViewNumber() != view)
            continue;
        // The link gets a Sheet made here, not the instance in the model's sheets list, so
        // comparing the two pointers does not tell whether they are the same sheet.
        auto sheet = std::make_shared<Sheet>(object);
        sheet->ReadFromHost();
        sheet->keepHostObject = 1;
        tryObject(sheet);
    }
}

// On success x and y hold the outline point in the coordinates of the object's view. On a null
// result they are unchanged, though the object's view may already have become current.
NObjectPtr NestingModel::SnapPointToObject(int ref, double& x, double& y, double distance, int kind) {
    if (ref == 0) return nullptr;
    NObjectPtr object;
    if (kind == static_cast<int>(ObjectKind::Figure)) object = FindFigureByReference(ref);
    else if (kind == static_cast<int>(ObjectKind::Sheet)) object = FindSheetByReference(ref);
    if (!object) return nullptr;
    NPoint point{x, y};
    if (object->GetViewNumber() != GetActiveViewNumber()) {
        // The point comes in the current view's coordinates; the object's view becomes current.
        double sx = 0.0, sy = 0.0;
        // Sheet coordinates carry the point across. They must be taken while the old view is still
        // current and turned back after the switch; in another order the point would be read in
        // the wrong view.
        Host2D::ViewPointToSheet(point.x, point.y, &sx, &sy);
        object->ActivateView();
        Host2D::SheetPointToView(sx, sy, &point.x, &point.y);
    }
    NPoint onOutline;
    if (!object->NearestOutlinePoint(point, distance, onOutline)) return nullptr;
    // The place is refused when a bridge is already near the snapped point, which may lie up to
    // the given distance from the picked one.
    if (std::any_of(bridges.begin(), bridges.end(),
                    [&](const JumperPtr& bridge) { return bridge->IsNear(onOutline, distance); }))
        return nullptr;
    x = onOutline.x;
    y = onOutline.y;
    return object;
}

// The bridge starts without a host object and is not listed; AddBridge draws it and takes it into
// the model. Rebuild follows the type, width and direction so that it works from the new values.
JumperPtr NestingModel::CreateBridge(double width, int type, bool normalToContour) {
    JumperPtr bridge = MakeJumper(nullptr);
    bridge->SetType(type);
    bridge->SetWidth(width);
    bridge->normalToContour = normalToContour ? 1 : 0;
    bridge->Rebuild();
    return bridge;
}

// The bridge is listed last, so a drawing or saving step that throws leaves the list unchanged.
// There is no check for a bridge that is already listed.
void NestingModel::AddBridge(const JumperPtr& bridge, int layer) {
    if (!bridge) return;
    bridge->DrawIntoHost(layer);
    bridge->UpdateDescription();
    bridge->Save();
    bridges.push_back(bridge);
}

void NestingModel::RemoveBridge(const JumperPtr& bridge) {
    if (!bridge || std::find(bridges.begin(), bridges.end(), bridge) == bridges.end()) return;
    bridge->keepHostObject = 0;
    bridge->RemoveFromHost();
    // The erase stays last because the argument may be a reference to the very list element that
    // goes, and it must not be used afterwards.
    EraseFirst(bridges, bridge);
}

void NestingModel::ClearBridges() {
    for (const JumperPtr& bridge : bridges) bridge->RemoveFromHost();
    bridges.clear();
}

JumperPtr NestingModel::FindBridgeByReference(int ref) {
    for (const JumperPtr& bridge : bridges)
        if (bridge->HasReference(static_cast<std::uint32_t>(ref))) return bridge;
    return nullptr;
}

// Found bridges are appended; what the caller already has in the list stays.
void NestingModel::GetSelectedBridges(std::vector<JumperPtr>& out) {
    for (const JumperPtr& bridge : bridges)
        if (bridge->selected) out.push_back(bridge);
}

bool NestingModel::IsBridgeAt(double x, double y, double distance) {
    return std::any_of(bridges.begin(), bridges.end(),
                       [&](const JumperPtr& bridge) { return bridge->IsNear({x, y}, distance); });
}

bool NestingModel::IsBridgeOverlapping(const JumperPtr& bridge) {
    if (!bridge) return false;
    // The bridge itself is left out by pointer, so the test works both for a listed bridge and for
    // one not added yet.
    return std::any_of(bridges.begin(), bridges.end(),
                       [&](const JumperPtr& other) { return other != bridge && bridge->Intersects(*other); });
}

}  // namespace nesting
