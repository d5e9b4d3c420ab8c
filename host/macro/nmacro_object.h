#pragma once
// The host twin over one host macro object; empty when it holds none.
#include "host/access/host_drawing_objects.h"
#include "host/access/host_macro_objects.h"
#include "host/access/host_primitives.h"
#include "host/macro/nesting_macro_object.h"

#include <cstdint>

namespace nesting {

// First colour fill of a part whose thickness and material fit its sheet, and of every other part.
inline constexpr std::uint32_t ValidFillColor = 0x00E6FFFF;
inline constexpr std::uint32_t MismatchFillColor = 0x00D7D7FF;
inline constexpr int kFillLayerNumber = 3;
inline constexpr int kValidDisplayStyle = 1;
inline constexpr int kMismatchDisplayStyle = 3;
// Messages of the part outline reader.
inline constexpr UINT kUnreadableOutlineString = 7423;
inline constexpr UINT kOpenOutlineString = 7425;

class NMacroObject final : public INestingMacroObject {
public:
    NMacroObject() = default;
    explicit NMacroObject(const ComPtr<IHostMacroObject>& object) : object_(object) {}

    // The host object, null for an empty twin.
    const ComPtr<IHostMacroObject>& HostObject() const { return object_; }

    void Explode() override;
    void Delete() override;
    NestingMacroObjectPtr Duplicate() override;
    std::uint32_t GetReference() override;
    void GetBoundingBox(NRect& box) override;
    std::u16string GetName() override;
    void SetName(const std::u16string& name) override;
    void MoveToView(int viewNumber, double& dx, double& dy) override;
    int GetViewNumber() override;
    void ActivateView() override;
    void SetLayer(int layer) override;
    int GetLayer() override;
    void GetPlacement(double& x, double& y, double& angle) override;
    void Transform(double dx, double dy, double angle, bool setPlacement) override;
    void Mirror() override;
    int Scale(double factor) override;
    void Select(bool select) override;
    bool IsSelected() override;
    void SetDisplayStyle(int style) override;
    bool GetDisplayStyle() override;
    void ReadOutlines(std::vector<NPolygonPtr>& outlines) override;
    void ReadContours(std::vector<NPolygonPtr>& contours) override;
    void UpdateFillBoundaries(const std::vector<NPolygonPtr>& polygons) override;
    void DrawFill(const std::vector<NPolygonPtr>& polygons, std::uint32_t colour) override;
    void RemoveFill(std::uint32_t colour) override;
    void AddLabel(const std::u16string& text, double x, double y) override;
    void SetLabelText(const std::u16string& text) override;
    void GetTextHeights(std::vector<double>& heights) override;
    void SetTextHeights(const std::vector<double>& heights, bool byScale, bool byInverseScale) override;
    bool IsOwnObjectOfKind(int kind) override;
    ComPtr<IHostLineSegment> GetLineSegment(int index) override;
    ComPtr<IHostCircle> GetCircle(int index) override;
    ComPtr<IHostArc> GetArc(int index) override;
    ComPtr<IHostRectangle> GetRectangle() override;
    void GetChildren(std::vector<NestingMacroObjectPtr>& children) override;
    void CopyContents(const NestingMacroObjectPtr& target, std::vector<ComPtr<IHostDrawingObject>>& objects,
                      bool layerZeroOnly, bool textsAsCurves) override;
    void CopyTextsFrom(const NestingMacroObjectPtr& target, const std::vector<double>& heights,
                       std::vector<ComPtr<IHostDrawingObject>>& objects) override;
    void SetLength(double length) override;
    void SetWidth(double width) override;
    void SetNumericProperty(const std::u16string& name, double value) override;
    void GetNumericProperty(const std::u16string& name, double& value) override;
    void SetMaterial(const std::u16string& material) override;
    std::u16string GetMaterial() override;
    void SaveBlob(const std::vector<std::uint8_t>& bytes) override;
    void LoadBlob(std::vector<std::uint8_t>& bytes) override;

private:
    ComPtr<IHostDrawingContainer> Container() const { return ComPtr<IHostDrawingContainer>(object_); }
    ComPtr<IHostDrawingObject> DrawingObject() const { return ComPtr<IHostDrawingObject>(object_); }
    void Update() const;
    // Copies the listed objects into the current drawing, placed by the own placement and then by
    // the target's; the copies are appended.
    void CopyPlaced(const NestingMacroObjectPtr& target, const std::vector<ComPtr<IHostDrawingObject>>& sources,
                    std::vector<ComPtr<IHostDrawingObject>>& copies);

    ComPtr<IHostMacroObject> object_;
};

// The twin of the macro object behind a host reference; empty when the reference names no macro object.
NestingMacroObjectPtr MakeMacroObject(std::uint32_t ref);
// The twin of a host macro object (null gives an empty twin).
NestingMacroObjectPtr MakeMacroObject(const ComPtr<IHostMacroObject>& object);

}  // namespace nesting
