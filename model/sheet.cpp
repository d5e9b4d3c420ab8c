/*
 * Keeps a sheet's outline in step with the macro object that draws it, and answers geometric
 * questions about that outline. ReadFromHost takes the first outline, removes the view scale and
 * shifts the box to the origin; the setters for length and width change the host object and then
 * go through the same reading. The tests of whether a part fits compare boxes only, so UpdateBox
 * has to follow each change of the outline. The outline queries answer false or zero while there
 * is no outline.
 */
#include "model/sheet.h"

#include "geometry/constants.h"
#include "geometry/primitives.h"
#include "host/access/host2d_views.h"
#include "host/access/layout_sheets.h"
#include "host/access/views.h"
#include "model/figure.h"

#include <optional>
#include <utility>
#include <vector>

namespace nesting {

namespace {

constexpr double kFarDistance = 2147483647.0;
constexpr int kSheetLineStyle = 4;

// The placement of the view, or nothing when the view is missing or its scale is not usable.
std::optional<ViewPlacement> UsableViewPlacement(int viewNumber) {
    std::optional<ViewPlacement> placement = GetViewPlacement(viewNumber);
    // Callers divide by the scale, so one at or below the tolerance must not reach them. The
    // negated comparison also turns away NaN, which a plain "<=" would let through.
    if (!placement || !(placement->scale > GeometryTolerance)) return std::nullopt;
    return placement;
}

}  // namespace

Sheet::Sheet(NestingMacroObjectPtr twin) : NObject(std::move(twin)) {
    hostKind = MacroObjectKind::Sheet;
    kind = static_cast<std::int32_t>(ObjectKind::Sheet);
}

Sheet::~Sheet() = default;

void Sheet::UpdateBox() {
    if (!outline) return;
    outline->UpdateBoundingBox();
    box = outline->BoundingBox();
}

bool Sheet::NearestOutlinePoint(const NPoint& p, double maxDist, NPoint& out) {
    NPoint q;
    // The limit is strict: a point exactly maxDist away does not count. The result goes through q
    // so that out stays untouched on failure.
    if (!outline || !NearestPointOnPolygon(*outline, p, q) || !(Distance(p, q) < maxDist)) return false;
    out = q;
    return true;
}

bool Sheet::IsNearOutline(const NPoint& p, double dist) {
    NPoint q;
    return outline && NearestPointOnPolygon(*outline, p, q) && Distance(p, q) < dist;
}

bool Sheet::GetNormalLine(const NPoint& p, NPoint& a, NPoint& b) { return outline && outline->NormalLine(p, a, b); }

bool Sheet::NearestIntersection(const NSegment& segment, const NPoint& p, NPoint& out) {
    double best = kFarDistance;
    return outline && outline->NearestIntersection(segment, p, out, best);
}

void Sheet::RemoveFromHost() {
    if (keepHostObject) return;
    // The view number and the layout sheet's index are looked up while the object and its view
    // still exist; after the deletions below they could no longer be found this way.
    const int view = GetViewNumber();
    const int layoutSheet = LayoutSheetIndexOfView(view);
    if (macroObject) macroObject->Delete();
    // The sheet's view goes with it; the views after it close up, so that the last layout sheet,
    // now empty, can go too (the only one always stays).
    if (!DeleteView(view) || layoutSheet < 0) return;
    MoveViewsBackFrom(layoutSheet);
    DeleteLastLayoutSheet();
}

void Sheet::ReadFromHost() {
    if (!macroObject) return;
    objectName = macroObject->GetName();
    std::vector<NPolygonPtr> outlines;
    macroObject->ReadOutlines(outlines);
    if (outlines.empty()) return;
    // A view without a usable scale cannot be turned into sheet millimetres.
    const std::optional<ViewPlacement> placement = UsableViewPlacement(GetViewNumber());
    if (!placement) return;
    outline = outlines.front();
    // At a scale of 0.1 an outline drawn 100 wide becomes 1000 wide. The box is refreshed before
    // the shift, which needs the scaled corner, and again after it, so that box describes the
    // outline at (0, 0).
    outline->Scale(1.0 / placement->scale);
    UpdateBox();
    outline->Translate({-box.minX, -box.minY});
    UpdateBox();
}

double Sheet::GetLength() const { return box.maxX - box.minX; }

double Sheet::GetWidth() const { return box.maxY - box.minY; }

void Sheet::SetLength(double value) {
    // The outline is not stretched here: the host object is resized and read back, so the length
    // reported later is the one the host really drew. Other shapes are left alone.
    if (!macroObject || !outline || !outline->IsRectangle()) return;
    macroObject->SetLength(value);
    ReadFromHost();
}

void Sheet::SetWidth(double value) {
    if (!macroObject || !outline || !outline->IsRectangle()) return;
    macroObject->SetWidth(value);
    ReadFromHost();
}

bool Sheet::ContainsFigure(const std::shared_ptr<Figure>& figure) {
    if (!figure) return false;
    const int view = GetViewNumber();
    if (view != 0 && view != figure->GetViewNumber()) return false;
    return box.ContainsRect(figure->box);
}

bool Sheet::ContainsFigureAcrossViews(const std::shared_ptr<Figure>& figure) {
    if (!figure) return false;
    NRect area = box;
    const int view = GetViewNumber();
    if (figure->GetViewNumber() != view) {
        if (const std::optional<ViewPlacement> placement = UsableViewPlacement(view)) {
            // The view's origin is in drawing units and the box in sheet millimetres, hence the
            // division: an origin at x = 50 with a scale of 0.1 moves a box of 0..1000 to
            // 500..1500. Without a usable placement the box is compared unmoved.
            const double dx = placement->x / placement->scale, dy = placement->y / placement->scale;
            area.minX += dx;
            area.maxX += dx;
            area.minY += dy;
            area.maxY += dy;
        }
    }
    return area.ContainsRect(figure->box);
}

double Sheet::SlideDistance(const Figure& figure, const NPoint& direction) const {
    // The part's offset outline is what slides, so the distance ends where the offset touches the
    // sheet, before the part's own edge does.
    const NPolygonPtr moving = figure.GetOffsetOutline();
    if (!outline || !moving) return 0.0;
    return NPolygon::SlideDistance(*outline, *moving, direction, 1);
}

bool Sheet::ContainsHostPoint(const NPoint& point) {
    const std::optional<ViewPlacement> placement = UsableViewPlacement(GetViewNumber());
    if (!placement) return false;
    double x = 0.0, y = 0.0;
    if (!Host2D::ViewPointToSheet(point.x, point.y, &x, &y)) return false;
    if (!outline) return false;
    // Undoes the view's placement, origin first and scale second: with an origin at 50 and a scale
    // of 0.1, x = 120 becomes 700 on the sheet.
    const NPoint local{(x - placement->x) / placement->scale, (y - placement->y) / placement->scale};
    return outline->ContainsPoint(local, false);
}

void Sheet::DrawOutline() {
    if (outline) outline->Draw(kSheetLineStyle);
}

void Sheet::Move(double dx, double dy) {
    if (!macroObject || !outline) return;
    macroObject->Transform(dx, dy, 0.0, false);
    outline->MoveAndRotate(dx, dy, 0.0);
    UpdateBox();
}

}  // namespace nesting
