#pragma once
// Host2D: curve geometry computed by the host, and point geometry.
#include "host/access/host_api.h"

#include <cstddef>
#include <cstdint>

namespace Host2D {

#pragma pack(push, 1)
// Request for an offset contour (equidistant) of a closed contour.
struct EquidistantRecord {
    std::int32_t contour;    // reference of the contour to offset
    std::uint8_t side;       // which side of the contour's direction the offset lies on
    std::uint8_t flag;
    std::uint8_t reserved;   // always 0
    double distance;
    double distance2;        // the same distance again
    std::int16_t style;      // line style of the result
};
#pragma pack(pop)
static_assert(sizeof(EquidistantRecord) == 25);
static_assert(offsetof(EquidistantRecord, contour) == 0);
static_assert(offsetof(EquidistantRecord, side) == 4);
static_assert(offsetof(EquidistantRecord, flag) == 5);
static_assert(offsetof(EquidistantRecord, reserved) == 6);
static_assert(offsetof(EquidistantRecord, distance) == 7);
static_assert(offsetof(EquidistantRecord, distance2) == 15);
static_assert(offsetof(EquidistantRecord, style) == 23);

#pragma pack(push, 1)
// Mass properties of a closed object; the library reads the area.
struct AreaProperties {
    double centreX;
    double centreY;
    double area;
    double perimeter;
};
#pragma pack(pop)
static_assert(offsetof(AreaProperties, area) == 16);

// The offset contour, or 0 when the offset vanishes or fails.
HOST_API std::uint32_t BuildEquidistant(const EquidistantRecord& record);
// min x, min y, max x, max y.
HOST_API int GetBoundingRect(std::uint32_t ref, double rect[4]);
HOST_API int GetAreaProperties(std::uint32_t ref, AreaProperties* properties, int flags);
// Pieces standing for a curve: mode 1 line segments within the tolerance, mode 4 elementary curves.
// Returns a group of them.
HOST_API std::uint32_t ApproximateObject(std::uint32_t ref, int mode, double tolerance, int flags);
HOST_API int NearestPointOnCurve(std::uint32_t ref, double x, double y, double* outX, double* outY);
// Group of the closed boundary around a point among the current view's curves.
HOST_API std::uint32_t BuildBoundaryAtPoint(int flags, double x, double y, int options);

// Rotates (x, y) about (cx, cy) by degrees, counter-clockwise: the sense in which parts turn in the drawing.
HOST_API int RotatePoint(double x, double y, double cx, double cy, double degrees, double* outX, double* outY);

}  // namespace Host2D
