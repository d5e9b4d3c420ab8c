// Reading the outlines of a macro object: the placed outlines of sheets and remnants (in layout-sheet
// coordinates), and a part's outline and holes with their checks (in its own coordinates).
#include "geometry/chaining.h"
#include "geometry/constants.h"
#include "host/access/curve_outline.h"
#include "host/access/curve_read_tolerance.h"
#include "host/access/element_collectors.h"
#include "host/access/host2d.h"
#include "host/access/host_curves.h"
#include "host/access/host_object_segments.h"
#include "host/access/views.h"
#include "host/entry/host_connection.h"
#include "host/entry/resource_strings.h"
#include "host/macro/nmacro_object.h"
#include "platform/com_error.h"

#include <algorithm>
#include <utility>

namespace nesting {
namespace {

// Turns the curves of a macro object into polygons in two ways. ReadOutlines reads each curve as
// segments, chains them into contours and places the polygons on the layout sheet. ReadContours
// first chains one chord per curve, which shows doubled curves and gaps by comparing end points
// alone, and goes back to the true curves for the final shape. Both order their results by falling
// bounding-box area, with equal areas keeping their order, and ReadContours takes the first as the
// outer outline.
void SortByBoxAreaDescending(std::vector<NPolygonPtr>& polygons) {
    std::stable_sort(polygons.begin(), polygons.end(),
                     [](const NPolygonPtr& a, const NPolygonPtr& b) { return a->BoxArea() > b->BoxArea(); });
}

// The chord of a curve, from its point at the lowest parameter to the one at the highest; null for
// an object that is no curve.
NSegmentPtr ChordOf(const ComPtr<IHostDrawingObject>& object) {
    ComPtr<IHostCurve> curve(object);
    if (!curve) return nullptr;
    ComPtr<IHostCurveMath> math;
    ThrowIfFailed(curve->GetCurveMath(math.Put()));
    double t0 = 0.0, t1 = 0.0;
    ThrowIfFailed(math->GetParamMin(&t0));
    ThrowIfFailed(math->GetParamMax(&t1));
    NPoint start, end;
    ThrowIfFailed(math->GetPoint(t0, &start.x, &start.y));
    ThrowIfFailed(math->GetPoint(t1, &end.x, &end.y));
    auto chord = std::make_shared<NSegment>(start, end);
    // The reference is the way back from a chord to its curve; AppendTrueSegments needs it after
    // chaining.
    chord->curveRef = ReferenceOf(object);
    return chord;
}

// The pieces of the chord's curve, running in the chord's direction.
void AppendTrueSegments(const NSegmentPtr& chord, NContour& contour) {
    ComPtr<IHostDrawingObject> curve{Host2D::GetObjectInterface(chord->curveRef, 0)};
    if (!curve) return;
    if (TypeOf(curve) == kObjectTypeLine) {
        contour.Append(chord);
        return;
    }
    std::vector<NSegmentPtr> pieces;
    ReadHostObjectSegments(curve, pieces);
    // A chord may run against its curve, and then both the order and each piece must be turned.
    // For pieces A-B, B-C and a chord from C to A, reversing the list gives B-C, A-B, and
    // reversing each piece gives C-B, B-A.
    if (!pieces.empty() && !(pieces.front()->start == chord->start)) {
        std::reverse(pieces.begin(), pieces.end());
        for (const NSegmentPtr& piece : pieces) piece->Reverse();
    }
    for (const NSegmentPtr& piece : pieces) contour.Append(piece);
}

}  // namespace

// Appends to the list and then sorts all of it, so polygons the caller already had there are
// reordered too.
void NMacroObject::ReadOutlines(std::vector<NPolygonPtr>& outlines) {
    if (!object_) return;
    ApproximationGroups groups;
    DrawingObjectList curves;
    CollectElementaryCurves(Container(), curves, CurveReadTolerance, groups);
    std::vector<NSegmentPtr> segments;
    for (const ComPtr<IHostDrawingObject>& curve : curves) ReadHostObjectSegments(curve, segments);
    std::vector<NContourPtr> contours;
    BuildContours(segments, contours);
    double x = 0.0, y = 0.0, angle = 0.0;
    GetPlacement(x, y, angle);
    // The curves are read in the object's own coordinates; the placement brings them into its
    // view's and the view's placement onto the layout sheet, where the drawing's outlines meet.
    const ViewPlacement view = GetViewPlacement(GetViewNumber()).value_or(ViewPlacement{});
    for (const NContourPtr& contour : contours) {
        NPolygonPtr polygon = contour->ToPolygon();
        if (!polygon) continue;
        polygon->RemoveCollinearPoints();
        if (polygon->points.empty()) continue;
        // The placement angle is in degrees, so 90 becomes Pi / 2. The view's position is added
        // after scaling; added before, a position of (100, 50) at scale 0.5 would count as (50,
        // 25).
        polygon->MoveAndRotate(x, y, angle * Pi / 180.0);
        polygon->Scale(view.scale);
        polygon->Translate({view.x, view.y});
        outlines.push_back(polygon);
    }
    SortByBoxAreaDescending(outlines);
}

// Appends the outer outline first and the holes after it. All checks run before the first append,
// so a doubled curve or an open chain leaves the list as it was, with one message naming the
// object.
void NMacroObject::ReadContours(std::vector<NPolygonPtr>& contours) {
    if (!object_) return;
    ApproximationGroups groups;
    DrawingObjectList curves;
    CollectElementaryCurves(Container(), curves, CurveReadTolerance, groups);
    std::vector<NSegmentPtr> chords;
    for (const ComPtr<IHostDrawingObject>& curve : curves)
        if (NSegmentPtr chord = ChordOf(curve)) chords.push_back(chord);
    if (chords.empty()) return;

    auto report = [this](UINT message) {
        const std::u16string text = LoadResString(message) + u" " + GetName();
        LONG result = 0;
        ThrowIfFailed(HostApplication->MessageBox(BStr(text).Get(), BStr(u"").Get(), kWarningBoxFlags, &result));
    };
    for (std::size_t i = 0; i < chords.size(); ++i)
        for (std::size_t k = i + 1; k < chords.size(); ++k)
            if (chords[i]->start == chords[k]->start && chords[i]->end == chords[k]->end) {
                report(kUnreadableOutlineString);
                return;
            }

    std::vector<NContourPtr> chains;
    BuildContours(chords, chains);
    for (const NContourPtr& chain : chains) {
        if (chain->segments.empty()) return;
        // A full circle is a single chord whose start and end coincide, so it counts as closed.
        if (!(chain->segments.front()->start == chain->segments.back()->end)) {
            report(kOpenOutlineString);
            return;
        }
    }

    std::vector<std::pair<NContourPtr, NPolygonPtr>> pairs;
    for (const NContourPtr& chain : chains) {
        NContour pieces;
        // Sizes are compared on the true pieces, since chords can lose the shape altogether: that
        // of a full circle has no extent.
        for (const NSegmentPtr& chord : chain->segments) AppendTrueSegments(chord, pieces);
        NPolygonPtr polygon = pieces.ToPolygon();
        if (polygon) pairs.emplace_back(chain, polygon);
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.second->BoxArea() > b.second->BoxArea(); });

    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const bool outer = i == 0;
        auto& [chain, polygon] = pairs[i];
        polygon->UpdateBoundingBox();
        // The outer chain is made counterclockwise and the others clockwise. A counterclockwise
        // hole gives true against false and is reversed. The chain is turned, not the polygon,
        // because the outline is built afresh from the chain.
        if (polygon->IsCounterClockwise() != outer) chain->Reverse();
        NPolygonPtr outline = BuildCurveOutline(chain->segments, CurveReadTolerance);
        if (!outline) continue;
        outline->RemoveRepeatedPoints();
        outline->RemoveCollinearPoints();
        // The points of a hole end up in the opposite order to the one its chain was given above.
        if (!outer) outline->ReverseOrder();
        if (!outline->points.empty()) contours.push_back(outline);
    }
}

}  // namespace nesting
