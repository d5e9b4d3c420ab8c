#pragma once
#include "geometry/npolygon.h"
#include "geometry/nsegment.h"

#include <memory>
#include <vector>

namespace nesting {

using NSegmentPtr = std::shared_ptr<NSegment>;

// One chain of shared segments; contours assigned from one another share their segments.
class NContour {
public:
    std::vector<NSegmentPtr> segments;

    void Assign(const NContour& other);
    // Reverses every segment, then their order, so the chain runs the other way.
    void Reverse();
    // The start points as a polygon at origin (0, 0); null for an empty contour.
    NPolygonPtr ToPolygon() const;

    void Append(const NSegmentPtr& segment);
    // Inserts before index (appends when the list is empty or the index is past its end).
    void Insert(std::size_t index, const NSegmentPtr& segment);
    void Translate(const NPoint& v);
    void Scale(double factor);
    std::vector<NPoint> StartPoints() const;
    // Draws each segment as a temporary host line of style 1 (reference kept in curveRef).
    void Draw();
    // Deletes the lines Draw made and resets curveRef.
    void Erase();
};

using NContourPtr = std::shared_ptr<NContour>;

}  // namespace nesting
