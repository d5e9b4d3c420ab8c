#pragma once
// A part to be nested: one outline and its holes, read from the part's macro object, grown by half
// the gap for placement (offset contours) and shrunk back by 0.1 for the overlap tests (hull contours).
// The contour lists hold coordinates of the view that holds the twin and follow every move of it.
#include "geometry/npolygon.h"
#include "model/figure_params.h"
#include "model/nobject.h"
#include "platform/com_ptr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct IHostDrawingObject;

namespace nesting {

class Sheet;
class Figure;
using FigurePtr = std::shared_ptr<Figure>;
using HostObjectList = std::vector<ComPtr<IHostDrawingObject>>;

// Colour of a part's fill and contour lines.
inline constexpr std::uint32_t kFigureFillColor = 0x00E6FFFF;
// The hull contours lie this far inside the offset contours.
inline constexpr double kHullShrink = 0.1;

class Figure : public NObject, public FigureParams {
public:
    explicit Figure(NestingMacroObjectPtr twin);
    ~Figure() override;

    // Also records the part as the one last moved and sends the material to the new host object.
    void MoveToView(int view, bool applyShift) override;
    // Box of the first offset contour; unchanged without offset contours.
    void UpdateBox() override;
    // The twin and the three contour lists move together.
    void Transform(double dx, double dy, double angle, bool setPlacement) override;
    void Mirror() override;
    bool NearestOutlinePoint(const NPoint& p, double maxDist, NPoint& out) override;
    bool IsNearOutline(const NPoint& p, double dist) override;
    bool GetNormalLine(const NPoint& p, NPoint& a, NPoint& b) override;
    bool NearestIntersection(const NSegment& segment, const NPoint& p, NPoint& out) override;
    // Writes the part's state block (contours in the part's own frame) and its material.
    void Save() override;
    // Rebuilds the part from its state block at the twin's current placement; false, with the part
    // left as it was, for a block that is too short for its counts or has a negative count.
    bool Load() override;

    // A part on a duplicate of the host object, carrying a copy of this part's data.
    virtual FigurePtr Clone();
    virtual void SplitInto(std::vector<FigurePtr>& out);
    virtual void SetThickness(double value);
    virtual void SetMaterial(const std::u16string& value);
    // Copies the part's drawing objects into the current drawing for the export.
    virtual void CopyContents(HostObjectList& copies, bool textsAsCurves);
    virtual void CopyTexts(HostObjectList& copies);
    virtual void RedrawFill();
    virtual void RemoveFill();

    // The first reading of a new part's twin: name, label heights, then as ReadContoursFromHost.
    void ReadFromHost();
    // Contours, box, area, cut length and fill read again; a host object without an outline is
    // removed (unless kept) and the part drops its twin.
    void ReadContoursFromHost();
    // Builds the offset and hull contours once: from a same-shape part when one is given, else by
    // closing narrow necks of the outline and growing it by half the gap through the host.
    void BuildOffsetContours(double neckWidth, double gapBetweenParts, const FigurePtr& sameShape);
    void CopyOffsetsFrom(const Figure& other);
    void ClearOffsetContours();
    bool SameContours(const Figure& other) const;
    void CopyFrom(const Figure& other);
    NPolygonPtr GetOuterOutline() const;
    NPolygonPtr GetOffsetOutline() const;
    void GetOffsetHoles(std::vector<NPolygonPtr>& out) const;
    // How far the other part moves along the direction before it touches this one.
    double SlideDistance(const Figure& other, const NPoint& direction) const;
    // Whether the hull outlines of the two parts overlap, unless one lies in a hole of the other;
    // stores the answer's negation in both parts' valid flags when the outlines meet at all.
    bool OverlapsFigure(Figure& other);
    void RotateToPrincipalAngle();
    // Sets every label text of the twin to the height; labelHeights keeps the heights read.
    void SetLabel(const std::u16string& fontName, double height, bool byScale);
    void SetThicknessProperty();
    bool SameThicknessAndMaterial(const Figure& other) const;
    bool FitsThickness(double sheetThickness);
    bool FitsMaterial(const std::u16string& sheetMaterial);
    bool IsRightTriangleLike() const;
    bool LongestEdgeDiffers(const Figure& other) const;
    void Rescale(double a, double b);
    bool GapEquals(double x) const;

    std::shared_ptr<Sheet> sheet;               // the sheet the part lies on; empty in the parts container
    std::vector<NPolygonPtr> outerContours;     // outline first, then the holes
    std::vector<NPolygonPtr> offsetContours;    // outline counter-clockwise, holes clockwise
    std::vector<NPolygonPtr> hullContours;
    std::vector<double> labelHeights;           // height of each label text of the twin
    std::u16string material;                    // empty fits any sheet
    double boxArea = 0.0;                       // sort key of the parts
    std::uint32_t fillColor = kFigureFillColor;

protected:
    // Applies fn to every polygon of the three lists.
    template <typename Fn>
    void ForEachContour(Fn fn) {
        for (auto* list : {&outerContours, &offsetContours, &hullContours})
            for (const NPolygonPtr& p : *list) fn(*p);
    }
};

FigurePtr MakeFigure(NestingMacroObjectPtr twin);

// Whether some polygon of the list after the first contains the polygon.
bool AnyHoleContains(const std::vector<NPolygonPtr>& list, const NPolygon& polygon);

}  // namespace nesting
