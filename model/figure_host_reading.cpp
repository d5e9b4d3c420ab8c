// Reading a part's contours from its host object.
#include "host/access/polygon_area.h"
#include "model/figure.h"

namespace nesting {

void Figure::ReadFromHost() {
    if (!outerContours.empty() || !macroObject) return;
    objectName = macroObject->GetName();
    labelHeights.clear();
    macroObject->GetTextHeights(labelHeights);
    ReadContoursFromHost();
}

void Figure::ReadContoursFromHost() {
    if (!macroObject) return;
    outerContours.clear();
    macroObject->ReadContours(outerContours);
    if (outerContours.empty()) {
        // A host object without an outline is no part; the model discards it.
        RemoveFromHost();
        macroObject.reset();
        return;
    }
    outerContours.front()->UpdateBoundingBox();
    box = outerContours.front()->BoundingBox();
    area = PolygonArea(outerContours);
    cutLength = 0.0;
    for (const NPolygonPtr& p : outerContours) cutLength += NPolygon::Perimeter(p->points);
    // A fill of the part's colour left from an earlier reading is replaced by one over these outlines.
    macroObject->RemoveFill(fillColor);
    macroObject->DrawFill(outerContours, fillColor);
}

}  // namespace nesting
