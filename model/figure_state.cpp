// Saving and loading a part's state block.
#include "geometry/constants.h"
#include "model/figure.h"
#include "model/object_state_blob.h"
#include "model/part_frame.h"

namespace nesting {

void Figure::Save() {
    if (!macroObject) return;
    double x = 0.0, y = 0.0, angle = 0.0;
    GetPlacement(x, y, angle);
    PartStateBlob blob;
    blob.objectParams = static_cast<const ObjectParams&>(*this);
    blob.figureParams = static_cast<const FigureParams&>(*this);
    blob.labelHeights = labelHeights;
    // Stored contours don't depend on where the part lies, so Load can set them down at whatever
    // placement the twin has by then.
    blob.outerContours = ToPartFrame(outerContours, x, y, angle);
    blob.offsetContours = ToPartFrame(offsetContours, x, y, angle);
    blob.hullContours = ToPartFrame(hullContours, x, y, angle);
    macroObject->SaveBlob(WritePartStateBlob(blob));
    macroObject->SetMaterial(material);
}

bool Figure::Load() {
    if (!macroObject) return true;
    std::vector<std::uint8_t> bytes;
    macroObject->LoadBlob(bytes);
    PartStateBlob blob;
    // Decoding goes into a separate blob, so a rejected block leaves the members untouched. An
    // empty block is accepted: the contours are cleared, the parameters stay.
    if (!bytes.empty() && !ReadPartStateBlob(bytes, blob)) return false;

    outerContours.clear();
    offsetContours.clear();
    hullContours.clear();
    if (bytes.empty()) return true;

    static_cast<ObjectParams&>(*this) = blob.objectParams;
    static_cast<FigureParams&>(*this) = blob.figureParams;
    if (!blob.labelHeights.empty()) labelHeights = std::move(blob.labelHeights);
    outerContours = std::move(blob.outerContours);
    offsetContours = std::move(blob.offsetContours);
    hullContours = std::move(blob.hullContours);

    double x = 0.0, y = 0.0, angle = 0.0;
    GetPlacement(x, y, angle);
    // The placement angle is in degrees and the rotation takes radians, so 90 becomes about 1.571.
    ForEachContour([&](NPolygon& p) { p.MoveAndRotate(x, y, angle * DegToRad); });
    // The contours must already be in place, as the box is measured from the first offset contour
    // and boxArea from the box.
    UpdateBox();
    boxArea = box.Width() * box.Height();
    objectName = macroObject->GetName();
    material = macroObject->GetMaterial();
    return true;
}

}  // namespace nesting
