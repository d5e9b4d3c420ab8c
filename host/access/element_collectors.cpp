/*
 * Walks the objects of a view or macro object and appends those wanted to the caller's list, which
 * is never cleared first. Curves that are not elementary are split by the host into temporary
 * groups, and the resulting pieces are split again until they are elementary or the depth limit is
 * reached. Those groups are handed to ApproximationGroups, so the holder must outlive every use of
 * the collected pieces. Texts are found by descending into macro objects instead.
 */
#include "host/access/element_collectors.h"

#include "host/access/host2d_geometry.h"
#include "host/access/host2d_objects.h"
#include "host/access/host_curves.h"
#include "host/access/host_groups.h"
#include "host/access/host_object_segments.h"
#include "host/access/variant_to_interface_list.h"
#include "platform/com_error.h"

#include <algorithm>

namespace nesting {
namespace {

// Approximations give groups of groups only a few levels deep; macro objects nest deeper, but not
// without end.
constexpr int kMaxDepth = kMaxApproximationDepth;
constexpr int kMaxMacroDepth = 64;

LONG LayerOf(const ComPtr<IHostDrawingObject>& object) {
    LONG layer = 0;
    ThrowIfFailed(object->GetLayerNumber(&layer));
    return layer;
}

void Split(const ComPtr<IHostDrawingObject>& object, double tolerance, DrawingObjectList& out,
           ApproximationGroups& groups, int depth) {
    // At the limit the object is dropped without an error, so endless nesting of groups cannot
    // exhaust the stack.
    if (depth >= kMaxDepth) return;
    const std::uint32_t group =
        Host2D::ApproximateObject(ReferenceOf(object), kApproximateByElementaryCurves, tolerance, 1);
    if (!group) return;
    // Registered before the pieces are read: if a later call throws, the holder still deletes the
    // group.
    groups.Add(group);
    ComPtr<IHostGroup> pieces(Host2D::GetObjectInterface(group, 0));
    Variant list;
    ThrowIfFailed(pieces->GetObjects(0, list.Put()));
    DrawingObjectList members;
    VariantToInterfaceList(list, members);
    for (const ComPtr<IHostDrawingObject>& member : members) {
        if (!member) continue;
        // Only elementary members reach the list. A group holding a line and a further compound
        // piece adds the line at once and sends the other through Split one level deeper.
        if (IsElementaryCurveKind(TypeOf(member)))
            out.push_back(member);
        else
            Split(member, tolerance, out, groups, depth + 1);
    }
}

void Texts(const ComPtr<IHostDrawingContainer>& container, DrawingObjectList& out, int depth) {
    for (const ComPtr<IHostDrawingObject>& object : ContainerObjects(container, 0)) {
        if (!object) continue;
        const LONG type = TypeOf(object);
        // Macro objects are containers themselves, so their contents are read by the same
        // function. At depth 64 texts are still collected but macros are no longer entered.
        if (type == kObjectTypeText) out.push_back(object);
        else if (type == kObjectTypeMacro && depth < kMaxMacroDepth)
            Texts(ComPtr<IHostDrawingContainer>(object), out, depth + 1);
    }
}

}  // namespace

bool IsElementaryCurveKind(LONG type) {
    return std::find(ElementaryCurveKinds.begin(), ElementaryCurveKinds.end(), type) != ElementaryCurveKinds.end();
}

ApproximationGroups::~ApproximationGroups() {
    // Deleting a group takes its pieces with it, so references to them left in a DrawingObjectList
    // must not be used afterwards.
    for (std::uint32_t group : groups_) Host2D::DeleteObject(group);
}

DrawingObjectList ContainerObjects(const ComPtr<IHostDrawingContainer>& container, LONG type) {
    // A null container raises an error rather than passing for an empty one. This also covers an
    // object that was converted to a container but does not support that interface.
    if (!container) ThrowIfFailed(E_POINTER);
    Variant list;
    ThrowIfFailed(container->GetObjects(type, list.Put()));
    DrawingObjectList objects;
    VariantToInterfaceList(list, objects);
    return objects;
}

void CollectElementaryCurves(const ComPtr<IHostDrawingContainer>& container, DrawingObjectList& out, double tolerance,
                             ApproximationGroups& groups) {
    for (const ComPtr<IHostDrawingObject>& object : ContainerObjects(container, 0)) {
        // The layer is tested on the container's own objects only; pieces made by Split are taken
        // whatever layer they report.
        if (!object || LayerOf(object) != 0) continue;
        if (IsElementaryCurveKind(TypeOf(object)))
            out.push_back(object);
        else
            Split(object, tolerance, out, groups, 0);
    }
}

void SplitIntoElementaryCurves(const ComPtr<IHostDrawingObject>& object, double tolerance, DrawingObjectList& out,
                               ApproximationGroups& groups) {
    Split(object, tolerance, out, groups, 0);
}

void CollectClosedCurves(const ComPtr<IHostDrawingContainer>& container, DrawingObjectList& out, bool layerZeroOnly) {
    for (const ComPtr<IHostDrawingObject>& object : ContainerObjects(container, 0)) {
        // The conversion doubles as the type test: an object without the curve interface gives
        // null.
        ComPtr<IHostCurve> curve(object);
        if (!curve) continue;  // texts and fills of a part are no curves
        VARIANT_BOOL closed = VARIANT_FALSE;
        ThrowIfFailed(curve->IsClosed(&closed));
        if (closed == VARIANT_FALSE) continue;
        if (layerZeroOnly && LayerOf(object) != 0) continue;
        out.push_back(object);
    }
}

void CollectTexts(const ComPtr<IHostDrawingContainer>& container, DrawingObjectList& out) { Texts(container, out, 0); }

void CollectDrawingTexts(const ComPtr<IHostDrawingContainer>& container, std::vector<ComPtr<IHostDrawingText>>& out) {
    DrawingObjectList texts;
    CollectTexts(container, texts);
    for (const ComPtr<IHostDrawingObject>& text : texts)
        if (ComPtr<IHostDrawingText> drawingText{text}) out.push_back(drawingText);
}

ComPtr<IHostDrawingObject> GetObjectByIndex(const ComPtr<IHostDrawingContainer>& container, LONG type, std::size_t index) {
    const DrawingObjectList objects = ContainerObjects(container, type);
    // The index is zero-based within the objects of this type: with three of them, 2 gives the
    // last and 3 gives null.
    return index < objects.size() ? objects[index] : nullptr;
}

}  // namespace nesting
