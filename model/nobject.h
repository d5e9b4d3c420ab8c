#pragma once
// The base of every nesting model object: the in-memory image of one macro object of the drawing,
// its host twin. Operations that need the twin do nothing without one.
#include "geometry/nrect.h"
#include "geometry/nsegment.h"
#include "host/macro/nesting_macro_object.h"
#include "model/object_params.h"

#include <cstdint>
#include <memory>
#include <string>

namespace nesting {

class NObject : public ObjectParams {
public:
    explicit NObject(NestingMacroObjectPtr twin);
    virtual ~NObject();

    NObject(const NObject&) = delete;
    NObject& operator=(const NObject&) = delete;

    // Moves the twin into the numbered view; with applyShift the object is then moved by the shift
    // between the two views' placements.
    virtual void MoveToView(int view, bool applyShift);
    virtual void UpdateBox();
    // Placement point and angle in degrees; (0, 0, 0) without a twin.
    virtual void GetPlacement(double& x, double& y, double& angle);
    // setPlacement false: rotate by angle degrees about the placement point, then move by (dx, dy).
    // setPlacement true: (dx, dy) becomes the placement point and the angle 0.
    virtual void Transform(double dx, double dy, double angle, bool setPlacement);
    // Mirrors about the x axis.
    virtual void Mirror();
    virtual bool NearestOutlinePoint(const NPoint& p, double maxDist, NPoint& out);
    virtual bool IsNearOutline(const NPoint& p, double dist);
    virtual bool GetNormalLine(const NPoint& p, NPoint& a, NPoint& b);
    // Nearest crossing of the segment with the outline other than p.
    virtual bool NearestIntersection(const NSegment& segment, const NPoint& p, NPoint& out);
    virtual void Rebuild();
    // Deletes the twin's host object unless keepHostObject is set.
    virtual void RemoveFromHost();
    virtual void Save();
    // Restores the object from its twin's state block; false when the block was refused.
    virtual bool Load();

    int GetViewNumber();
    void ActivateView();
    void SyncSelected();
    void SetSelected(bool on);
    void ToggleSelected();
    // Display style 1 when valid, 3 when not.
    void ApplyValidStyle();
    bool HasReference(std::uint32_t ref);
    std::uint32_t GetReference();
    NestingMacroObjectPtr GetMacroObject() const { return macroObject; }

    NestingMacroObjectPtr macroObject;
    std::u16string objectName;
    std::uint8_t keepHostObject = 0;  // read from the drawing: removing the object leaves its host object
    std::uint8_t selected = 0;        // mirror of the twin's selection
    std::uint8_t valid = 1;           // last thickness, material or overlap check
    std::uint8_t mark = 0;            // spare flag of the object interface
    NRect box{0.0, 0.0, 0.0, 0.0};
    MacroObjectKind hostKind = MacroObjectKind::Part;
};

using NObjectPtr = std::shared_ptr<NObject>;

}  // namespace nesting
