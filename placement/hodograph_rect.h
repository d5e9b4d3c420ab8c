#pragma once
// The box form of a no-fit region: the positions of a moving part's reference point at which the
// part's box stays inside a fixed box (inner region) or comes closer to it than the gap (outer,
// forbidden region). The four sides are kept as separate pieces so that clipping by other regions
// leaves just the boundary pieces of the free area.
#include "geometry/ncontour.h"
#include "geometry/npolygon.h"
#include "geometry/nrect.h"

#include <memory>
#include <vector>

namespace nesting {

// Side codes of the pieces; every side runs counter-clockwise around the region.
enum HodographSide : int {
    kSideBottom = 1,  // p1 -> p2, towards +x
    kSideRight = 2,   // p2 -> p3, towards +y
    kSideTop = 3,     // p3 -> p4, towards -x
    kSideLeft = 4,    // p4 -> p1, towards -y
};

class HodographRect {
public:
    // fixed: the sheet or placed part; moving: the box of the part to place; reference: its reference point.
    HodographRect(const NRect& fixed, const NRect& moving, const NPoint& reference, double gap, bool inner);

    // Cuts the sides by another region: an inner one keeps what lies in its box, an outer one
    // removes what lies in its box. Clipping by itself does nothing.
    void Clip(const HodographRect& other);
    // Appends the start and end of every remaining side, skipping points equal to one already in out.
    void GetVertices(std::vector<NPoint>& out) const;
    // Appends the remaining sides, shared.
    void GetSides(std::vector<NSegmentPtr>& out) const;

    // Moves all sides of the other region to the end of this one's list.
    void TakeSides(HodographRect& other);
    void Translate(const NPoint& v);
    // Draws every remaining side as a temporary host line of style 1 (reference kept in curveRef).
    void Draw();
    // Deletes the lines Draw made and resets curveRef.
    void Erase();

    // Bottom, right, top, left after construction; a null entry is a removed side, and clipping
    // may split a side into pieces that keep its code.
    std::vector<NSegmentPtr> sides;
    NPoint p1;  // lower left
    NPoint p2;  // lower right
    NPoint p3;  // upper right
    NPoint p4;  // upper left
    bool inner = false;

private:
    NRect Box() const { return NRect{p1.x, p1.y, p3.x, p3.y}; }
    void ClipByInner(const NRect& box);
    void ClipByOuter(const NRect& box);
};

using HodographRectPtr = std::shared_ptr<HodographRect>;

// The four corners p1..p4 of the region as a polygon at origin (0, 0).
NPolygonPtr MakeRectHodograph(const NPoint& reference, const NRect& fixed, const NRect& moving, double gap,
                              bool inner);

}  // namespace nesting
