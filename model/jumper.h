#pragma once
// A bridge (or a start) between cut contours: a strip of the bridge's width from a base point on its
// first object to a second end on its second object, or a circular mark on one contour. In the
// drawing it is a macro object placed at the base point whose contents, the drawer's arcs and
// lines, are relative to that point. Points are in the coordinates of the view that holds the
// bridge, the view of the parts it joins.
#include "geometry/npoint.h"
#include "model/jumper_drawers.h"
#include "model/jumper_params.h"
#include "model/nobject.h"
#include "platform/com_ptr.h"

#include <cstdint>
#include <memory>
#include <vector>

struct IHostDrawingObject;

namespace nesting {

class Jumper : public NObject, public JumperParams {
public:
    explicit Jumper(NestingMacroObjectPtr twin);
    ~Jumper() override;

    // A bridge has no box.
    void UpdateBox() override;
    // Recomputes twoObjects, makes the type's drawer and binds it to the twin; the end points are
    // read from the twin's placement and its second arc's centre.
    void Rebuild() override;
    void Save() override;
    // The first 40 bytes of the state block replace the parameters; false, with the bridge left as
    // it was, for a block shorter than that.
    bool Load() override;

    double GetWidth() const { return width; }
    std::int32_t GetType() const { return type; }
    NPoint GetFirstPoint() const { return firstPoint; }
    NPoint GetSecondPoint() const { return secondPoint; }
    void SetWidth(double w);
    void SetType(std::int32_t t);
    // Moves the twin's placement to the point.
    void SetFirstPoint(NPoint p);
    // With normalToContour and both links, the end goes to where the normal of the first object at
    // the base point meets the second object.
    void SetSecondPoint(NPoint p);
    void SnapFirstEnd();
    void SnapSecondEnd();
    // The cursor preview: the bridge drawn into a new group of the active view with a drawer of its
    // own, so the bridge's drawer stays with the bridge's primitives. The group's reference, or 0.
    int DrawPhantom(double x, double y, bool secondEnd);
    // Draws the bridge with its drawer into the active view and appends the primitives drawn.
    void DrawIntoActiveView(std::vector<ComPtr<IHostDrawingObject>>& drawn, bool twoPoints);
    // Replaces the bridge's macro object by a freshly drawn one on the layer; see jumper_host.cpp.
    void DrawIntoHost(int layer);
    void Redraw();
    void UpdateDescription();
    bool CheckLinks();
    // Whether the point lies closer than (w + width) / 2 to either end.
    bool IsNear(NPoint p, double w) const;
    bool Intersects(const Jumper& other) const;

    JumperDrawerPtr drawer;
    NPoint firstPoint;   // base point, the twin's placement point
    NPoint secondPoint;  // second end (two-object types)
    NObjectPtr firstObject;
    NObjectPtr secondObject;
    std::uint8_t normalToContour = 0;
};

using JumperPtr = std::shared_ptr<Jumper>;

JumperPtr MakeJumper(NestingMacroObjectPtr twin);

}  // namespace nesting
