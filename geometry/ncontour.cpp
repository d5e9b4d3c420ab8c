/*
 * Holds a chain of segments through shared pointers, so Reverse, Translate, Scale and Draw change
 * the segment objects themselves and show in other contours that got them through Assign.
 * StartPoints supplies the vertices from which ToPolygon builds an outline. Draw overwrites the
 * host reference in a segment, so Erase has to run before the next Draw or the earlier lines can
 * no longer be deleted.
 */
#include "geometry/ncontour.h"

#include "host/access/host2d.h"

#include <algorithm>

namespace nesting {

void NContour::Assign(const NContour& other) {
    if (&other != this) segments = other.segments;
}

// Both steps are needed: a-b, b-c first becomes b-a, c-b, and swapping the order gives c-b, b-a,
// connected again.
void NContour::Reverse() {
    for (const NSegmentPtr& s : segments) s->Reverse();
    std::reverse(segments.begin(), segments.end());
}

NPolygonPtr NContour::ToPolygon() const {
    const std::vector<NPoint> points = StartPoints();
    if (points.empty()) return nullptr;
    auto polygon = std::make_shared<NPolygon>();
    polygon->points = points;
    polygon->UpdateBoundingBox();
    return polygon;
}

void NContour::Append(const NSegmentPtr& segment) { segments.push_back(segment); }

void NContour::Insert(std::size_t index, const NSegmentPtr& segment) {
    if (index >= segments.size()) segments.push_back(segment);
    else segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(index), segment);
}

void NContour::Translate(const NPoint& v) {
    for (const NSegmentPtr& s : segments) s->Translate(v);
}

void NContour::Scale(double factor) {
    for (const NSegmentPtr& s : segments) s->Scale(factor);
}

std::vector<NPoint> NContour::StartPoints() const {
    std::vector<NPoint> points;
    points.reserve(segments.size());
    for (const NSegmentPtr& s : segments) points.push_back(s->start);
    return points;
}

void NContour::Draw() {
    for (const NSegmentPtr& s : segments)
        s->curveRef = Host2D::DrawLineSegment(s->start.x, s->start.y, s->end.x, s->end.y, 1);
}

void NContour::Erase() {
    for (const NSegmentPtr& s : segments) {
        if (s->curveRef) Host2D::DeleteObject(s->curveRef);
        s->curveRef = 0;
    }
}

}  // namespace nesting
