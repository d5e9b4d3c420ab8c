/*
 * Edits and transforms an outline stored as a cyclic list of points, the last joining back to the
 * first. Clean-up methods mark points first and let EraseMarked close the gaps in one go.
 * Translate, MoveAndRotate and Rotate refresh bounds at the end; methods that insert, drop or snap
 * points leave it alone, so a caller that reads bounds afterwards calls UpdateBoundingBox first,
 * as MergePolygons does.
 */
#include "geometry/npolygon.h"

#include "geometry/primitives.h"

#include <algorithm>

namespace nesting {
namespace {

// Removes the points whose positions are marked, keeping the order of the rest.
void EraseMarked(std::vector<NPoint>& points, const std::vector<char>& marked) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!marked[i]) points[kept++] = points[i];
    points.resize(kept);
}

}  // namespace

NPolygon::NPolygon(const NPoint& origin, const std::vector<NPoint>& points) : origin(origin), points(points) {
    UpdateBoundingBox();
}

NPolygonPtr NPolygon::MakeCopy() const { return std::make_shared<NPolygon>(NPoint{}, points); }

bool NPolygon::IsSameShape(const NPolygon& other) const {
    if (points.empty() || other.points.empty() || points.size() != other.points.size()) return false;
    // The shift cancels position but not the start vertex: the same square listed from another
    // corner counts as different.
    const NPoint shift = points[0] - other.points[0];
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!(points[i] == other.points[i] + shift)) return false;
    return true;
}

// Appending (0,0), (5,0), (10,0), (10,5), (0,0) to an empty outline leaves (0,0), (10,0), (10,5).
void NPolygon::AppendPoints(const std::vector<NPoint>& newPoints) {
    for (std::size_t i = 0; i < newPoints.size(); ++i) {
        const NPoint& p = newPoints[i];
        const std::size_t n = points.size();
        if (n >= 2) {
            if (i + 1 == newPoints.size() && p == points.front()) continue;  // the closing repeat
            if (IsCollinear(points[n - 2], points[n - 1], p)) points[n - 1] = p;  // a straight run keeps its end
            else points.push_back(p);
        } else if (n == 0 || !(p == points.back())) {
            points.push_back(p);
        }
    }
}

void NPolygon::InsertBefore(std::size_t index, const NPoint& point) {
    if (points.empty()) return;
    // By position: on an outline that touches itself an equal vertex may stand on another edge.
    const std::size_t at = std::min(index, points.size());
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(at), point);
}

void NPolygon::GetPoints(std::vector<NPoint>& out) const { out.insert(out.end(), points.begin(), points.end()); }

void NPolygon::ReverseOrder() { std::reverse(points.begin(), points.end()); }

void NPolygon::AddUniquePoint(const NPoint& point) {
    if (std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
}

void NPolygon::RemovePoint(const NPoint& point) {
    const auto it = std::find(points.begin(), points.end(), point);
    if (it != points.end()) points.erase(it);
}

void NPolygon::RemoveRepeatedPoints() {
    const std::size_t n = points.size();
    if (n == 0) return;
    std::vector<char> marked(n, 0);
    // Starting from the last point tests the seam too, so a repeated first point goes. When all
    // points coincide, all are marked and the outline ends up empty.
    const NPoint* previous = &points[n - 1];
    for (std::size_t i = 0; i < n; ++i) {
        if (points[i].IsNear(*previous, 0.001)) marked[i] = 1;
        previous = &points[i];
    }
    EraseMarked(points, marked);
}

bool NPolygon::RemoveCollinearPoints() {
    if (points.size() < 3) return false;
    // Consecutive copies of one vertex go first, so that a repeated corner keeps one copy instead of
    // every copy counting as collinear with its twin.
    bool removed = false;
    std::size_t kept = 1;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (!(points[i] == points[kept - 1])) points[kept++] = points[i];
    while (kept > 1 && points[kept - 1] == points[0]) --kept;
    if (kept != points.size()) {
        points.resize(kept);
        removed = true;
    }
    const std::size_t n = points.size();
    if (n < 3) return removed;
    std::vector<char> marked(n, 0);
    bool any = false;
    // Marks are set against the full list, so one removal does not alter a neighbour's test: in
    // (0,0), (5,0), (10,0), (10,10), (0,10) just (5,0) goes.
    for (std::size_t i = 0; i < n; ++i) {
        const NPoint& prev = points[(i + n - 1) % n];
        const NPoint& next = points[(i + 1) % n];
        if (IsCollinear(prev, points[i], next)) marked[i] = any = true;
    }
    if (any) EraseMarked(points, marked);
    return removed || any;
}

void NPolygon::Straighten() {
    const std::size_t n = points.size();
    if (n < 3) return;
    for (std::size_t j = 1; j < n; ++j) {
        // q is already snapped, so a run of nearly level edges takes the height of its first
        // point. From (0,0) to (100,0.05) the ratio is 0.0005, and y becomes 0.
        const NPoint q = points[j - 1];
        const double dx = std::fabs(points[j].x - q.x), dy = std::fabs(points[j].y - q.y);
        if (dy > 0 && dx / dy < 0.001) points[j].x = q.x;  // nearly vertical
        if (dx > 0 && dy / dx < 0.001) points[j].y = q.y;  // nearly horizontal
    }
    std::vector<char> marked(n, 0);
    // The reference stays at the last kept point while points are dropped, so distances are
    // measured from a surviving vertex. The final point is never marked.
    NPoint reference = points[n - 1];
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (PointLineDistance(reference, points[k + 1], points[k]) < 0.1) marked[k] = 1;
        else reference = points[k];
    }
    EraseMarked(points, marked);
}

void NPolygon::RoundUp() {
    // Comparisons need the unrounded values: neighbours sharing an x or y then share the rounded
    // one, which keeps upright and level edges so. Subtracting the tolerance stops a value a hair
    // above 10 from becoming 11.
    const std::vector<NPoint> before = points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool sameX = i > 0 && std::fabs(before[i].x - before[i - 1].x) < GeometryTolerance;
        const bool sameY = i > 0 && std::fabs(before[i].y - before[i - 1].y) < GeometryTolerance;
        points[i].x = sameX ? points[i - 1].x : std::ceil(before[i].x - GeometryTolerance);
        points[i].y = sameY ? points[i - 1].y : std::ceil(before[i].y - GeometryTolerance);
    }
}

void NPolygon::UpdateBoundingBox() {
    bounds = NRect{};
    for (const NPoint& p : points) bounds.Add(p);
}

void NPolygon::Translate(const NPoint& v) {
    origin += v;
    for (NPoint& p : points) p += v;
    UpdateBoundingBox();
}

// The origin moves first, so the turn is about its new place; angle is in radians.
void NPolygon::MoveAndRotate(double dx, double dy, double angle) {
    const NPoint v{dx, dy};
    origin += v;
    for (NPoint& p : points) p += v;
    Rotate(std::cos(angle), std::sin(angle));
}

// Expects the cosine and sine of one angle; other pairs would also scale. With origin (10,10), c 0
// and s 1, (12,10) goes to (10,12).
void NPolygon::Rotate(double c, double s) {
    for (NPoint& p : points) {
        const NPoint d = p - origin;
        p = {origin.x + d.x * c - d.y * s, origin.y + d.x * s + d.y * c};
    }
    UpdateBoundingBox();
}

void NPolygon::RotateBy(double angle) { Rotate(std::cos(angle), std::sin(angle)); }

void NPolygon::Scale(double factor) {
    for (NPoint& p : points) p *= factor;
}

// Negating y flips the winding; reversing the order restores it.
void NPolygon::MirrorY() {
    for (NPoint& p : points) p.y = -p.y;
    ReverseOrder();
}

void NPolygon::AppendChildren(const NPolygon& other) {
    // Inserting a vector's own range into itself is undefined behaviour.
    if (&other == this) return;
    children.insert(children.end(), other.children.begin(), other.children.end());
}

bool NPolygon::HasChild(const NPolygonPtr& child) const {
    return std::find(children.begin(), children.end(), child) != children.end();
}

}  // namespace nesting
