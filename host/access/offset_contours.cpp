#include "host/access/offset_contours.h"

#include "geometry/chaining.h"
#include "host/access/curve_read_tolerance.h"
#include "host/access/host2d_drawing.h"
#include "host/access/host2d_geometry.h"
#include "host/access/host2d_objects.h"
#include "host/access/host_object_segments.h"

#include <algorithm>
#include <cmath>

namespace nesting {
namespace {

constexpr int kContourStyle = 3;
constexpr std::int16_t kEquidistantStyle = 4;
constexpr std::uint8_t kOutlineSide = 1;
constexpr std::uint8_t kHoleSide = 0;
// The equidistant runs round the corners in arcs, read back as chords inside them. A chord as coarse
// as the curve tolerance cuts across a sharp tip and eats most of the half gap kept there; 0.05 keeps
// the loss well within the 0.1 by which the overlap tests' hulls lie inside.
constexpr double kEquidistantReadTolerance = 0.05;

std::uint32_t DrawContour(NPolygon& polygon) {
    const std::size_t drawn = polygon.drawnLines.size();
    // Without an open contour the lines would stand in the drawing, and nothing would delete them.
    if (!Host2D::BeginContour(1)) return 0;
    polygon.Draw(kContourStyle);
    // The lines belong to the contour and go with it.
    polygon.drawnLines.resize(drawn);
    return Host2D::EndObject();
}

double Top(std::uint32_t ref) {
    double rect[4] = {0, 0, 0, 0};
    Host2D::GetBoundingRect(ref, rect);
    return rect[3];
}

bool OnWrongSide(double distance, bool outline, double contourTop, double offsetTop) {
    if (distance > GeometryTolerance) return outline ? contourTop > offsetTop : offsetTop > contourTop;
    if (distance < -GeometryTolerance) return outline ? offsetTop > contourTop : contourTop > offsetTop;
    return false;
}

void OffsetOne(NPolygon& polygon, bool outline, double distance, std::uint8_t flag, std::vector<NPolygonPtr>& out) {
    const ScopedHostObject contour(DrawContour(polygon));
    if (!contour.Get()) return;
    Host2D::EquidistantRecord record{};
    record.contour = static_cast<std::int32_t>(contour.Get());
    record.side = outline ? kOutlineSide : kHoleSide;
    record.flag = flag;
    record.distance = distance;
    record.distance2 = distance;
    record.style = kEquidistantStyle;
    ScopedHostObject equidistant(Host2D::BuildEquidistant(record));
    if (!equidistant.Get()) return;
    if (OnWrongSide(distance, outline, Top(contour.Get()), Top(equidistant.Get()))) {
        record.side = record.side == kOutlineSide ? kHoleSide : kOutlineSide;
        equidistant.Reset(Host2D::BuildEquidistant(record));
    }
    std::vector<NSegmentPtr> segments;
    const ScopedCurveReadTolerance fine(std::min(CurveReadTolerance, kEquidistantReadTolerance));
    if (equidistant.Get())
        ReadHostObjectSegments(ComPtr<IHostDrawingObject>(Host2D::GetObjectInterface(equidistant.Get(), 0)), segments);
    equidistant.Reset();
    if (segments.size() < 3) return;
    std::vector<NContourPtr> chains;
    BuildContours(segments, chains);
    std::vector<NPolygonPtr> pieces;
    for (const NContourPtr& chain : chains)
        if (NPolygonPtr piece = chain->ToPolygon()) pieces.push_back(piece);
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const NPolygonPtr& a, const NPolygonPtr& b) { return a->BoxArea() > b->BoxArea(); });
    for (const NPolygonPtr& piece : pieces) {
        piece->RemoveRepeatedPoints();
        if (!piece->points.empty()) out.push_back(piece);
    }
}

}  // namespace

void OffsetContours(const std::vector<NPolygonPtr>& polygons, double distance, std::uint8_t flag,
                    std::vector<NPolygonPtr>& out) {
    if (std::fabs(distance) < GeometryTolerance) {
        if (&polygons != &out) out.insert(out.end(), polygons.begin(), polygons.end());
        return;
    }
    std::vector<NPolygonPtr> offset;
    for (std::size_t i = 0; i < polygons.size(); ++i)
        if (polygons[i]) OffsetOne(*polygons[i], i == 0, distance, flag, offset);
    out.insert(out.end(), offset.begin(), offset.end());
}

}  // namespace nesting
