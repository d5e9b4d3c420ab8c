#include "geometry/merge_polygons.h"

#include "geometry/box_grid.h"
#include "geometry/chaining.h"
#include "geometry/edge_bands.h"
#include "geometry/near_point_set.h"
#include "geometry/point_in_polygon.h"
#include "geometry/primitives.h"

#include <algorithm>
#include <cmath>

namespace nesting {
namespace {

NPoint Midpoint(const NPoint& a, const NPoint& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

NPoint FirstPoint(const NPolygon& p) { return p.points.empty() ? p.origin : p.points.front(); }
NPoint LastPoint(const NPolygon& p) { return p.points.empty() ? p.origin : p.points.back(); }

bool Contains(const std::vector<NPoint>& list, const NPoint& p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

bool IsVertex(const NPolygon& p, const NPoint& v) { return Contains(p.points, v); }

std::vector<NRect> BoundsOf(const std::vector<NPolygonPtr>& polygons) {
    std::vector<NRect> out;
    out.reserve(polygons.size());
    for (const NPolygonPtr& p : polygons) out.push_back(p->bounds);
    return out;
}

// Whether the edge's box, widened by the tolerance, meets the box.
bool EdgeReaches(const NPoint& a, const NPoint& b, const NRect& box) {
    const double t = GeometryTolerance;
    return std::min(a.x, b.x) - t <= box.maxX && box.minX <= std::max(a.x, b.x) + t &&
           std::min(a.y, b.y) - t <= box.maxY && box.minY <= std::max(a.y, b.y) + t;
}

// Makes every crossing with the other copies a vertex of each copy. A vertex of the other copy
// lying on an edge of this one becomes a vertex too: along a stretch that two outlines share, both
// then have the same vertices, so the duplicate test finds the second copy of every edge of it.
void InsertCrossings(std::vector<NPolygonPtr>& copies) {
    std::vector<IntersectionPoint> crossings;
    std::vector<std::size_t> nearEdges;
    // Copies whose boxes do not meet share nothing; the boxes stay as they are while points go in.
    const BoxGrid grid(BoundsOf(copies), 2 * GeometryTolerance);
    std::vector<std::uint32_t> others;
    for (const NPolygonPtr& a : copies) {
        grid.Near(a->bounds, others);
        for (std::uint32_t other : others) {
            const NPolygonPtr& b = copies[other];
            if (a == b) continue;
            crossings.clear();
            a->IntersectPolygon(*b, crossings);
            std::size_t inserted = 0;
            for (const IntersectionPoint& c : crossings) {
                if (IsVertex(*a, c.point)) continue;
                a->InsertBefore(c.thisIndex + inserted, c.point);
                ++inserted;
            }
            if (!a->bounds.Intersects(b->bounds)) continue;
            // A vertex of the other copy on this one's outline lies where the two boxes meet; the
            // edges reaching that part are found once. After an insertion the full test decides.
            const NRect meet{std::max(a->bounds.minX, b->bounds.minX) - GeometryTolerance,
                             std::max(a->bounds.minY, b->bounds.minY) - GeometryTolerance,
                             std::min(a->bounds.maxX, b->bounds.maxX) + GeometryTolerance,
                             std::min(a->bounds.maxY, b->bounds.maxY) + GeometryTolerance};
            nearEdges.clear();
            const std::size_t n = a->points.size();
            for (std::size_t s = 0; s < n; ++s)
                if (EdgeReaches(a->points[s], a->points[(s + 1) % n], meet)) nearEdges.push_back(s);
            bool insertedHere = false;
            for (const NPoint& v : b->points) {
                if (!a->bounds.ContainsPoint(v)) continue;
                if (!insertedHere && std::none_of(nearEdges.begin(), nearEdges.end(), [&](std::size_t s) {
                        return IsPointOnSegment(a->points[s], a->points[(s + 1) % n], v);
                    }))
                    continue;
                std::size_t edge = 0;
                if (IsVertex(*a, v) || !a->FindEdgeOf(v, edge)) continue;
                a->InsertBefore(edge, v);
                insertedHere = true;
            }
        }
    }
}

class EdgeRule {
public:
    EdgeRule(const std::vector<NPolygonPtr>& copies, int rule)
        : copies_(copies), bounds_(BoundsOf(copies)), grid_(bounds_, 2 * GeometryTolerance), rule_(rule) {
        bands_.reserve(copies.size());
        for (const NPolygonPtr& c : copies) bands_.emplace_back(c->points);
    }

    // Whether the edge g->p of copy index keeps its place in the result.
    bool Keeps(std::size_t index, const NPoint& g, const NPoint& p) const {
        const NPoint m = Midpoint(g, p);
        if ((rule_ == MergeUnion || rule_ == MergeDifference) && OnAnotherOutline(index, m)) return KeepsShared(g, p);
        if (rule_ == MergeUnion) {
            for (std::uint32_t s : grid_.Near(m))
                if (s != index && Inside(s, m)) return false;
            return true;
        }
        if (rule_ == MergeDifference) {
            for (std::size_t s = 0; s < copies_.size(); ++s) {
                if (s == index) continue;
                const bool inside = Inside(s, m);
                if (index == 0 && inside) return false;
                if (index != 0 && !inside) return false;
            }
            return true;
        }
        return true;
    }

private:
    bool Inside(std::size_t s, const NPoint& q) const {
        return bounds_[s].ContainsPoint(q) && IsPointInPolygon(copies_[s]->points, bands_[s], q, false);
    }

    bool OnAnotherOutline(std::size_t index, const NPoint& m) const {
        for (std::uint32_t s : grid_.Near(m))
            if (s != index && bounds_[s].ContainsPoint(m) && IsPointOnBoundary(copies_[s]->points, bands_[s], m))
                return true;
        return false;
    }

    // Whether a point lies in the region the rule builds.
    bool InResult(const NPoint& q) const {
        if (rule_ == MergeUnion) {
            for (std::uint32_t s : grid_.Near(q))
                if (Inside(s, q)) return true;
            return false;
        }
        if (!Inside(0, q)) return false;
        for (std::size_t s = 1; s < copies_.size(); ++s)
            if (Inside(s, q)) return false;
        return true;
    }

    // An edge lying on another outline (touching or coincident outlines) is a boundary of the result
    // exactly when the result lies on one side of it only; its midpoint alone cannot tell.
    bool KeepsShared(const NPoint& g, const NPoint& p) const {
        const double length = std::hypot(p.x - g.x, p.y - g.y);
        if (length == 0.0) return false;
        // Far enough off the edge to clear the on-outline tolerance, which is an area (1e-4 / length).
        const double offset = std::max(1e-3, 4 * GeometryTolerance / length);
        const NPoint m = Midpoint(g, p);
        const NPoint normal{-(p.y - g.y) / length * offset, (p.x - g.x) / length * offset};
        return InResult(m + normal) != InResult(m - normal);
    }

    const std::vector<NPolygonPtr>& copies_;
    std::vector<NRect> bounds_;  // the copies' boxes side by side, for the many box tests
    BoxGrid grid_;  // the copies' boxes, for the tests that ask whether any copy holds a point
    std::vector<EdgeBands> bands_;
    int rule_;
};

// Cuts every copy into runs of kept edges. A copy that keeps every edge gives a whole loop, which
// is an outline of the result by itself: it goes to loops, not to the pieces to be chained, since
// once its repeated first point is cleaned away its ends would no longer meet, and a piece of
// another outline touching that point would be chained into it.
std::vector<NPolygonPtr> CutIntoPieces(const std::vector<NPolygonPtr>& copies, int rule,
                                       std::vector<NPolygonPtr>& loops) {
    const EdgeRule edgeRule(copies, rule);
    std::vector<NPolygonPtr> pieces;
    NearPointSet pieceMidpoints;  // the edge midpoints of the pieces cut so far, for the duplicate test
    std::vector<NPoint> run;
    bool whole = true;  // every edge of the current copy kept so far
    const auto store = [&] {
        auto piece = std::make_shared<NPolygon>(NPoint{}, run);
        const std::size_t k = run.size();
        for (std::size_t i = 0; i < k; ++i) pieceMidpoints.Insert(Midpoint(run[i == 0 ? k - 1 : i - 1], run[i]));
        (whole ? loops : pieces).push_back(std::move(piece));
        run.clear();
        whole = false;
    };
    for (std::size_t index = 0; index < copies.size(); ++index) {
        const std::vector<NPoint>& pts = copies[index]->points;
        const std::size_t n = pts.size();
        run.clear();
        whole = true;
        for (std::size_t step = 0; step < n; ++step) {
            // The closing edge first, then point 0 to point 1, ..., point n-2 to point n-1.
            const NPoint& g = pts[step == 0 ? n - 1 : step - 1];
            const NPoint& p = pts[step == 0 ? 0 : step];
            const NPoint m = Midpoint(g, p);
            if (pieceMidpoints.Contains(m)) {
                whole = false;
                run.push_back(g);
                store();
                continue;
            }
            if (!edgeRule.Keeps(index, g, p)) {
                whole = false;
                if (!run.empty()) {
                    run.push_back(g);
                    store();
                }
                continue;
            }
            run.push_back(g);
            if (step + 1 == n) {
                run.push_back(p);
                store();
            }
        }
    }
    return pieces;
}

}  // namespace

void RemoveDegeneratePolygons(std::vector<NPolygonPtr>& polygons) {
    std::erase_if(polygons, [](const NPolygonPtr& p) { return !p || p->points.size() < 2; });
}

void SplitPiecesAtJunctions(std::vector<NPolygonPtr>& pieces) {
    std::vector<NPolygonPtr> created;
    std::vector<NPoint> junctions;
    std::vector<char> cut(pieces.size(), 0);
    for (std::size_t ci = 0; ci < pieces.size(); ++ci) {
        const std::vector<NPoint>& pts = pieces[ci]->points;
        const std::size_t n = pts.size();
        if (n < 3) continue;
        std::size_t b = 0;
        for (std::size_t i = 1; i + 1 < n; ++i) {
            for (std::size_t gi = 0; gi < pieces.size(); ++gi) {
                if (gi == ci) continue;
                const NPolygon& g = *pieces[gi];
                if (!(pts[i] == FirstPoint(g) || pts[i] == LastPoint(g))) continue;
                created.push_back(std::make_shared<NPolygon>(
                    NPoint{}, std::vector<NPoint>(pts.begin() + static_cast<std::ptrdiff_t>(b),
                                                  pts.begin() + static_cast<std::ptrdiff_t>(i) + 1)));
                junctions.push_back(pts[i]);
                b = i;
                cut[ci] = 1;
            }
        }
        if (cut[ci])
            created.push_back(std::make_shared<NPolygon>(
                NPoint{}, std::vector<NPoint>(pts.begin() + static_cast<std::ptrdiff_t>(b), pts.end())));
    }
    if (created.empty()) return;
    std::vector<NPolygonPtr> remaining;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (!cut[i]) remaining.push_back(pieces[i]);
    std::vector<NPoint> ends;
    for (const NPolygonPtr& p : remaining) {
        ends.push_back(FirstPoint(*p));
        ends.push_back(LastPoint(*p));
    }
    std::vector<NPolygonPtr> classA, classB, classC;
    for (const NPolygonPtr& p : created) {
        const NPoint f = FirstPoint(*p), l = LastPoint(*p);
        if (Contains(junctions, f) && Contains(junctions, l)) classA.push_back(p);
        else if (Contains(ends, f) && Contains(ends, l)) classB.push_back(p);
        else classC.push_back(p);
    }
    pieces = std::move(remaining);
    pieces.insert(pieces.end(), classB.begin(), classB.end());
    pieces.insert(pieces.end(), classA.begin(), classA.end());
    pieces.insert(pieces.end(), classC.begin(), classC.end());
}

bool MergePolygons(const std::vector<NPolygonPtr>& polygons, int rule, std::vector<NPolygonPtr>& out) {
    if (polygons.size() < 2) return false;
    std::vector<NPolygonPtr> copies;
    for (const NPolygonPtr& p : polygons)
        if (p && !p->points.empty()) copies.push_back(std::make_shared<NPolygon>(NPoint{}, p->points));
    InsertCrossings(copies);
    for (const NPolygonPtr& c : copies) c->RemoveRepeatedPoints();
    RemoveDegeneratePolygons(copies);
    if (copies.empty()) return false;
    for (const NPolygonPtr& c : copies) c->UpdateBoundingBox();
    std::vector<NPolygonPtr> loops;
    std::vector<NPolygonPtr> pieces = CutIntoPieces(copies, rule, loops);
    for (const NPolygonPtr& loop : loops) {
        loop->RemoveRepeatedPoints();
        if (loop->points.size() < 2) continue;
        loop->RemoveCollinearPoints();
        loop->UpdateBoundingBox();
        out.push_back(loop);
    }
    for (const NPolygonPtr& p : pieces) p->RemoveRepeatedPoints();
    RemoveDegeneratePolygons(pieces);
    SplitPiecesAtJunctions(pieces);
    BuildPolygons(pieces, out);
    return !out.empty();
}

}  // namespace nesting
