/*
 * Builds the box form of a no-fit region as four directed sides and cuts those sides by other
 * regions. The constructor derives the corners from the two boxes and the reference point; Clip
 * then shortens, splits or removes sides, and GetVertices or GetSides collects what is left. A
 * removed side stays as a null entry, so loops over the sides have to test for it. Clipping leaves
 * p1 to p4 alone, so a region already cut still cuts others with its whole box.
 */
#include "placement/hodograph_rect.h"

#include "geometry/constants.h"
#include "host/access/host2d.h"

#include <cmath>

namespace nesting {
namespace {

// How a side of a given code lies: the coordinate that runs along it, the direction it runs in,
// and the box border it runs on when it lies on the box side facing the same way.
struct SideFrame {
    bool alongX;     // codes 1 and 3 run along x, 2 and 4 along y
    double dir;      // +1 for codes 1 and 2, -1 for 3 and 4
    double entry;    // along-coordinate at which the side enters the box
    double exit;     // along-coordinate at which it leaves the box
    double fixedMin; // the box's range across the side
    double fixedMax;
    double border;   // the box border of the same orientation as the side

    double& Along(NPoint& p) const { return alongX ? p.x : p.y; }
    double Along(const NPoint& p) const { return alongX ? p.x : p.y; }
    double Fixed(const NPoint& p) const { return alongX ? p.y : p.x; }
};

bool IsBoxSide(int code) { return code >= kSideBottom && code <= kSideLeft; }

// Entry and exit follow the running direction: for a box with x from 0 to 10, the bottom side
// enters at 0 and leaves at 10, while the top side enters at 10 and leaves at 0.
SideFrame FrameOf(int code, const NRect& box) {
    switch (code) {
    case kSideBottom: return {true, 1.0, box.minX, box.maxX, box.minY, box.maxY, box.minY};
    case kSideRight: return {false, 1.0, box.minY, box.maxY, box.minX, box.maxX, box.maxX};
    case kSideTop: return {true, -1.0, box.maxX, box.minX, box.minY, box.maxY, box.maxY};
    default: return {false, -1.0, box.maxY, box.minY, box.minX, box.maxX, box.minX};
    }
}

}  // namespace

HodographRect::HodographRect(const NRect& fixed, const NRect& moving, const NPoint& reference, double gap,
                             bool innerRegion)
    : inner(innerRegion) {
    // With a 4 by 2 moving box whose reference is its lower left corner and a gap of 1, d and e
    // are 1, f is 5 and g is 3. For a fixed box of 20 by 10 at the origin the inner region runs
    // from (1, 1) to (15, 7), the outer one from (-5, -3) to (21, 11).
    const double d = reference.x - moving.minX + gap;
    const double e = reference.y - moving.minY + gap;
    const double f = moving.maxX - reference.x + gap;
    const double g = moving.maxY - reference.y + gap;
    if (inner) {
        p1 = {fixed.minX + d, fixed.minY + e};
        p2 = {fixed.maxX - f, fixed.minY + e};
        p3 = {fixed.maxX - f, fixed.maxY - g};
        p4 = {fixed.minX + d, fixed.maxY - g};
    } else {
        p1 = {fixed.minX - f, fixed.minY - g};
        p2 = {fixed.maxX + d, fixed.minY - g};
        p3 = {fixed.maxX + d, fixed.maxY + e};
        p4 = {fixed.minX - f, fixed.maxY + e};
    }
    sides = {std::make_shared<NSegment>(p1, p2, kSideBottom), std::make_shared<NSegment>(p2, p3, kSideRight),
             std::make_shared<NSegment>(p3, p4, kSideTop), std::make_shared<NSegment>(p4, p1, kSideLeft)};
}

void HodographRect::Clip(const HodographRect& other) {
    if (&other == this) return;
    if (other.inner) ClipByInner(other.Box());
    else ClipByOuter(other.Box());
}

void HodographRect::ClipByInner(const NRect& box) {
    for (NSegmentPtr& s : sides) {
        if (!s || !IsBoxSide(s->side)) continue;
        const SideFrame f = FrameOf(s->side, box);
        const bool startIn = box.ContainsPoint(s->start);
        const bool endIn = box.ContainsPoint(s->end);
        if (startIn && endIn) continue;
        if (startIn) {
            f.Along(s->end) = f.exit;
        } else if (endIn) {
            f.Along(s->start) = f.entry;
        } else {
            // Both ends outside: keep the side only where it spans the box. A side lying wholly
            // before or beyond the box has nothing inside it and is removed.
            const double fixed = f.Fixed(s->start);
            const bool acrossBox = f.fixedMin < fixed && fixed < f.fixedMax;
            // Multiplying by dir lets one test serve both directions. A top side starting at 12
            // with the entry at 10 gives -1 * 2, which is below 0, so it starts before the box.
            const bool spans = f.dir * (f.Along(s->start) - f.entry) < 0 && f.dir * (f.Along(s->end) - f.exit) > 0;
            if (acrossBox && spans) {
                f.Along(s->start) = f.entry;
                f.Along(s->end) = f.exit;
            } else {
                s.reset();
            }
        }
    }
}

void HodographRect::ClipByOuter(const NRect& box) {
    // Most boxes of a layout miss most regions: the pieces are rebuilt only when one is cut or lies
    // in the box.
    std::vector<NSegmentPtr> cutOff;
    bool anyInside = false;
    for (std::size_t k = 0; k < sides.size(); ++k) {
        const NSegmentPtr& s = sides[k];
        if (!s || !IsBoxSide(s->side)) continue;
        const SideFrame f = FrameOf(s->side, box);
        const bool startIn = box.ContainsPoint(s->start);
        const bool endIn = box.ContainsPoint(s->end);
        const bool onBorder = std::fabs(f.Fixed(s->start) - f.border) < GeometryTolerance;
        if (startIn && endIn) {
            anyInside = true;
        } else if (!startIn && endIn) {
            double& end = f.Along(s->end);
            // On a border shared with the other box the overlap is split in the middle: a side
            // from 0 to 10 against a box from 6 to 16 ends at 8, and the other region, cut by this
            // one's box, starts at 8 too. Away from that border the side ends at 6.
            end = onBorder ? (f.entry + end) * 0.5 : f.entry;
        } else if (startIn && !endIn) {
            double& start = f.Along(s->start);
            start = onBorder ? (f.exit + start) * 0.5 : f.exit;
        } else {
            const double fixed = f.Fixed(s->start);
            const bool acrossBox =
                f.fixedMin - GeometryTolerance < fixed && fixed < f.fixedMax + GeometryTolerance;
            const bool crosses = f.dir * (f.Along(s->start) - f.entry) < GeometryTolerance &&
                                 f.dir * (f.Along(s->end) - f.exit) > -GeometryTolerance;
            // The box lies within the length of the side, so the side becomes two: from 0 to 20
            // with a box from 5 to 12, cutOff takes 0 to 5 and the side keeps 12 to 20. The front
            // piece must be copied before the start moves.
            if (acrossBox && crosses) {
                NPoint entryPoint = s->start;
                f.Along(entryPoint) = f.entry;
                if (cutOff.empty()) cutOff.resize(sides.size());
                cutOff[k] = std::make_shared<NSegment>(s->start, entryPoint, s->side);
                f.Along(s->start) = f.exit;
            }
        }
    }
    if (cutOff.empty() && !anyInside) return;
    // Some side lies in the box but none was split, so the loop below needs a list of nulls to
    // index.
    if (cutOff.empty()) cutOff.resize(sides.size());

    std::vector<NSegmentPtr> result;
    result.reserve(sides.size() * 2);
    for (std::size_t k = 0; k < sides.size(); ++k) {
        if (cutOff[k]) result.push_back(cutOff[k]);
        result.push_back(sides[k]);
    }
    for (NSegmentPtr& s : result) {
        if (s && IsBoxSide(s->side) && box.ContainsPoint(s->start) && box.ContainsPoint(s->end)) s.reset();
    }
    sides = std::move(result);
}

void HodographRect::GetVertices(std::vector<NPoint>& out) const {
    const auto addUnique = [&out](const NPoint& p) {
        for (const NPoint& q : out)
            if (q == p) return;
        out.push_back(p);
    };
    for (const NSegmentPtr& s : sides) {
        if (!s) continue;
        addUnique(s->start);
        addUnique(s->end);
    }
}

// The segments are shared, so a later Clip or Translate also moves them for the caller.
void HodographRect::GetSides(std::vector<NSegmentPtr>& out) const {
    for (const NSegmentPtr& s : sides)
        if (s) out.push_back(s);
}

void HodographRect::TakeSides(HodographRect& other) {
    // Without this test the list would be appended to itself and then cleared.
    if (&other == this) return;
    sides.insert(sides.end(), other.sides.begin(), other.sides.end());
    other.sides.clear();
}

void HodographRect::Translate(const NPoint& v) {
    for (const NSegmentPtr& s : sides)
        if (s) s->Translate(v);
}

// Drawing overwrites curveRef, so lines drawn earlier have to be erased first or their references
// are lost.
void HodographRect::Draw() {
    for (const NSegmentPtr& s : sides)
        if (s) s->curveRef = Host2D::DrawLineSegment(s->start.x, s->start.y, s->end.x, s->end.y, 1);
}

void HodographRect::Erase() {
    for (const NSegmentPtr& s : sides) {
        if (!s) continue;
        if (s->curveRef) Host2D::DeleteObject(s->curveRef);
        s->curveRef = 0;
    }
}

NPolygonPtr MakeRectHodograph(const NPoint& reference, const NRect& fixed, const NRect& moving, double gap,
                              bool inner) {
    const HodographRect region(fixed, moving, reference, gap, inner);
    auto polygon = std::make_shared<NPolygon>();
    polygon->points = {region.p1, region.p2, region.p3, region.p4};
    for (const NPoint& p : polygon->points) polygon->bounds.Add(p);
    return polygon;
}

}  // namespace nesting
