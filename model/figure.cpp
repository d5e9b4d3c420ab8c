/*
 * Keeps a part's contours, box and fit marks in step with its macro object in the drawing, the
 * twin. Transform, Mirror and Rescale change the object first and then apply the same change to
 * the contours; the first two end in UpdateBox. Outline searches and shape comparisons read
 * outerContours, while the box comes from offsetContours; in both lists the first entry serves as
 * the outline. Methods that only pass a value to the twin do nothing without one.
 */
#include "model/figure.h"

#include "geometry/constants.h"
#include "geometry/primitives.h"
#include "host/entry/resource_strings.h"
#include "host/libobj/last_bound_ref.h"

#include <cmath>
#include <utility>

namespace nesting {

namespace {

constexpr UINT kThicknessPropertyString = 7111;
// Best distance a search for the nearest crossing starts from.
constexpr double kFarDistance = 2147483647.0;

}  // namespace

Figure::Figure(NestingMacroObjectPtr twin) : NObject(std::move(twin)) {
    InitFigureParams(*this);
    // Set after InitFigureParams, so these two values hold whatever it assigns.
    hostKind = MacroObjectKind::Part;
    kind = static_cast<std::int32_t>(ObjectKind::Figure);
}

Figure::~Figure() = default;

FigurePtr MakeFigure(NestingMacroObjectPtr twin) { return std::make_shared<Figure>(std::move(twin)); }

void Figure::MoveToView(int view, bool applyShift) {
    if (!macroObject) return;
    NObject::MoveToView(view, applyShift);
    // Read after the base move, because a move into another view can leave the twin with a new
    // reference.
    LastBoundRef = macroObject->GetReference();
    macroObject->SetMaterial(material);
}

void Figure::UpdateBox() {
    // The box measures the first offset contour, not the bare outline; without offset contours the
    // last box stays.
    if (offsetContours.empty()) return;
    offsetContours.front()->UpdateBoundingBox();
    box = offsetContours.front()->BoundingBox();
}

void Figure::Transform(double dx, double dy, double angle, bool setPlacement) {
    if (setPlacement) {
        // The twin takes (dx, dy) as its placement at angle 0, so the contours are turned back by the
        // current angle and moved from the current placement point to the new one.
        double x0 = 0.0, y0 = 0.0, a0 = 0.0;
        // Read before the base Transform changes the placement. Going from (10, 5) at 30 degrees
        // to (100, 50), the contours move by (90, 45) and turn by -30 degrees.
        GetPlacement(x0, y0, a0);
        NObject::Transform(dx, dy, angle, true);
        ForEachContour([&](NPolygon& p) { p.MoveAndRotate(dx - x0, dy - y0, -a0 * DegToRad); });
    } else {
        NObject::Transform(dx, dy, angle, false);
        ForEachContour([&](NPolygon& p) { p.MoveAndRotate(dx, dy, angle * DegToRad); });
    }
    UpdateBox();
}

void Figure::Mirror() {
    NObject::Mirror();
    ForEachContour([](NPolygon& p) {
        p.MirrorY();
        p.UpdateBoundingBox();
    });
    UpdateBox();
}

bool Figure::NearestOutlinePoint(const NPoint& p, double maxDist, NPoint& out) {
    double best = maxDist;
    bool found = false;
    for (const NPolygonPtr& contour : outerContours) {
        NPoint q;
        if (!NearestPointOnPolygon(*contour, p, q)) continue;
        const double d = Distance(p, q);
        // The strict comparison leaves out a point exactly at maxDist and keeps the first of two
        // equally near ones. With a limit of 10 and distances 12, 7 and 7, the second contour's
        // point is returned; with no hit, out is untouched.
        if (d < best) {
            best = d;
            out = q;
            found = true;
        }
    }
    return found;
}

bool Figure::IsNearOutline(const NPoint& p, double dist) {
    for (const NPolygonPtr& contour : outerContours) {
        NPoint q;
        if (NearestPointOnPolygon(*contour, p, q) && Distance(p, q) < dist) return true;
    }
    return false;
}

bool Figure::GetNormalLine(const NPoint& p, NPoint& a, NPoint& b) {
    for (const NPolygonPtr& contour : outerContours)
        if (contour->NormalLine(p, a, b)) return true;
    return false;
}

bool Figure::NearestIntersection(const NSegment& segment, const NPoint& p, NPoint& out) {
    double best = kFarDistance;
    // When p lies on a contour, that contour alone is searched and its answer is final, even if
    // another contour is crossed nearer.
    for (const NPolygonPtr& contour : outerContours)
        if (contour->IsPointOnBoundary(p)) return contour->NearestIntersection(segment, p, out, best);
    bool found = false;
    for (const NPolygonPtr& contour : outerContours)
        if (contour->NearestIntersection(segment, p, out, best)) found = true;
    return found;
}

// A plain part has nothing to split and adds nothing to the list; CompoundFigure overrides this.
void Figure::SplitInto(std::vector<FigurePtr>&) {}

void Figure::SetThickness(double value) { thickness = value; }

void Figure::SetMaterial(const std::u16string& value) { material = value; }

void Figure::ClearOffsetContours() {
    offsetContours.clear();
    hullContours.clear();
}

bool Figure::SameContours(const Figure& other) const {
    if (outerContours.size() != other.outerContours.size()) return false;
    // Contours are compared by index, so the same shapes in another order count as different.
    for (std::size_t i = 0; i < outerContours.size(); ++i)
        if (!outerContours[i]->IsSameShape(*other.outerContours[i])) return false;
    return true;
}

NPolygonPtr Figure::GetOuterOutline() const { return outerContours.empty() ? nullptr : outerContours.front(); }

NPolygonPtr Figure::GetOffsetOutline() const { return offsetContours.empty() ? nullptr : offsetContours.front(); }

void Figure::GetOffsetHoles(std::vector<NPolygonPtr>& out) const {
    // The entries after the first are the holes: three contours append two. The size test also
    // keeps begin() + 1 valid on an empty list.
    if (offsetContours.size() > 1) out.insert(out.end(), offsetContours.begin() + 1, offsetContours.end());
}

void Figure::RotateToPrincipalAngle() {
    if (offsetContours.empty()) return;
    Transform(0.0, 0.0, offsetContours.front()->PrincipalAngle(), false);
    // Transform has just refreshed box through UpdateBox, so the area is that of the turned part.
    boxArea = box.Width() * box.Height();
}

void Figure::SetLabel(const std::u16string&, double height, bool byScale) {
    if (!macroObject) return;
    // One equal height for every known label: three entries and a height of 5 send 5, 5, 5.
    // labelHeights itself is not changed.
    const std::vector<double> heights(labelHeights.size(), height);
    macroObject->SetTextHeights(heights, byScale, false);
}

void Figure::SetThicknessProperty() {
    if (macroObject) macroObject->SetNumericProperty(LoadResString(kThicknessPropertyString), thickness);
}

bool Figure::SameThicknessAndMaterial(const Figure& other) const {
    // Unlike FitsThickness, zero is no wildcard here: 0 and 8 differ.
    return std::fabs(thickness - other.thickness) < GeometryTolerance && material == other.material;
}

bool Figure::FitsThickness(double sheetThickness) {
    // A thickness near zero on either side means unset and fits anything. A part of 8 on a sheet
    // of 10 gives false and valid 0; a part of 0 there gives true and valid 1.
    const bool fits = thickness < GeometryTolerance || sheetThickness < GeometryTolerance ||
                      std::fabs(thickness - sheetThickness) < GeometryTolerance;
    valid = fits ? 1 : 0;
    return fits;
}

bool Figure::FitsMaterial(const std::u16string& sheetMaterial) {
    // An empty material on either side fits; otherwise the names must match exactly. As in
    // FitsThickness, valid is overwritten with the result of this one test.
    const bool fits = material.empty() || sheetMaterial.empty() || material == sheetMaterial;
    valid = fits ? 1 : 0;
    return fits;
}

bool Figure::IsRightTriangleLike() const {
    const NPolygonPtr outline = GetOuterOutline();
    return outline && outline->IsRightTriangleLike();
}

bool Figure::LongestEdgeDiffers(const Figure& other) const {
    const NPolygonPtr mine = GetOuterOutline();
    const NPolygonPtr theirs = other.GetOuterOutline();
    // False also when either part has no outline, so it does not prove that the edges are equal.
    return mine && theirs && mine->LongestEdgeDiffers(*theirs);
}

void Figure::Rescale(double a, double b) {
    // Equal values need no scaling, and a near zero would break the division below.
    if (!macroObject || std::fabs(a - b) < GeometryTolerance || std::fabs(a) < GeometryTolerance) return;
    // The pair applied last is remembered, so repeating a call does not scale twice: 2 and 5 scale
    // by 2.5 once, and the same pair again returns here.
    if (std::fabs(a - scaleNumerator) < GeometryTolerance && std::fabs(b - scaleDenominator) < GeometryTolerance)
        return;
    const double factor = b / a;
    macroObject->Scale(factor);
    ForEachContour([&](NPolygon& p) { p.Scale(factor); });
    scaleNumerator = a;
    scaleDenominator = b;
}

bool Figure::GapEquals(double x) const { return std::fabs(gap - x) < GeometryTolerance; }

}  // namespace nesting
