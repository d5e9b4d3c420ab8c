#include "geometry/join_polygon_pair.h"

#include "geometry/constants.h"
#include "geometry/primitives.h"
#include "host/access/host2d.h"

#include <cmath>
#include <vector>

namespace nesting {
namespace {

// The outline's points cyclically from the end vertex of its longest edge round to the start vertex.
void AppendFromEdgeEnd(const std::vector<NPoint>& points, std::size_t from, std::size_t to,
                       std::vector<NPoint>& out) {
    const std::size_t n = points.size();
    for (std::size_t k = to;; k = (k + 1) % n) {
        out.push_back(points[k]);
        if (k == from) break;
    }
}

// Leaves out a listed point where it lies on the straight run between its remaining neighbours.
void DropWhereStraight(std::vector<NPoint>& points, const std::vector<std::size_t>& candidates) {
    const std::size_t n = points.size();
    std::vector<char> dropped(n, 0);
    const auto previous = [&](std::size_t k) {
        do k = (k + n - 1) % n;
        while (dropped[k]);
        return k;
    };
    const auto next = [&](std::size_t k) {
        do k = (k + 1) % n;
        while (dropped[k]);
        return k;
    };
    std::size_t left = n;
    for (std::size_t k : candidates) {
        if (left <= 3) break;
        if (IsPointOnSegment(points[previous(k)], points[next(k)], points[k])) {
            dropped[k] = 1;
            --left;
        }
    }
    std::vector<NPoint> kept;
    kept.reserve(left);
    for (std::size_t k = 0; k < n; ++k)
        if (!dropped[k]) kept.push_back(points[k]);
    points = std::move(kept);
}

}  // namespace

NPolygonPtr JoinPolygonPair(const NPolygonPtr& first, const NPolygonPtr& second, double gap, double& dx,
                            double& dy, double& angle) {
    if (!first || !second || first->points.empty() || second->points.empty()) return nullptr;
    std::size_t fromA = 0, toA = 0, fromB = 0, toB = 0;
    const NSegmentPtr edgeA = first->LongestEdge(fromA, toA);
    const NSegmentPtr edgeB = second->LongestEdge(fromB, toB);
    if (!edgeA || !edgeB) return nullptr;
    const NPoint dirA = edgeA->end - edgeA->start;
    const NPoint dirB = edgeB->end - edgeB->start;
    const double lengthA = std::hypot(dirA.x, dirA.y);
    if (lengthA < GeometryTolerance || std::hypot(dirB.x, dirB.y) < GeometryTolerance) return nullptr;

    // Turn B's edge direction onto the reverse of A's: by half a turn less the signed angle from A's
    // direction to B's.
    const double fromAToB = std::atan2(dirA.x * dirB.y - dirA.y * dirB.x, dirA.x * dirB.x + dirA.y * dirB.y);
    double turn = 180.0 - fromAToB * RadToDeg;
    if (turn >= 180.0) turn -= 360.0;

    // The turned end of B's edge lands on the start of A's edge, then moves out by the gap along the
    // normal on the right of A's edge direction (outside a counter-clockwise outline).
    double rx = 0.0, ry = 0.0;
    Host2D::RotatePoint(edgeB->end.x, edgeB->end.y, 0.0, 0.0, turn, &rx, &ry);
    const double shiftX = edgeA->start.x - rx + gap * dirA.y / lengthA;
    const double shiftY = edgeA->start.y - ry - gap * dirA.x / lengthA;

    std::vector<NPoint> placedB;
    placedB.reserve(second->points.size());
    for (const NPoint& p : second->points) {
        double x = 0.0, y = 0.0;
        Host2D::RotatePoint(p.x, p.y, 0.0, 0.0, turn, &x, &y);
        placedB.push_back({x + shiftX, y + shiftY});
    }

    // A from its edge's end round to its edge's start, then B likewise: the walk crosses over to B
    // where B's edge ends (at A's edge start) and back where B's edge starts.
    std::vector<NPoint> joint;
    joint.reserve(first->points.size() + placedB.size());
    AppendFromEdgeEnd(first->points, fromA, toA, joint);
    const std::size_t countA = joint.size();
    AppendFromEdgeEnd(placedB, fromB, toB, joint);

    // Of outlines with four or more points the common edge's end points are left out where the joint
    // outline runs straight through them; a triangle keeps all three.
    std::vector<std::size_t> candidates;
    const bool trimA = first->points.size() >= 4, trimB = placedB.size() >= 4;
    if (trimA) candidates.push_back(countA - 1);
    if (trimB) candidates.push_back(countA);
    if (trimB) candidates.push_back(joint.size() - 1);
    if (trimA) candidates.push_back(0);
    if (!candidates.empty()) DropWhereStraight(joint, candidates);

    dx = shiftX;
    dy = shiftY;
    angle = turn;
    return std::make_shared<NPolygon>(NPoint{0.0, 0.0}, joint);
}

}  // namespace nesting
