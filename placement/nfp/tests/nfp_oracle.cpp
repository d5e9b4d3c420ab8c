/*
 * Computes the reference no-fit region with Clipper and measures single placements against it.
 * Rings in millimetres pass through ToPath into integer micrometre paths, Clipper unites or
 * intersects these, and the results are divided back to millimetres. Only the gap between outlines
 * is measured on the unrounded coordinates. The functions share no state, so they can be called in
 * any order.
 */
#include "placement/nfp/tests/nfp_oracle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace libnfporb::testing {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Needs at least one point, because front() of an empty ring is undefined.
NfpRing MakeRing(const Points& points) {
    NfpRing ring;
    for (auto [x, y] : points) ring.push_back({x, y});
    ring.push_back(ring.front());
    return ring;
}

// Swapping coordinates avoids the rounding of sine and cosine: (3, 1) becomes (-1, 3). The double
// modulo also accepts negative turns, so -1 acts as 3.
NfpRing Turned(const NfpRing& ring, int quarterTurns) {
    NfpRing out = ring;
    for (NfpPoint& p : out)
        for (int k = 0; k < ((quarterTurns % 4) + 4) % 4; ++k) p = {-p.y, p.x};
    return out;
}

NfpRing TurnedByDegrees(const NfpRing& ring, double degrees) {
    const double radians = degrees * std::acos(-1.0) / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    NfpRing out;
    for (const NfpPoint& p : ring) out.push_back({c * p.x - s * p.y, s * p.x + c * p.y});
    return out;
}

NfpRing Moved(const NfpRing& ring, double dx, double dy) {
    NfpRing out = ring;
    for (NfpPoint& p : out) p = {p.x + dx, p.y + dy};
    return out;
}

NfpPolygon Moved(const NfpPolygon& polygon, double dx, double dy) {
    NfpPolygon out{Moved(polygon.outer, dx, dy), {}};
    for (const NfpRing& hole : polygon.holes) out.holes.push_back(Moved(hole, dx, dy));
    return out;
}

// Positive for a counter-clockwise ring. The first step joins the last entry to the first; if
// these are the same point it adds zero, so a closing repeat does no harm.
double RingArea(const NfpRing& ring) {
    double twice = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const NfpPoint& a = ring[i == 0 ? ring.size() - 1 : i - 1];
        const NfpPoint& b = ring[i];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0;
}

Path ToPath(const NfpRing& ring, double dx, double dy) {
    Path path;
    // Clipper treats the path as closed, so the repeated vertex is dropped. The shift is added
    // before rounding, so each coordinate is rounded once: 20.0004 mm becomes 20000.
    const std::size_t n = ring.size() > 1 && ring.front() == ring.back() ? ring.size() - 1 : ring.size();
    for (std::size_t i = 0; i < n; ++i)
        path.push_back(IntPoint(static_cast<cInt>(std::llround((ring[i].x + dx) * kUnitsPerMm)),
                                static_cast<cInt>(std::llround((ring[i].y + dy) * kUnitsPerMm))));
    return path;
}

namespace {

// A's material as paths: outline counter-clockwise, holes clockwise.
Paths Material(const NfpPolygon& A, double dx, double dy) {
    Paths paths;
    Path outer = ToPath(A.outer, dx, dy);
    // Under the non-zero fill rule the outline counts +1 and a hole -1, so the inside of a hole
    // sums to 0 and stays empty. A hole running the same way as the outline would be filled.
    if (!ClipperLib::Orientation(outer)) ClipperLib::ReversePath(outer);
    paths.push_back(outer);
    for (const NfpRing& hole : A.holes) {
        Path h = ToPath(hole, dx, dy);
        if (ClipperLib::Orientation(h)) ClipperLib::ReversePath(h);
        paths.push_back(h);
    }
    return paths;
}

double Perimeter(const Path& path) {
    double length = 0.0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const IntPoint& a = path[i == 0 ? path.size() - 1 : i - 1];
        const IntPoint& b = path[i];
        length += std::hypot(static_cast<double>(b.X - a.X), static_cast<double>(b.Y - a.Y));
    }
    return length / kUnitsPerMm;
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay;
    const double len2 = vx * vx + vy * vy;
    // The projection is clamped to the segment: for the point (5, 3) and the segment (0, 0) to (4,
    // 0), t is 1.25 and becomes 1, giving the distance to (4, 0). A segment of zero length uses
    // its start.
    double t = len2 > 0.0 ? ((px - ax) * vx + (py - ay) * vy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

bool SegmentsCross(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    auto orient = [](double px, double py, double qx, double qy, double rx, double ry) {
        return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    const double o1 = orient(ax, ay, bx, by, cx, cy), o2 = orient(ax, ay, bx, by, dx, dy);
    const double o3 = orient(cx, cy, dx, dy, ax, ay), o4 = orient(cx, cy, dx, dy, bx, by);
    // True only for a proper crossing. Segments that merely touch or overlap in line return false;
    // for these SegmentDistance yields the zero gap.
    return ((o1 > 0) != (o2 > 0)) && ((o3 > 0) != (o4 > 0)) && o1 != 0 && o2 != 0 && o3 != 0 && o4 != 0;
}

}  // namespace

OracleRegion Oracle(const NfpPolygon& A, const NfpRing& B) {
    Path minusB = ToPath(B);
    // B overlaps A at a shift exactly when that shift is a point of A minus a point of B, hence
    // the mirrored outline.
    for (IntPoint& p : minusB) p = IntPoint(-p.X, -p.Y);
    const Paths material = Material(A, 0.0, 0.0);

    Paths sweep;
    ClipperLib::MinkowskiSum(minusB, material, sweep, true);
    // Where the two outlines meet says nothing of placements with one shape wholly inside the
    // other. A moved by minus B's first vertex covers B inside A; the mirrored B put at a vertex
    // of A covers A inside B.
    Paths translates = Material(A, -B.front().x, -B.front().y);
    Path minusBAtA = minusB;
    for (IntPoint& p : minusBAtA) p = IntPoint(p.X + material[0][0].X, p.Y + material[0][0].Y);
    translates.push_back(minusBAtA);

    ClipperLib::Clipper clipper;
    clipper.AddPaths(sweep, ClipperLib::ptSubject, true);
    clipper.AddPaths(translates, ClipperLib::ptClip, true);
    Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);

    // Positions of B's first vertex rather than of the origin of B's frame.
    const cInt sx = std::llround(B.front().x * kUnitsPerMm), sy = std::llround(B.front().y * kUnitsPerMm);
    OracleRegion region;
    for (Path& path : united) {
        // Clipper returns outer outlines and holes in opposite directions, and a shift leaves the
        // direction alone, so it can sort them afterwards.
        for (IntPoint& p : path) p = IntPoint(p.X + sx, p.Y + sy);
        (ClipperLib::Orientation(path) ? region.outers : region.holes).push_back(path);
    }
    return region;
}

double OracleRegion::OuterArea() const {
    double area = 0.0;
    // Holes are not subtracted, because the sum is compared with ring 0 alone, which goes round
    // the outside.
    for (const Path& path : outers) area += ClipperLib::Area(path);
    return area / (kUnitsPerMm * kUnitsPerMm);
}

double OracleRegion::OuterPerimeter() const {
    double length = 0.0;
    for (const Path& path : outers) length += Perimeter(path);
    return length;
}

double DistanceToPaths(const Paths& paths, double x, double y) {
    // Without paths the largest double is returned, so a caller can take the minimum over outlines
    // and holes even if there are no holes.
    double best = std::numeric_limits<double>::max();
    for (const Path& path : paths)
        for (std::size_t i = 0; i < path.size(); ++i) {
            const IntPoint& a = path[i == 0 ? path.size() - 1 : i - 1];
            const IntPoint& b = path[i];
            best = std::min(best, SegmentDistance(x, y, a.X / kUnitsPerMm, a.Y / kUnitsPerMm, b.X / kUnitsPerMm,
                                                  b.Y / kUnitsPerMm));
        }
    return best;
}

Placement PlaceAndMeasure(const NfpPolygon& A, const NfpRing& B, const NfpPoint& q) {
    const double dx = q.x - B.front().x, dy = q.y - B.front().y;
    Path placed = ToPath(B, dx, dy);
    if (!ClipperLib::Orientation(placed)) ClipperLib::ReversePath(placed);

    ClipperLib::Clipper clipper;
    clipper.AddPaths(Material(A, 0.0, 0.0), ClipperLib::ptSubject, true);
    clipper.AddPath(placed, ClipperLib::ptClip, true);
    Paths common;
    clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double overlap = 0.0;
    // Area is signed, so holes in the common region subtract themselves.
    for (const Path& path : common) overlap += ClipperLib::Area(path);

    // The gap is measured in doubles, between vertices of one outline and edges of the other.
    std::vector<NfpRing> rings{A.outer};
    rings.insert(rings.end(), A.holes.begin(), A.holes.end());
    const NfpRing moved = Moved(B, dx, dy);
    double gap = std::numeric_limits<double>::max();
    for (const NfpRing& ring : rings) {
        // Edges run from one entry to the next, so the rings must carry their closing repeat or
        // the last edge would be left out.
        for (std::size_t i = 1; i < ring.size(); ++i)
            for (std::size_t k = 1; k < moved.size(); ++k) {
                const NfpPoint &a = ring[i - 1], &b = ring[i], &c = moved[k - 1], &d = moved[k];
                if (SegmentsCross(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y)) {
                    gap = 0.0;
                    continue;
                }
                // Segments that do not cross are closest at an end of one of them. Testing the
                // start points is enough, since each end point is the start of the next edge in a
                // closed ring.
                gap = std::min({gap, SegmentDistance(c.x, c.y, a.x, a.y, b.x, b.y),
                                SegmentDistance(a.x, a.y, c.x, c.y, d.x, d.y)});
            }
    }
    return {overlap / (kUnitsPerMm * kUnitsPerMm), gap};
}

}  // namespace libnfporb::testing
