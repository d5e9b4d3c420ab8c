#pragma once
// The host twin of a model object: the operations a sheet, part, compound part, bridge or remnant
// performs on its macro object in the drawing. A twin may be empty (no host object); every operation
// then gives a fixed answer. Twins are always held by shared pointer.
#include "geometry/npolygon.h"
#include "platform/com_ptr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct IHostLineSegment;
struct IHostCircle;
struct IHostArc;
struct IHostRectangle;
struct IHostDrawingObject;

namespace nesting {

class INestingMacroObject;
using NestingMacroObjectPtr = std::shared_ptr<INestingMacroObject>;

class INestingMacroObject {
public:
    virtual ~INestingMacroObject() = default;

    virtual void Explode() = 0;
    virtual void Delete() = 0;
    virtual NestingMacroObjectPtr Duplicate() = 0;
    virtual std::uint32_t GetReference() = 0;
    // Raises E_POINTER on an empty twin.
    virtual void GetBoundingBox(NRect& box) = 0;
    // Raises E_POINTER on an empty twin.
    virtual std::u16string GetName() = 0;
    virtual void SetName(const std::u16string& name) = 0;
    virtual void MoveToView(int viewNumber, double& dx, double& dy) = 0;
    virtual int GetViewNumber() = 0;
    virtual void ActivateView() = 0;
    virtual void SetLayer(int layer) = 0;
    virtual int GetLayer() = 0;
    // Angle in degrees; outputs untouched on an empty twin.
    virtual void GetPlacement(double& x, double& y, double& angle) = 0;
    virtual void Transform(double dx, double dy, double angle, bool setPlacement) = 0;
    virtual void Mirror() = 0;
    // Raises E_POINTER on an empty twin.
    virtual int Scale(double factor) = 0;
    virtual void Select(bool select) = 0;
    virtual bool IsSelected() = 0;
    // 1 valid, 3 mismatch.
    virtual void SetDisplayStyle(int style) = 0;
    // True when the first colour fill has the mismatch colour.
    virtual bool GetDisplayStyle() = 0;
    // Closed outlines in drawing coordinates.
    virtual void ReadOutlines(std::vector<NPolygonPtr>& outlines) = 0;
    // The part's outlines in the object's own coordinates, outline first, holes after.
    virtual void ReadContours(std::vector<NPolygonPtr>& contours) = 0;
    virtual void UpdateFillBoundaries(const std::vector<NPolygonPtr>& polygons) = 0;
    virtual void DrawFill(const std::vector<NPolygonPtr>& polygons, std::uint32_t colour) = 0;
    virtual void RemoveFill(std::uint32_t colour) = 0;
    virtual void AddLabel(const std::u16string& text, double x, double y) = 0;
    virtual void SetLabelText(const std::u16string& text) = 0;
    virtual void GetTextHeights(std::vector<double>& heights) = 0;
    virtual void SetTextHeights(const std::vector<double>& heights, bool byScale, bool byInverseScale) = 0;
    virtual bool IsOwnObjectOfKind(int kind) = 0;
    virtual ComPtr<IHostLineSegment> GetLineSegment(int index) = 0;
    virtual ComPtr<IHostCircle> GetCircle(int index) = 0;
    virtual ComPtr<IHostArc> GetArc(int index) = 0;
    virtual ComPtr<IHostRectangle> GetRectangle() = 0;
    virtual void GetChildren(std::vector<NestingMacroObjectPtr>& children) = 0;
    virtual void CopyContents(const NestingMacroObjectPtr& target, std::vector<ComPtr<IHostDrawingObject>>& objects,
                              bool layerZeroOnly, bool textsAsCurves) = 0;
    virtual void CopyTextsFrom(const NestingMacroObjectPtr& target, const std::vector<double>& heights,
                               std::vector<ComPtr<IHostDrawingObject>>& objects) = 0;
    virtual void SetLength(double length) = 0;
    virtual void SetWidth(double width) = 0;
    virtual void SetNumericProperty(const std::u16string& name, double value) = 0;
    virtual void GetNumericProperty(const std::u16string& name, double& value) = 0;
    virtual void SetMaterial(const std::u16string& material) = 0;
    virtual std::u16string GetMaterial() = 0;
    virtual void SaveBlob(const std::vector<std::uint8_t>& bytes) = 0;
    virtual void LoadBlob(std::vector<std::uint8_t>& bytes) = 0;
};

// The kind stored with each of the library's macro objects.
enum class MacroObjectKind : int {
    Part = 101,  // parts and compound parts
    Sheet = 102,
    Bridge = 103,
    Remnant = 104,
};

}  // namespace nesting
