// Host2D calls for copying, grouping, transforming and styling objects by reference.
#include "host/access/host2d_drawing.h"
#include "host/access/host2d_macro_objects.h"

#include "standin/curve_pieces.h"
#include "standin/host_state.h"
#include "standin/macro_frames.h"

#include <cmath>
#include <vector>

using namespace standin;

namespace {

// The groups opened by BeginGroup, innermost last.
std::vector<std::uint32_t>& OpenGroups() {
    // One stack for the whole process, not one per document: EndGroup takes the reference pushed
    // last, whichever document is active by then.
    static std::vector<std::uint32_t> groups;
    return groups;
}

// State carried from BeginTransform to EndTransform. TransformObject only notes references here;
// no object moves before EndTransform.
struct PendingTransform {
    bool open = false;
    Affine map;
    std::vector<std::uint32_t> refs;
};

PendingTransform& Pending() {
    static PendingTransform pending;
    return pending;
}

bool Failed(const char* call) { return FAILED(Host().faults().Check(call)); }

GroupObject* FindGroup(std::uint32_t ref, Document** document = nullptr) {
    // Null both for an unknown reference and for an object that is not a group, so callers need a
    // single test.
    return dynamic_cast<GroupObject*>(Host().FindObject(ref, document));
}

// A new closed group of the document holding the members.
std::uint32_t NewGroup(Document& document, std::vector<std::uint32_t> members) {
    auto group = std::make_unique<GroupObject>();
    group->members = std::move(members);
    const std::uint32_t ref = Host().NewReference();
    // Must be written before the move into the document, which leaves group null.
    group->ref = ref;
    group->view = document.CurrentView().number;
    document.objects[ref] = std::move(group);
    return ref;
}

}  // namespace

namespace Host2D {

int BeginGroup(int kind) {
    if (Failed("BeginGroup")) return 0;
    Document* document = Host().ActiveDocument();
    if (!document) return 0;
    const std::uint32_t ref = NewGroup(*document, {});
    auto* group = FindGroup(ref);
    group->kind = kind;
    group->open = true;
    OpenGroups().push_back(ref);
    return 1;
}

std::uint32_t EndGroup() {
    if (OpenGroups().empty()) return 0;
    const std::uint32_t ref = OpenGroups().back();
    // Popped before the lookup, so a group deleted in the meantime does not block the groups that
    // enclose it.
    OpenGroups().pop_back();
    GroupObject* group = FindGroup(ref);
    if (!group) return 0;
    // A failing call still closes the group, but gives no reference for it.
    group->open = false;
    return Failed("EndGroup") ? 0 : ref;
}

std::uint32_t CopyObjectEx(const CopyObjectRecord& record, int) {
    if (Failed("CopyObjectEx")) return 0;
    Document* document = nullptr;
    Object* source = Host().FindObject(record.ref, &document);
    if (!source) return 0;
    // The copy stays in the source's own view and under its parent, unlike CopyObjectTransformed,
    // which places it in the current view with parent 0.
    const std::uint32_t copy = CloneTree(*document, *source, source->view, source->parent);
    // Applied from the innermost map outwards: base to origin, scale, rotate, origin to target.
    // With base (10, 0), scale 2, angle 0 and target (100, 50), the point (11, 0) becomes (1, 0),
    // then (2, 0), then (102, 50).
    const Affine map = Compose(Affine::Translation(record.targetX, record.targetY),
                               Compose(Affine::Rotation(0, 0, record.angle),
                                       Compose(Affine{record.scale, 0, 0, record.scale, 0, 0},
                                               Affine::Translation(-record.baseX, -record.baseY))));
    MapTree(*document, *document->Find(copy), map);
    return copy;
}

std::uint32_t CopyObjectTransformed(std::uint32_t ref, double baseX, double baseY, double targetX, double targetY,
                                    double scale, double angle) {
    if (Failed("CopyObjectTransformed")) return 0;
    Document* document = Host().ActiveDocument();
    Document* owner = nullptr;
    Object* source = Host().FindObject(ref, &owner);
    // The source has to belong to the active document, since the clone is made there and takes its
    // view number from there.
    if (!source || owner != document) return 0;
    const std::uint32_t copy = CloneTree(*document, *source, document->CurrentView().number, 0);
    Object* made = document->Find(copy);
    // Cleared explicitly, so the copy does not count as a sheetFrame object whatever the source
    // was.
    made->sheetFrame = false;
    const Affine map = Compose(Affine::Translation(targetX, targetY),
                               Compose(Affine::Rotation(0, 0, angle),
                                       Compose(Affine{scale, 0, 0, scale, 0, 0}, Affine::Translation(-baseX, -baseY))));
    MapTree(*document, *made, map);
    return copy;
}

std::uint32_t CopyGroup(std::uint32_t groupRef, double dx, double dy) {
    if (Failed("CopyGroup")) return 0;
    Document* document = nullptr;
    GroupObject* group = FindGroup(groupRef, &document);
    if (!group || document != Host().ActiveDocument()) return 0;
    const int view = document->CurrentView().number;
    // Iterates over a copy of the list, so the loop does not depend on the group staying unchanged
    // while clones are added.
    const std::vector<std::uint32_t> members = group->members;
    std::vector<std::uint32_t> copies;
    // Members that no longer exist are skipped, so the new group can be smaller than the old one,
    // or even empty.
    for (std::uint32_t member : members)
        if (Object* source = document->Find(member)) {
            const std::uint32_t copy = CloneTree(*document, *source, view, 0);
            MapTree(*document, *document->Find(copy), Affine::Translation(dx, dy));
            copies.push_back(copy);
        }
    return NewGroup(*document, copies);
}

int PrepareGroup(std::uint32_t group) {
    if (Failed("PrepareGroup")) return 0;
    // Changes nothing; the result only tells whether the reference names a group.
    return FindGroup(group) ? 1 : 0;
}

int ClearGroup(std::uint32_t ref) {
    if (Failed("ClearGroup")) return 0;
    GroupObject* group = FindGroup(ref);
    if (!group) return 0;
    // Only the membership is dropped; the objects themselves stay in the document.
    group->members.clear();
    return 1;
}

int MirrorObject(std::uint32_t ref, double x1, double y1, double x2, double y2, int keepOriginal) {
    if (Failed("MirrorObject")) return 0;
    Document* document = nullptr;
    Object* object = Host().FindObject(ref, &document);
    // Two equal points define no mirror axis. Tested before cloning, so a refused call leaves no
    // stray copy.
    if (!object || (x1 == x2 && y1 == y2)) return 0;
    // From here on object is the clone, so the original keeps its place. The function still
    // returns 1, not the clone's reference.
    if (keepOriginal) object = document->Find(CloneTree(*document, *object, object->view, object->parent));
    const Affine reflection = Reflection(x1, y1, x2, y2);
    // A macro object is mirrored in its own frame: its placement stays, its contents turn over.
    if (auto* macro = dynamic_cast<MacroObject*>(object))
        MirrorContents(*document, *macro, reflection);
    else
        MapTree(*document, *object, reflection);
    return 1;
}

int BeginTransform(double cx, double cy, double degrees, double factor) {
    if (Failed("BeginTransform")) return 0;
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(factor > 0)) return 0;
    PendingTransform& pending = Pending();
    pending.open = true;
    // Drops references left by an earlier transform that was never ended or whose EndTransform
    // failed.
    pending.refs.clear();
    // Scales and turns about (cx, cy), which stays fixed. With centre (10, 10), factor 2 and 0
    // degrees, (12, 10) becomes (2, 0), then (4, 0), then (14, 10).
    pending.map = Compose(Affine::Translation(cx, cy),
                          Compose(Affine::Rotation(0, 0, degrees),
                                  Compose(Affine{factor, 0, 0, factor, 0, 0}, Affine::Translation(-cx, -cy))));
    return 1;
}

int TransformObject(std::uint32_t ref) {
    if (Failed("TransformObject")) return 0;
    PendingTransform& pending = Pending();
    if (!pending.open || !Host().FindObject(ref)) return 0;
    // Duplicates are kept: a reference passed twice has the map applied twice, so factor 2 scales
    // it by 4.
    pending.refs.push_back(ref);
    return 1;
}

int EndTransform() {
    PendingTransform& pending = Pending();
    if (!pending.open) return 0;
    // Closed before the failure test: a failing EndTransform moves nothing and cannot be retried
    // without a new BeginTransform.
    pending.open = false;
    if (Failed("EndTransform")) return 0;
    for (std::uint32_t ref : pending.refs) {
        Document* document = nullptr;
        // Looked up again because an object may have been deleted since TransformObject; a missing
        // one is skipped and the call still succeeds.
        if (Object* object = Host().FindObject(ref, &document)) MapTree(*document, *object, pending.map);
    }
    pending.refs.clear();
    return 1;
}

int SetObjectStyle(std::uint32_t ref, int style) {
    if (Failed("SetObjectStyle")) return 0;
    Object* object = Host().FindObject(ref);
    if (!object) return 0;
    object->style = style;
    return 1;
}

int GetObjectStyle(std::uint32_t ref) {
    if (Failed("GetObjectStyle")) return 0;
    const Object* object = Host().FindObject(ref);
    // 0 is ambiguous: it stands for an injected failure, an unknown reference or a style that
    // really is 0.
    return object ? object->style : 0;
}

// Each line of the text becomes the outline of its box (0.7 x height per character), in the text's
// container; the curves are gathered in a new group.
std::uint32_t TextToCurves(std::uint32_t ref) {
    if (Failed("TextToCurves")) return 0;
    Document* document = nullptr;
    auto* text = dynamic_cast<TextObject*>(Host().FindObject(ref, &document));
    if (!text) return 0;
    // Works on a copy, so nothing below depends on the text object while edges are added to the
    // document. The text itself is not removed.
    const TextObject source = *text;
    std::vector<std::uint32_t> curves;
    double top = source.anchor.y;
    for (const auto& line : source.lines) {
        double width = 0.0, height = 0.0;
        for (const TextItem& item : line) {
            // Items of a line sit side by side: 4 characters of height 10 and 2 of height 5 give
            // 28 + 7 = 35 wide, and the line is 10 high.
            width += 0.7 * item.height * static_cast<double>(item.text.size());
            height = std::max(height, item.height);
        }
        // A line without extent gets no box and also leaves top where it is, so it takes up no
        // vertical space.
        if (width <= 0.0 || height <= 0.0) continue;
        const Point corners[] = {{source.anchor.x, top},
                                 {source.anchor.x + width, top},
                                 {source.anchor.x + width, top + height},
                                 {source.anchor.x, top + height}};
        for (int i = 0; i < 4; ++i) {
            auto edge = std::make_unique<LineObject>();
            edge->p1 = corners[i];
            // The modulo closes the box: the fourth edge runs from corner 3 back to corner 0.
            edge->p2 = corners[(i + 1) % 4];
            edge->layer = source.layer;
            const std::uint32_t made = Host().AddObjectTo(*document, source.view, source.parent, std::move(edge));
            // Set again on the stored object, so the text's layer stands whatever AddObjectTo
            // assigns.
            document->Find(made)->layer = source.layer;
            curves.push_back(made);
        }
        // Each box rises from top, so with the anchor at y 100 and a height of 10 the first spans
        // 100 to 110 and the next starts at 90.
        top -= height;
    }
    return NewGroup(*document, curves);
}

int ReopenMacroObject(std::uint32_t ref) {
    if (Failed("ReopenMacroObject")) return 0;
    // Tests only that the reference names a macro object; no state is changed.
    return dynamic_cast<MacroObject*>(Host().FindObject(ref)) ? 1 : 0;
}

int GetObjectViewNumber(std::uint32_t ref) {
    if (Failed("GetObjectViewNumber")) return -1;
    Object* object = Host().FindObject(ref);
    // An unknown reference gives -1, the same as an injected failure, where the other calls here
    // answer 0.
    return object ? object->view : -1;
}

}  // namespace Host2D
