/*
 * Flattens a drawing object into straight segments by asking the host to approximate it by chords
 * and walking the resulting group recursively. Lines end the recursion and are appended to the
 * caller's list, while other pieces are approximated again with the same tolerance. Each temporary
 * group is owned by a scope guard, so it outlives the reading of its members.
 */
#include "host/access/host_object_segments.h"

#include "host/access/curve_read_tolerance.h"
#include "host/access/host2d_geometry.h"
#include "host/access/host2d_objects.h"
#include "host/access/host_groups.h"
#include "host/access/host_primitives.h"
#include "host/access/variant_to_interface_list.h"
#include "platform/com_error.h"
#include "platform/variant.h"

namespace nesting {
namespace {

void ReadSegments(const ComPtr<IHostDrawingObject>& object, double tolerance, std::vector<NSegmentPtr>& segments,
                  int depth) {
    if (!object) ThrowIfFailed(E_POINTER);
    if (TypeOf(object) == kObjectTypeLine) return ReadLineSegment(segments, object);
    // Lines are handled above, so at depth 16 only a piece that is still not a line is dropped,
    // without an error.
    if (depth >= kMaxApproximationDepth) return;
    const ScopedHostObject group(Host2D::ApproximateObject(ReferenceOf(object), kApproximateByChords, tolerance, 1));
    if (!group.Get()) return;
    ComPtr<IHostGroup> pieces(Host2D::GetObjectInterface(group.Get(), 0));
    Variant list;
    ThrowIfFailed(pieces->GetObjects(0, list.Put()));
    std::vector<ComPtr<IHostDrawingObject>> members;
    VariantToInterfaceList(list, members);
    // A sole piece that is not a line is skipped, so recursion continues only from groups of two
    // or more.
    if (members.size() == 1) {
        if (TypeOf(members[0]) == kObjectTypeLine) ReadLineSegment(segments, members[0]);
        return;
    }
    for (const ComPtr<IHostDrawingObject>& member : members) {
        if (TypeOf(member) == kObjectTypeLine)
            ReadLineSegment(segments, member);
        else
            ReadSegments(member, tolerance, segments, depth + 1);
    }
}

}  // namespace

std::uint32_t ReferenceOf(const ComPtr<IHostDrawingObject>& object) {
    ComPtr<IHostObjectReference> reference(object);
    ULONG ref = 0;
    ThrowIfFailed(reference->GetReference(&ref));
    return ref;
}

LONG TypeOf(const ComPtr<IHostDrawingObject>& object) {
    LONG type = 0;
    ThrowIfFailed(object->GetType(&type));
    return type;
}

ScopedHostObject::~ScopedHostObject() { Reset(); }

// The held object is deleted before ref is stored, so ref must name a different object.
void ScopedHostObject::Reset(std::uint32_t ref) {
    if (ref_) Host2D::DeleteObject(ref_);
    ref_ = ref;
}

void ReadHostObjectSegments(const ComPtr<IHostDrawingObject>& object, std::vector<NSegmentPtr>& segments) {
    ReadSegments(object, CurveReadTolerance, segments, 0);
}

void ReadLineSegment(std::vector<NSegmentPtr>& segments, const ComPtr<IHostDrawingObject>& line) {
    ComPtr<IHostLineSegment> segment(line);
    if (!segment) return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ThrowIfFailed(segment->GetX1(&x1));
    ThrowIfFailed(segment->GetY1(&y1));
    ThrowIfFailed(segment->GetX2(&x2));
    ThrowIfFailed(segment->GetY2(&y2));
    auto read = std::make_shared<NSegment>(NPoint{x1, y1}, NPoint{x2, y2});
    // The scan covers the whole list, including segments from objects read earlier: after
    // (0,0)-(10,0), a line (10,0)-(0,0) adds nothing.
    for (const NSegmentPtr& listed : segments)
        if (listed->IsEqual(*read)) return;
    segments.push_back(std::move(read));
}

}  // namespace nesting
