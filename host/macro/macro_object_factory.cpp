// The three ways the library's macro objects are configured, and the factories of sheets, remnants,
// parts and compound parts.
#include "host/macro/macro_object_factory.h"

#include "host/access/drawing_groups.h"
#include "host/access/element_collectors.h"
#include "host/access/file_geometry_readers.h"
#include "host/access/file_name_helpers.h"
#include "host/access/host2d.h"
#include "host/access/host_groups.h"
#include "host/access/host_object_segments.h"
#include "host/access/layers.h"
#include "host/access/primitives.h"
#include "host/access/variant_helpers.h"
#include "host/access/variant_to_interface_list.h"
#include "host/access/views.h"
#include "host/entry/host_connection.h"
#include "host/entry/resource_strings.h"
#include "host/macro/nmacro_object.h"
#include "platform/com_error.h"
#include "platform/win32.h"

namespace nesting {
namespace {

// Passed by CreateAround and CreateLibraryMacroObjectAtRectangle. The objects that
// ConfigureLibraryMacroObject completes are added with kAddToContainer instead.
inline constexpr LONG kAddAsLibraryObject = 1;
inline constexpr LONG kAddToContainer = -1;
inline constexpr LONG kSheetLineStyle = 4;
inline constexpr LONG kRemnantLineStyle = 1;
inline constexpr LONG kTemporaryCircleStyle = 3;
inline constexpr double kTemporaryCircleRadius = 2.5;

// The result for "nothing was made" is a wrapper around no host object, not a null pointer.
// Testing the returned pointer therefore tells a caller nothing; CreateCompoundMacroObject looks
// at HostObject() for this reason.
NestingMacroObjectPtr Empty() { return std::make_shared<NMacroObject>(); }

// GetModuleFileNameW returns the buffer size when the path does not fit and 0 when it fails. Both
// give an empty name here, so a path cut off at 260 characters is never written into an object.
std::u16string LibraryFileName() {
    char16_t path[260] = {};
    const DWORD length = GetModuleFileNameW(ModuleInstance, path, 260);
    return std::u16string(path, length < 260 ? length : 0);
}

// CollectSelectedMacroRefs recognises the library's objects by this same string, so the two must
// go on using one resource.
BStr LibraryName() { return BStr(LoadResString(kLibraryNameString)); }

// Gives null when there is no container or no macro collection, and throws when a host call fails.
ComPtr<IHostMacroObject> AddMacroObject(const ComPtr<IHostDrawingContainer>& container, LONG flags) {
    if (!container) return nullptr;
    ComPtr<IHostMacroObjects> objects;
    ThrowIfFailed(container->GetMacroObjects(objects.Put()));
    if (!objects) return nullptr;
    ComPtr<IHostMacroObject> object;
    ThrowIfFailed(objects->Add(flags, object.Put()));
    return object;
}

void UpdateObject(const ComPtr<IUnknown>& object) { ThrowIfFailed(ComPtr<IHostDrawingObject>(object)->Update()); }

// Deletes a group with its members unless it is kept.
class GroupGuard {
public:
    // Takes over the group at once, so returns and exceptions after this point remove what was
    // drawn or inserted until Keep is called. The result of the deletion is ignored, since a
    // destructor must not throw.
    explicit GroupGuard(ComPtr<IHostGroup> group) : group_(std::move(group)) {}
    ~GroupGuard() {
        if (group_) group_->DeleteWithObjects();
    }
    // A copy would delete the same group a second time.
    GroupGuard(const GroupGuard&) = delete;
    GroupGuard& operator=(const GroupGuard&) = delete;
    void Keep() { group_ = nullptr; }

private:
    ComPtr<IHostGroup> group_;
};

// Deletes a new macro object unless it is kept.
class MacroGuard {
public:
    // Where a function has both guards, this one is declared later and so destroyed first: the
    // macro object goes before the group whose members it was to hold.
    explicit MacroGuard(const ComPtr<IHostMacroObject>& object) : object_(object) {}
    ~MacroGuard() {
        if (object_) ComPtr<IHostDrawingObject>(object_)->Delete();
    }
    MacroGuard(const MacroGuard&) = delete;
    MacroGuard& operator=(const MacroGuard&) = delete;
    void Keep() { object_ = nullptr; }

private:
    ComPtr<IHostMacroObject> object_;
};

// The sequence of a library object made around drawn objects.
ComPtr<IHostMacroObject> CreateAround(const ComPtr<IHostDrawingContainer>& container, const VARIANT& contents,
                                      double x, double y, int kind) {
    ComPtr<IHostMacroObject> object = AddMacroObject(container, kAddAsLibraryObject);
    try {
        ComPtr<IHostLibraryObjectSettings> settings(object);
        ThrowIfFailed(object->SetPlacement(x, y, 0.0, VARIANT_FALSE, 1.0));
        ThrowIfFailed(object->SetName(BStr(u"").Get()));
        ThrowIfFailed(settings->SetObjectKind(kind));
        ThrowIfFailed(object->SetFlagA(1));
        ThrowIfFailed(object->SetFlagC(1));
        ThrowIfFailed(settings->SetLibraryName(LibraryName().Get()));
        ThrowIfFailed(settings->SetLibraryFileName(BStr(LibraryFileName()).Get()));
        ThrowIfFailed(object->SetFlagB(1));
        ThrowIfFailed(ComPtr<IHostDrawingObject>(object)->SetFlagF(-1));
        UpdateObject(ComPtr<IUnknown>(object));
        // The contents go in last, after Update, as in the other two ways of configuring. A new
        // property belongs before the Update call.
        ThrowIfFailed(object->SetContents(contents));
    } catch (...) {
        // A half-made object is not left in the drawing; the caller keeps the objects it drew.
        if (object) ComPtr<IHostDrawingObject>(object)->Delete();
        throw;
    }
    return object;
}

// Reads the members the group has at the time of the call, so it must follow the drawing or
// inserting that fills the group.
DrawingObjectList GroupObjects(const ComPtr<IHostGroup>& group) {
    Variant list;
    ThrowIfFailed(group->GetObjects(0, list.Put()));
    DrawingObjectList objects;
    VariantToInterfaceList(list, objects);
    return objects;
}

std::uint32_t ReferenceOfGroup(const ComPtr<IHostGroup>& group) {
    ULONG ref = 0;
    ThrowIfFailed(ComPtr<IHostObjectReference>(group)->GetReference(&ref));
    return ref;
}

}  // namespace

// Completes an object that the caller has already added. It sets no placement, so callers that
// need one set it beforehand. A null object, or one without library settings, is left as it is
// with no error. When a host call throws, removing the half-configured object is up to the
// caller's MacroGuard, whereas CreateAround deletes its own.
void ConfigureLibraryMacroObject(const ComPtr<IHostMacroObject>& object, const std::u16string& name, int kind,
                                 const VARIANT& contents) {
    if (!object) return;
    ComPtr<IHostLibraryObjectSettings> settings(object);
    if (!settings) return;
    ThrowIfFailed(object->SetName(BStr(name).Get()));
    ThrowIfFailed(settings->SetObjectKind(kind));
    ThrowIfFailed(object->SetFlagA(-1));
    ThrowIfFailed(object->SetFlagC(-1));
    ThrowIfFailed(object->SetLibraryName(LibraryName().Get()));
    ThrowIfFailed(object->SetLibraryFileName(BStr(LibraryFileName()).Get()));
    ThrowIfFailed(object->SetFlagB(-1));
    ThrowIfFailed(ComPtr<IHostDrawingObject>(object)->SetFlagF(-1));
    ThrowIfFailed(object->SetFlagE(-1));
    ThrowIfFailed(object->SetFlagD(-1));
    UpdateObject(ComPtr<IUnknown>(object));
    ThrowIfFailed(object->SetContents(contents));
}

// If this throws, the new macro object has been deleted but the objects passed in are still in the
// drawing, and the caller decides about them.
ComPtr<IHostMacroObject> CreateLibraryMacroObject(const ComPtr<IHostDrawingContainer>& container,
                                                  const std::vector<ComPtr<IHostDrawingObject>>& objects, double x,
                                                  double y, int kind) {
    return CreateAround(container, DispatchesToVariant(objects), x, y, kind);
}

ComPtr<IHostMacroObject> CreateSheetLibraryMacroObject(const ComPtr<IHostDrawingContainer>& container,
                                                       const ComPtr<IHostDrawingObject>& object, double x, double y) {
    // The single object travels as a plain interface pointer in the variant, not as an array like
    // the list in CreateLibraryMacroObject.
    return CreateAround(container, Variant(static_cast<IUnknown*>(object.Get())), x, y,
                        static_cast<int>(MacroObjectKind::Sheet));
}

// The macro object is placed at the rectangle's own x and y, so the rectangle must already be
// where the sheet belongs. On failure the guard removes the macro object alone; the rectangle
// remains the caller's.
ComPtr<IHostMacroObject> CreateLibraryMacroObjectAtRectangle(const ComPtr<IHostDrawingContainer>& container,
                                                             const std::u16string& name,
                                                             const ComPtr<IHostRectangle>& rectangle, int kind) {
    ComPtr<IHostMacroObject> object = AddMacroObject(container, kAddAsLibraryObject);
    // Guards the object before the first call that can throw, which is reading the rectangle's
    // position.
    MacroGuard made(object);
    double x = 0.0, y = 0.0;
    ThrowIfFailed(rectangle->GetX(&x));
    ThrowIfFailed(rectangle->GetY(&y));
    ThrowIfFailed(object->SetPlacement(x, y, 0.0, VARIANT_FALSE, 1.0));
    ThrowIfFailed(object->SetName(BStr(name).Get()));
    ThrowIfFailed(object->SetKind(kind));
    ThrowIfFailed(object->SetFlagA(0));
    ThrowIfFailed(object->SetFlagC(1));
    ThrowIfFailed(object->SetLibraryName(LibraryName().Get()));
    ThrowIfFailed(object->SetLibraryFileName(BStr(LibraryFileName()).Get()));
    ThrowIfFailed(ComPtr<IHostDrawingObject>(object)->SetFlagF(-1));
    UpdateObject(ComPtr<IUnknown>(object));
    ThrowIfFailed(object->SetContents(Variant(static_cast<IUnknown*>(rectangle.Get()))));
    // Released only after SetContents has succeeded, the last step that can fail.
    made.Keep();
    return object;
}

// Draws the outline at the origin of the active view, then makes the sheet around it. Without an
// active view or a rectangle the result is the empty wrapper.
NestingMacroObjectPtr CreateSheetMacroObject(const std::u16string& name, double length, double width, int kind) {
    ComPtr<IHostDrawingContainer> container = GetActiveViewContainer();
    if (!container) return Empty();
    ComPtr<IHostRectangle> rectangle = CreateRectangle(container, 0.0, 0.0, length, width, kSheetLineStyle);
    if (!rectangle) return Empty();
    // Taken before the try block, so that the handler has the interface it needs for deleting the
    // rectangle.
    ComPtr<IHostDrawingObject> rectangleObject(rectangle);
    try {
        ComPtr<IHostMacroObject> sheet = CreateLibraryMacroObjectAtRectangle(container, name, rectangle, kind);
        return MakeMacroObject(sheet);
    } catch (...) {
        // The callee's guard has already removed its macro object when control arrives here; the
        // rectangle was drawn in this function and is deleted in it.
        rectangleObject->Delete();
        throw;
    }
}

// The host finds the closed boundary around the point and returns it as a group, whose members
// become the remnant's contents. When no group comes of it, or the group has no members, the
// result is the empty wrapper.
NestingMacroObjectPtr CreateRemnantMacroObjectAtPoint(double x, double y, int kind) {
    const std::uint32_t groupRef = Host2D::BuildBoundaryAtPoint(0, x, y, 0);
    ComPtr<IHostGroup> group{Host2D::GetObjectInterface(groupRef, 0)};
    if (!group) return Empty();
    // From here on each early return also deletes the boundary lines the host has just drawn.
    GroupGuard boundary(group);
    Variant objects;
    ThrowIfFailed(group->GetObjects(0, objects.Put()));
    DrawingObjectList list;
    if (VariantToInterfaceList(objects, list) == 0) return Empty();
    ComPtr<IHostMacroObject> remnant = AddMacroObject(GetActiveViewContainer(), kAddToContainer);
    if (!remnant) return Empty();
    MacroGuard made(remnant);
    ConfigureLibraryMacroObject(remnant, LoadResString(kRemnantNameString), kind, Variant(objects));
    // The object and its lines are released together, once the configuration has succeeded;
    // letting go of one alone would leave either lines without a remnant or a remnant whose lines
    // are deleted.
    made.Keep();
    boundary.Keep();
    return MakeMacroObject(remnant);
}

// A null polygon may be passed on: the check on the first element turns it into the empty wrapper.
NestingMacroObjectPtr CreateRemnantMacroObject(const NPolygonPtr& polygon, const std::u16string& name, int kind) {
    return CreateRemnantMacroObject(std::vector<NPolygonPtr>{polygon}, name, kind);
}

NestingMacroObjectPtr CreateRemnantMacroObject(const std::vector<NPolygonPtr>& polygons, const std::u16string& name,
                                               int kind) {
    // Only the first polygon has to exist and have points. Later ones that are null or empty are
    // skipped while drawing, so {outline, null, hole} gives a remnant of the outline and the hole.
    if (polygons.empty() || !polygons.front() || polygons.front()->points.empty()) return Empty();
    ComPtr<IHostGroup> group = CreateDrawingGroup(kDrawingGroupKind);
    if (!group) return Empty();
    GroupGuard lines(group);
    // Draw is told of no group or container; the lines get into this group because they are drawn
    // while it is open. Drawing after Close would leave them out of the contents read below.
    ThrowIfFailed(group->Open());
    try {
        for (const NPolygonPtr& polygon : polygons)
            if (polygon && !polygon->points.empty()) polygon->Draw(kRemnantLineStyle);
    } catch (...) {
        // The group is closed before its guard deletes it. The result is not checked, because
        // throwing here would replace the error that is being passed on.
        group->Close();
        throw;
    }
    ThrowIfFailed(group->Close());
    ComPtr<IHostMacroObject> remnant = AddMacroObject(GetActiveViewContainer(), kAddToContainer);
    if (!remnant) return Empty();
    MacroGuard made(remnant);
    ConfigureLibraryMacroObject(remnant, name, kind, DispatchesToVariant(GroupObjects(group)));
    made.Keep();
    lines.Keep();
    return MakeMacroObject(remnant);
}

// The file's objects go through the host's buffer into a group, are centred on the origin and
// become the contents of a new macro object. Each step needs the one before it: the group must be
// filled before it is measured, and moved before its members are handed over.
NestingMacroObjectPtr CreatePartMacroObject(const std::u16string& path, int kind) {
    LayerMap layers;
    if (!CopyFileObjectsToBuffer(path, layers)) return Empty();
    ComPtr<IHostGroup> group = CreateDrawingGroup(kDrawingGroupKind);
    if (!group) return Empty();
    // Until the part holds them, the inserted objects go again on every way out.
    GroupGuard inserted(group);
    ThrowIfFailed(group->InsertFromBuffer(0.0, 0.0));
    const std::uint32_t groupRef = ReferenceOfGroup(group);
    double box[4] = {0.0, 0.0, 0.0, 0.0};
    Host2D::GetBoundingRect(groupRef, box);
    // Shifts the middle of the bounding box to the origin, where the part is placed. A box of 10,
    // 20, 110, 70 has its middle at 60, 45, so the move is by -60, -45 and the box becomes -50,
    // -25, 50, 25.
    Host2D::MoveObject(groupRef, -(box[0] + box[2]) / 2.0, -(box[1] + box[3]) / 2.0);
    const DrawingObjectList objects = GroupObjects(group);
    // A file that brought no objects ends here, before any layer or macro object is made for it.
    if (objects.empty()) return Empty();
    CreateLayersFromMap(GetActiveViewNumber(), layers);
    ComPtr<IHostMacroObject> part = AddMacroObject(GetActiveViewContainer(), kAddToContainer);
    if (!part) return Empty();
    MacroGuard made(part);
    ThrowIfFailed(part->SetPlacement(0.0, 0.0, 0.0, VARIANT_FALSE, 1.0));
    // The part holds this circle while it is configured, so it is not empty when Update runs ahead
    // of SetContents. It must be deleted after the configuration, or it would stay in the part as
    // geometry.
    ComPtr<IHostCircle> circle =
        CreateCircle(ComPtr<IHostDrawingContainer>(part), 0.0, 0.0, kTemporaryCircleRadius, kTemporaryCircleStyle);
    ConfigureLibraryMacroObject(part, std::u16string(FileStem(path)), kind, DispatchesToVariant(objects));
    if (circle) ThrowIfFailed(ComPtr<IHostDrawingObject>(circle)->Delete());
    // Looked up after CreateLayersFromMap has run, so that a label layer coming from the file can
    // be found too.
    const int labelLayer = GetLayerNumber(LoadResString(kLabelLayerString));
    std::vector<ComPtr<IHostDrawingText>> texts;
    CollectDrawingTexts(ComPtr<IHostDrawingContainer>(part), texts);
    // Without a label layer the texts stay on the layers they came with.
    if (labelLayer != kNoLayer)
        for (const ComPtr<IHostDrawingText>& text : texts)
            ThrowIfFailed(ComPtr<IHostDrawingObject>(text)->SetLayerNumber(labelLayer));
    // Moving the texts can still throw, so both guards hold until it is done. On failure the part
    // is deleted first and the inserted objects after it.
    made.Keep();
    inserted.Keep();
    return MakeMacroObject(part);
}

// The host objects of both parts become the contents of one new object of kind Part. Nothing is
// moved: the compound is placed at the origin without rotation, so the parts should already lie as
// they are to be joined.
NestingMacroObjectPtr CreateCompoundMacroObject(const NestingMacroObjectPtr& first, const NestingMacroObjectPtr& second,
                                                const std::u16string& name) {
    auto* a = dynamic_cast<NMacroObject*>(first.get());
    auto* b = dynamic_cast<NMacroObject*>(second.get());
    // The casts give null for a null pointer and for another implementation of the wrapper, and
    // the HostObject checks catch the results of Empty(), so a part that failed to be made does
    // not get into a compound.
    if (!a || !b || !a->HostObject() || !b->HostObject()) return Empty();
    ComPtr<IHostMacroObject> compound = AddMacroObject(GetActiveViewContainer(), kAddToContainer);
    if (!compound) return Empty();
    MacroGuard made(compound);
    ThrowIfFailed(compound->SetPlacement(0.0, 0.0, 0.0, VARIANT_FALSE, 1.0));
    ConfigureLibraryMacroObject(compound, name, static_cast<int>(MacroObjectKind::Part),
                                DispatchesToVariant(std::vector<IUnknown*>{a->HostObject().Get(), b->HostObject().Get()}));
    made.Keep();
    return MakeMacroObject(compound);
}

}  // namespace nesting
