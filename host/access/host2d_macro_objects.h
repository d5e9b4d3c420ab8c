#pragma once
// Host2D: copying, grouping, transforming and styling objects by reference, as the library's macro
// objects need it.
#include "host/access/host_api.h"

#include <cstddef>
#include <cstdint>

namespace Host2D {

#pragma pack(push, 1)
// Request for a transformed copy of one object.
struct CopyObjectRecord {
    std::uint32_t ref;
    double baseX;
    double baseY;
    double targetX;
    double targetY;
    double scale;
    double angle;
    std::uint16_t flags;
    std::uint8_t flag1;
    std::uint8_t flag2;
    std::uint8_t reserved[8];
};
#pragma pack(pop)
static_assert(sizeof(CopyObjectRecord) == 64);
static_assert(offsetof(CopyObjectRecord, baseX) == 4);
static_assert(offsetof(CopyObjectRecord, baseY) == 12);
static_assert(offsetof(CopyObjectRecord, targetX) == 20);
static_assert(offsetof(CopyObjectRecord, targetY) == 28);
static_assert(offsetof(CopyObjectRecord, scale) == 36);
static_assert(offsetof(CopyObjectRecord, angle) == 44);
static_assert(offsetof(CopyObjectRecord, flags) == 52);
static_assert(offsetof(CopyObjectRecord, flag1) == 54);
static_assert(offsetof(CopyObjectRecord, flag2) == 55);
static_assert(offsetof(CopyObjectRecord, reserved) == 56);

// Opens a new group of the current drawing that collects the objects made until EndGroup.
HOST_API int BeginGroup(int kind);
// Closes the open group and returns its reference (0 when none was open).
HOST_API std::uint32_t EndGroup();
// A copy of the record's object moved from the base to the target point, scaled and turned about
// the target point; it stays in the object's container. Returns the copy's reference.
HOST_API std::uint32_t CopyObjectEx(const CopyObjectRecord& record, int flags);
// A copy of the object into the current view: its own point p lands at
// target + R(angle) * scale * (p - base). Returns the copy's reference.
HOST_API std::uint32_t CopyObjectTransformed(std::uint32_t ref, double baseX, double baseY, double targetX,
                                             double targetY, double scale, double angle);
// A copy of the group with copies of its members, shifted by (dx, dy), into the current view; the
// members keep their own coordinates. Returns the copy group's reference.
HOST_API std::uint32_t CopyGroup(std::uint32_t group, double dx, double dy);
// Makes a copied group's members ordinary objects of their view. Non-zero on success.
HOST_API int PrepareGroup(std::uint32_t group);
// Empties the group; its members stay in the drawing. Non-zero on success.
HOST_API int ClearGroup(std::uint32_t group);
// Mirrors about the axis through the two points, in the coordinates of the object's container;
// keepOriginal non-zero mirrors a copy instead.
HOST_API int MirrorObject(std::uint32_t ref, double x1, double y1, double x2, double y2, int keepOriginal);
// A transformation about (cx, cy) by degrees and factor for the objects named until EndTransform.
HOST_API int BeginTransform(double cx, double cy, double degrees, double factor);
HOST_API int TransformObject(std::uint32_t ref);
// Applies and ends the open transformation; non-zero on success.
HOST_API int EndTransform();
HOST_API int SetObjectStyle(std::uint32_t ref, int style);
// The line style of an object; 0 for a reference that names nothing.
HOST_API int GetObjectStyle(std::uint32_t ref);
// The text's characters as curves in a new group; the text stays. Returns the group's reference.
HOST_API std::uint32_t TextToCurves(std::uint32_t ref);
// Opens a macro object for editing, as if just created; EndObject closes it.
HOST_API int ReopenMacroObject(std::uint32_t ref);
// The number of the view the object stands in; -1 for a reference that names nothing.
HOST_API int GetObjectViewNumber(std::uint32_t ref);

}  // namespace Host2D
