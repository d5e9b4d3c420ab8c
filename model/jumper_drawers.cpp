/*
 * Draws a bridge's arcs and lines and later reshapes the same primitives in place. The strip types
 * differ in ComputeCorners; the shared code joins c1 to c2 and c3 to c4 with lines, c3 to c1 with
 * the arc round p, and c2 to c4 with the arc round q. halfWidth must be set before either drawing
 * or updating, and UpdateGeometry changes only primitives obtained by drawing or by Bind. The
 * corners are in the container's coordinates after DrawStrip but relative to p after
 * UpdateGeometry.
 */
#include "model/jumper_drawers.h"

#include "geometry/constants.h"
#include "geometry/primitives.h"
#include "host/access/primitives.h"
#include "model/jumper_params.h"

namespace nesting {

namespace {

constexpr LONG kBridgeLineStyle = 2;

template <class Primitive>
void UpdateHostObject(const ComPtr<Primitive>& primitive) {
    ThrowIfFailed(ComPtr<IHostDrawingObject>(primitive)->Update());
}

void SetArcEnds(const ComPtr<IHostArc>& arc, NPoint first, NPoint second, double radius) {
    ThrowIfFailed(arc->SetX1(first.x));
    ThrowIfFailed(arc->SetY1(first.y));
    ThrowIfFailed(arc->SetX2(second.x));
    ThrowIfFailed(arc->SetY2(second.y));
    ThrowIfFailed(arc->SetRadius(radius));
    UpdateHostObject(arc);
}

void SetLineEnds(const ComPtr<IHostLineSegment>& line, NPoint from, NPoint to) {
    ThrowIfFailed(line->SetX1(from.x));
    ThrowIfFailed(line->SetY1(from.y));
    ThrowIfFailed(line->SetX2(to.x));
    ThrowIfFailed(line->SetY2(to.y));
    UpdateHostObject(line);
}

}  // namespace

JumperDrawer::~JumperDrawer() = default;

// Fills only the empty slots, so primitives already held are kept; moving the drawer to another
// twin needs Unbind first. The index decides the role: arc 0 belongs to the base point, arc 1 to
// the second end.
void JumperDrawer::Bind(const NestingMacroObjectPtr& twin) {
    if (!twin) return;
    if (!firstArc) firstArc = twin->GetArc(0);
    if (!secondArc) secondArc = twin->GetArc(1);
    if (!firstLine) firstLine = twin->GetLineSegment(0);
    if (!secondLine) secondLine = twin->GetLineSegment(1);
}

void JumperDrawer::Unbind() {
    firstArc = nullptr;
    secondArc = nullptr;
    firstLine = nullptr;
    secondLine = nullptr;
}

void JumperDrawer::CollectObjects(std::vector<ComPtr<IHostDrawingObject>>& list) const {
    if (firstArc) list.emplace_back(firstArc);
    if (secondArc) list.emplace_back(secondArc);
    if (firstLine) list.emplace_back(firstLine);
    if (secondLine) list.emplace_back(secondLine);
}

void JumperDrawer::DrawCircle(const ComPtr<IHostDrawingContainer>& container, NPoint p) {
    // Start and end coincide: the host draws the whole circle.
    firstArc = CreateArc(container, p, {0.0, 0.0}, {0.0, 0.0}, halfWidth, true, kBridgeLineStyle);
}

void JumperDrawer::DrawStrip(const ComPtr<IHostDrawingContainer>& container, NPoint p, NPoint q, bool twoPoints) {
    NPoint n;
    if (!twoPoints || !StripNormal(p, q, n)) return DrawCircle(container, p);
    ComputeCorners(p, q);
    const auto& [c1, c2, c3, c4] = corners;
    firstArc = CreateArc(container, p, c3, c1, halfWidth, true, kBridgeLineStyle);
    // The direction depends on the drawer because a type may swap the corners at q; the same
    // direction would then bend the arc to the other side.
    secondArc = CreateArc(container, q, c2, c4, halfWidth, SecondArcCounterClockwise(), kBridgeLineStyle);
    firstLine = CreateLineSegment(container, c1.x, c1.y, c2.x, c2.y, kBridgeLineStyle);
    secondLine = CreateLineSegment(container, c3.x, c3.y, c4.x, c4.y, kBridgeLineStyle);
}

void JumperDrawer::UpdateGeometry(bool twoPoints, NPoint p, NPoint q) {
    // The radius is set before the strip test, so a circle, or a bridge whose ends coincide, still
    // follows a change of width.
    if (firstArc) {
        ThrowIfFailed(firstArc->SetRadius(halfWidth));
        UpdateHostObject(firstArc);
    }
    NPoint n;
    if (!twoPoints || !StripNormal(p, q, n)) return;
    ComputeCorners(p, q);
    // The twin's contents are relative to its base point: with p at (100, 50) a corner at (100,
    // 51) becomes (0, 1). The first arc's centre therefore needs no update, while the second's is
    // set to q - p.
    for (NPoint& c : corners) c -= p;
    const auto& [c1, c2, c3, c4] = corners;
    if (firstArc) SetArcEnds(firstArc, c3, c1, halfWidth);
    if (secondArc) {
        const NPoint centre = q - p;
        ThrowIfFailed(secondArc->SetXc(centre.x));
        ThrowIfFailed(secondArc->SetYc(centre.y));
        SetArcEnds(secondArc, c2, c4, halfWidth);
    }
    if (firstLine) SetLineEnds(firstLine, c1, c2);
    if (secondLine) SetLineEnds(secondLine, c3, c4);
}

// Gives a vector of length halfWidth at right angles to the line from p to q. For p = (0, 0), q =
// (10, 0) and halfWidth 1 it is (0, -1), the right-hand side when y points up. The negated
// comparison also rejects a NaN length.
bool JumperDrawer::StripNormal(NPoint p, NPoint q, NPoint& n) const {
    const double length = Distance(p, q);
    // Coinciding ends give the strip no direction.
    if (!(length >= GeometryTolerance)) {
        n = {0.0, 0.0};
        return false;
    }
    n = {(q.y - p.y) * halfWidth / length, (p.x - q.x) * halfWidth / length};
    return true;
}

void CircleJumperDrawer::Draw(const ComPtr<IHostDrawingContainer>& container, NPoint p, NPoint, bool) {
    DrawCircle(container, p);
}

void CircleJumperDrawer::ComputeCorners(NPoint, NPoint) {}

void StripJumperDrawer::Draw(const ComPtr<IHostDrawingContainer>& container, NPoint p, NPoint q, bool twoPoints) {
    DrawStrip(container, p, q, twoPoints);
}

void DoubleJumperDrawer::ComputeCorners(NPoint p, NPoint q) {
    // The result can be ignored because DrawStrip and UpdateGeometry have already turned away
    // coinciding ends; a zero n would merely put the corners on the end points.
    NPoint n;
    StripNormal(p, q, n);
    corners = {p - n, q - n, p + n, q + n};
}

void LeftJumperDrawer::ComputeCorners(NPoint p, NPoint q) {
    NPoint n;
    StripNormal(p, q, n);
    // Both sides are the same edge, so the two lines coincide, and each arc starts and ends at one
    // point, which makes it a whole circle.
    corners = {p - n, q - n, p - n, q - n};
}

void RightJumperDrawer::ComputeCorners(NPoint p, NPoint q) {
    NPoint n;
    StripNormal(p, q, n);
    corners = {p + n, q + n, p + n, q + n};
}

void CrossJumperDrawer::ComputeCorners(NPoint p, NPoint q) {
    NPoint n;
    StripNormal(p, q, n);
    // The sign of n changes between the ends, so the lines cross halfway: with the numbers at
    // StripNormal, (0, 1) to (10, -1) and (0, -1) to (10, 1) meet at (5, 0).
    corners = {p - n, q + n, p + n, q - n};
}

JumperDrawerPtr MakeJumperDrawer(std::int32_t type) {
    switch (static_cast<JumperType>(type)) {
    case JumperType::Break:
    case JumperType::Start:
        return std::make_shared<CircleJumperDrawer>();
    case JumperType::DoubleBridge:
    case JumperType::CutoutBridge:
    case JumperType::DoubleTransition:
        return std::make_shared<DoubleJumperDrawer>();
    case JumperType::LeftBridge:
    case JumperType::LeftTransition:
        return std::make_shared<LeftJumperDrawer>();
    case JumperType::RightBridge:
    case JumperType::RightTransition:
        return std::make_shared<RightJumperDrawer>();
    case JumperType::CrossBridge:
    case JumperType::CrossTransition:
        return std::make_shared<CrossJumperDrawer>();
    }
    // A number outside the enumeration ends up here; Jumper::Rebuild then stops without a drawer.
    return nullptr;
}

}  // namespace nesting
