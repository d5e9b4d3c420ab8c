#pragma once
// The primitives the library draws, each in a container in the container's own coordinates.
#include "geometry/npoint.h"
#include "geometry/npolygon.h"
#include "host/access/host_drawing_objects.h"
#include "host/access/host_primitives.h"
#include "platform/com_ptr.h"

namespace nesting {

ComPtr<IHostLineSegment> CreateLineSegment(const ComPtr<IHostDrawingContainer>& container, double x1, double y1,
                                           double x2, double y2, LONG style);
ComPtr<IHostCircle> CreateCircle(const ComPtr<IHostDrawingContainer>& container, double xc, double yc, double radius,
                                 LONG style);
// From the first to the second point about the centre; counterClockwise gives the direction.
ComPtr<IHostArc> CreateArc(const ComPtr<IHostDrawingContainer>& container, NPoint centre, NPoint first,
                           NPoint second, double radius, bool counterClockwise, LONG style);
// Corner (x, y), length along x, width along y.
ComPtr<IHostRectangle> CreateRectangle(const ComPtr<IHostDrawingContainer>& container, double x, double y,
                                       double length, double width, LONG style);
// The polygon's points in order as a closed polyline; null and nothing drawn for an empty pointer.
ComPtr<IHostPolyline> CreateClosedPolyline(const ComPtr<IHostDrawingContainer>& container,
                                           const NPolygonPtr& polygon, LONG style);

}  // namespace nesting
