#pragma once
// How a bridge is drawn: a circle around the base point for the one-object types, a strip of the
// bridge's width from the base point to the second end for the others, its ends rounded by arcs.
// A drawer keeps the host primitives it drew or took from the bridge's macro object and rewrites
// them in place when the bridge changes.
#include "geometry/npoint.h"
#include "host/access/host_drawing_objects.h"
#include "host/access/host_primitives.h"
#include "host/macro/nesting_macro_object.h"
#include "platform/com_ptr.h"

#include <array>
#include <memory>
#include <vector>

namespace nesting {

class JumperDrawer {
public:
    virtual ~JumperDrawer();

    // Creates the bridge's primitives in the container, in its coordinates, and keeps them.
    virtual void Draw(const ComPtr<IHostDrawingContainer>& container, NPoint p, NPoint q, bool twoPoints) = 0;
    // The four strip corners for the base point p and the second end q.
    virtual void ComputeCorners(NPoint p, NPoint q) = 0;

    // Takes each primitive not yet kept from the macro object: arcs 0 and 1, line segments 0 and 1.
    void Bind(const NestingMacroObjectPtr& twin);
    // Lets go of every primitive kept.
    void Unbind();
    // Appends the kept primitives: first arc, second arc, first line, second line.
    void CollectObjects(std::vector<ComPtr<IHostDrawingObject>>& list) const;
    // A full circle of radius halfWidth about p.
    void DrawCircle(const ComPtr<IHostDrawingContainer>& container, NPoint p);
    // The strip from p to q; the circle about p without twoPoints, or when p and q coincide.
    void DrawStrip(const ComPtr<IHostDrawingContainer>& container, NPoint p, NPoint q, bool twoPoints);
    // Rewrites the kept primitives relative to the base point p. With twoPoints the strip follows
    // the ends; ends that coincide leave the strip as it was (it has no direction).
    void UpdateGeometry(bool twoPoints, NPoint p, NPoint q);

    ComPtr<IHostArc> firstArc;          // about the base point
    ComPtr<IHostArc> secondArc;         // about the second end
    ComPtr<IHostLineSegment> firstLine;   // corner 1 to corner 2
    ComPtr<IHostLineSegment> secondLine;  // corner 3 to corner 4
    std::array<NPoint, 4> corners{};
    double halfWidth = 0.0;

protected:
    // The normal of p->q to its right, of length halfWidth; false, and (0, 0), when p and q coincide.
    bool StripNormal(NPoint p, NPoint q, NPoint& n) const;
    // Whether the second end arc is drawn counter-clockwise.
    virtual bool SecondArcCounterClockwise() const { return true; }
};

// One-object types: the circle about the base point; no corners.
class CircleJumperDrawer : public JumperDrawer {
public:
    void Draw(const ComPtr<IHostDrawingContainer>& container, NPoint p, NPoint q, bool twoPoints) override;
    void ComputeCorners(NPoint p, NPoint q) override;
};

// The two-object types: the strip between the ends.
class StripJumperDrawer : public JumperDrawer {
public:
    void Draw(const ComPtr<IHostDrawingContainer>& container, NPoint p, NPoint q, bool twoPoints) override;
};

// Both strip sides, one on either side of the axis p->q.
class DoubleJumperDrawer : public StripJumperDrawer {
public:
    void ComputeCorners(NPoint p, NPoint q) override;
};

// Both sides on the left of the axis.
class LeftJumperDrawer : public StripJumperDrawer {
public:
    void ComputeCorners(NPoint p, NPoint q) override;
};

// Both sides on the right of the axis.
class RightJumperDrawer : public StripJumperDrawer {
public:
    void ComputeCorners(NPoint p, NPoint q) override;
};

// The two sides cross between the ends; the second end arc turns clockwise.
class CrossJumperDrawer : public StripJumperDrawer {
public:
    void ComputeCorners(NPoint p, NPoint q) override;

protected:
    bool SecondArcCounterClockwise() const override { return false; }
};

using JumperDrawerPtr = std::shared_ptr<JumperDrawer>;

// The drawer of a bridge type; empty for a type outside 0 to 10.
JumperDrawerPtr MakeJumperDrawer(std::int32_t type);

}  // namespace nesting
