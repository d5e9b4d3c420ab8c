// Copies of a part: clones on a duplicate host object, shared offset contours, export copies and fills.
#include "geometry/constants.h"
#include "model/figure.h"
#include "model/part_frame.h"

namespace nesting {

namespace {

// A new polygon with the same points, rotating about the same point as the original.
NPolygonPtr CopyKeepingOrigin(const NPolygon& p) {
    NPolygonPtr copy = p.MakeCopy();
    copy->origin = p.origin;
    copy->UpdateBoundingBox();
    return copy;
}

std::vector<NPolygonPtr> CopyList(const std::vector<NPolygonPtr>& list) {
    std::vector<NPolygonPtr> out;
    out.reserve(list.size());
    for (const NPolygonPtr& p : list) out.push_back(CopyKeepingOrigin(*p));
    return out;
}

}  // namespace

FigurePtr Figure::Clone() {
    if (!macroObject) return nullptr;
    NestingMacroObjectPtr duplicate = macroObject->Duplicate();
    if (!duplicate || duplicate->GetReference() == 0) return nullptr;
    FigurePtr clone = MakeFigure(std::move(duplicate));
    clone->CopyFrom(*this);
    return clone;
}

void Figure::CopyFrom(const Figure& other) {
    kind = other.kind;
    objectName = other.objectName;
    keepHostObject = other.keepHostObject;
    valid = other.valid;
    mark = other.mark;
    sheet = other.sheet;
    thickness = other.thickness;
    material = other.material;
    outerContours = CopyList(other.outerContours);
    offsetContours = CopyList(other.offsetContours);
    hullContours = CopyList(other.hullContours);
    boxArea = other.boxArea;
    area = other.area;
    // The copy is reported and saved with the cut length of its source.
    cutLength = other.cutLength;
    fillColor = other.fillColor;
    inCompound = other.inCompound;
    labelHeights = other.labelHeights;
}

void Figure::CopyOffsetsFrom(const Figure& other) {
    if (!other.macroObject) return;
    offsetContours.clear();
    hullContours.clear();
    for (const NPolygonPtr& p : other.offsetContours) offsetContours.push_back(p->MakeCopy());
    for (const NPolygonPtr& p : other.hullContours) hullContours.push_back(p->MakeCopy());
    double x = 0.0, y = 0.0, angle = 0.0;
    other.macroObject->GetPlacement(x, y, angle);
    for (auto* list : {&offsetContours, &hullContours})
        for (const NPolygonPtr& p : *list) p->MoveAndRotate(-x, -y, 0.0);
}

void Figure::CopyContents(HostObjectList& copies, bool textsAsCurves) {
    if (!macroObject) return;
    std::vector<double> current;
    if (textsAsCurves) {
        macroObject->GetTextHeights(current);
        macroObject->SetTextHeights(labelHeights, false, true);
    }
    macroObject->CopyContents(nullptr, copies, false, textsAsCurves);
    if (textsAsCurves) macroObject->SetTextHeights(current, true, false);
}

void Figure::CopyTexts(HostObjectList& copies) {
    if (!macroObject) return;
    std::vector<double> current;
    macroObject->GetTextHeights(current);
    macroObject->CopyTextsFrom(nullptr, labelHeights, copies);
    // The copy set the heights without scaling the anchors, so they are put back the same way.
    macroObject->SetTextHeights(current, false, false);
}

void Figure::RedrawFill() {
    if (!macroObject) return;
    double x = 0.0, y = 0.0, angle = 0.0;
    GetPlacement(x, y, angle);
    // The fill is drawn in the twin's own coordinates, from copies so the contours stay exact.
    macroObject->DrawFill(ToPartFrame(outerContours, x, y, angle), fillColor);
}

void Figure::RemoveFill() {
    if (macroObject) macroObject->RemoveFill(fillColor);
}

}  // namespace nesting
