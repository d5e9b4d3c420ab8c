// Host2D::BuildEquidistant: the offset of a closed contour at a distance, on the side of the
// contour's direction that the record names (side 1 right, 0 left; a negative distance goes to the
// other side), drawn as a host draws it: true lines and arcs with round corners, as a new contour
// object in the current view holding them (layout-sheet coordinates). An inward offset that
// vanishes gives 0; one that pinches gives several loops.
//
// The offset region is found by Clipper on a fine polygon of the contour; each edge of the region's
// outline is then traced back to what generated it (the parallel of a line, the concentric circle of
// an arc, or the round corner about a vertex), and runs of one generator become one line or arc.
#include "host/access/host2d_geometry.h"

#include "standin/curve_pieces.h"
#include "standin/host_state.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <optional>

using namespace standin;

namespace Host2D {

namespace {

constexpr double kScale = 1e5;          // Clipper units per millimetre
constexpr double kInputChord = 2e-4;    // deviation of the fine polygon from the contour's arcs
constexpr double kTraceTolerance = 1e-3;  // how far an outline point may lie from its generator

// What an edge of the offset outline lies on: a line or a circle.
struct Generator {
    bool circle = false;
    Point a, b;        // the line's ends (the offset of a straight piece)
    Point centre;
    double radius = 0;

    bool Holds(Point p) const {
        if (circle) return std::fabs(Distance(p, centre) - radius) < kTraceTolerance;
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len < 1e-12) return false;
        const double along = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len;
        const double across = ((p.x - a.x) * dy - (p.y - a.y) * dx) / len;
        return std::fabs(across) < kTraceTolerance && along > -kTraceTolerance && along < len + kTraceTolerance;
    }
};

std::vector<Generator> Generators(const std::vector<CurvePiece>& loop, double distance) {
    std::vector<Generator> lines, circles, corners;
    for (const CurvePiece& piece : loop) {
        if (piece.arc) {
            for (double r : {piece.radius + distance, piece.radius - distance})
                if (r > kTraceTolerance) circles.push_back({true, {}, {}, piece.centre, r});
        } else {
            const double dx = piece.b.x - piece.a.x, dy = piece.b.y - piece.a.y, len = std::hypot(dx, dy);
            if (len < 1e-12) continue;
            for (double s : {1.0, -1.0}) {
                const Point n{s * dy / len * distance, -s * dx / len * distance};
                lines.push_back({false, {piece.a.x + n.x, piece.a.y + n.y}, {piece.b.x + n.x, piece.b.y + n.y}, {}, 0});
            }
        }
        corners.push_back({true, {}, {}, piece.a, distance});
    }
    // Lines first: an edge that fits a line is straight; then arcs, then round corners.
    lines.insert(lines.end(), circles.begin(), circles.end());
    lines.insert(lines.end(), corners.begin(), corners.end());
    return lines;
}

// The crossing of two generators nearest to a point, when one lies near it.
std::optional<Point> Crossing(const Generator& g, const Generator& h, Point near) {
    std::vector<Point> candidates;
    auto lineCircle = [&](const Generator& line, const Generator& circle) {
        const double dx = line.b.x - line.a.x, dy = line.b.y - line.a.y;
        const double fx = line.a.x - circle.centre.x, fy = line.a.y - circle.centre.y;
        const double a = dx * dx + dy * dy, b = 2 * (fx * dx + fy * dy), c = fx * fx + fy * fy - circle.radius * circle.radius;
        const double disc = b * b - 4 * a * c;
        if (a <= 0) return;
        // A tangent line touches where the rounding may leave no crossing: take the foot then.
        const double root = std::sqrt(std::max(0.0, disc));
        for (double t : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) candidates.push_back({line.a.x + t * dx, line.a.y + t * dy});
    };
    if (!g.circle && !h.circle) {
        const double rx = g.b.x - g.a.x, ry = g.b.y - g.a.y, sx = h.b.x - h.a.x, sy = h.b.y - h.a.y;
        const double den = rx * sy - ry * sx;
        if (std::fabs(den) < 1e-12 * std::hypot(rx, ry) * std::hypot(sx, sy)) return std::nullopt;
        const double t = ((h.a.x - g.a.x) * sy - (h.a.y - g.a.y) * sx) / den;
        candidates.push_back({g.a.x + t * rx, g.a.y + t * ry});
    } else if (g.circle != h.circle) {
        lineCircle(g.circle ? h : g, g.circle ? g : h);
    } else {
        const double d = Distance(g.centre, h.centre);
        if (d < 1e-12) return std::nullopt;
        const double a = (g.radius * g.radius - h.radius * h.radius + d * d) / (2 * d);
        const double hh = std::sqrt(std::max(0.0, g.radius * g.radius - a * a));
        const Point m{g.centre.x + a * (h.centre.x - g.centre.x) / d, g.centre.y + a * (h.centre.y - g.centre.y) / d};
        candidates.push_back({m.x + hh * (h.centre.y - g.centre.y) / d, m.y - hh * (h.centre.x - g.centre.x) / d});
        candidates.push_back({m.x - hh * (h.centre.y - g.centre.y) / d, m.y + hh * (h.centre.x - g.centre.x) / d});
    }
    std::optional<Point> best;
    for (const Point& p : candidates)
        if (Distance(p, near) < 10 * kTraceTolerance && (!best || Distance(p, near) < Distance(*best, near))) best = p;
    return best;
}

ClipperLib::IntPoint ToClipper(Point p) {
    return {static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
            static_cast<ClipperLib::cInt>(std::llround(p.y * kScale))};
}
Point FromClipper(const ClipperLib::IntPoint& p) {
    return {static_cast<double>(p.X) / kScale, static_cast<double>(p.Y) / kScale};
}

// One loop of the offset outline as lines and arcs.
std::vector<CurvePiece> TraceLoop(const std::vector<Point>& points, const std::vector<Generator>& generators) {
    const std::size_t n = points.size();
    std::vector<int> owner(n, -1);  // generator of edge i (from point i to i + 1)
    int last = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point p = points[i], q = points[(i + 1) % n];
        const Point mid{(p.x + q.x) / 2, (p.y + q.y) / 2};
        auto fits = [&](const Generator& g) { return g.Holds(p) && g.Holds(q) && (g.circle || g.Holds(mid)); };
        if (last < static_cast<int>(generators.size()) && fits(generators[last])) {
            owner[i] = last;
            continue;
        }
        for (std::size_t k = 0; k < generators.size(); ++k)
            if (fits(generators[k])) {
                owner[i] = last = static_cast<int>(k);
                break;
            }
    }
    auto sameGenerator = [&](int x, int y) {
        if (x < 0 || y < 0) return false;
        const Generator &g = generators[x], &h = generators[y];
        if (x == y) return true;
        if (g.circle != h.circle) return false;
        if (g.circle) return Distance(g.centre, h.centre) < kTraceTolerance && std::fabs(g.radius - h.radius) < kTraceTolerance;
        return false;
    };
    // Start at an edge whose generator differs from the one before it.
    std::size_t start = 0;
    bool oneRun = true;
    for (std::size_t i = 0; i < n; ++i)
        if (!sameGenerator(owner[i], owner[(i + n - 1) % n])) {
            start = i;
            oneRun = false;
            break;
        }
    std::vector<CurvePiece> pieces;
    std::vector<int> owners;
    if (oneRun && owner[0] >= 0 && generators[owner[0]].circle) {
        const Generator& g = generators[owner[0]];
        double turn = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Point p = points[i], q = points[(i + 1) % n];
            turn += (p.x - g.centre.x) * (q.y - g.centre.y) - (p.y - g.centre.y) * (q.x - g.centre.x);
        }
        CurvePiece circle = CurvePiece::Circle(g.centre, g.radius);
        pieces.push_back(turn >= 0 ? circle : circle.Reversed());
        return pieces;
    }
    for (std::size_t k = 0; k < n;) {
        const std::size_t i = (start + k) % n;
        std::size_t runEnd = k + 1;
        while (runEnd < n && owner[i] >= 0 && sameGenerator(owner[(start + runEnd) % n], owner[i])) ++runEnd;
        const Point from = points[i];
        const Point to = points[(start + runEnd) % n];
        if (owner[i] >= 0 && generators[owner[i]].circle) {
            const Generator& g = generators[owner[i]];
            double turn = 0;
            for (std::size_t j = k; j < runEnd; ++j) {
                const Point p = points[(start + j) % n], q = points[(start + j + 1) % n];
                turn += (p.x - g.centre.x) * (q.y - g.centre.y) - (p.y - g.centre.y) * (q.x - g.centre.x);
            }
            pieces.push_back(CurvePiece::Arc(g.centre, g.radius, from, to, turn >= 0));
        } else {
            pieces.push_back(CurvePiece::Line(from, to));
        }
        owners.push_back(owner[i]);
        k = runEnd;
    }
    // Where two pieces meet, the exact crossing of their generators replaces Clipper's rounded point.
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        CurvePiece& before = pieces[k];
        CurvePiece& after = pieces[(k + 1) % pieces.size()];
        const int g = owners[k], h = owners[(k + 1) % pieces.size()];
        if (g < 0 || h < 0) continue;
        if (const std::optional<Point> exact = Crossing(generators[g], generators[h], before.b)) {
            before.b = *exact;
            after.a = *exact;
        }
    }
    return pieces;
}

}  // namespace

std::uint32_t BuildEquidistant(const EquidistantRecord& record) {
    if (FAILED(Host().faults().Check("BuildEquidistant"))) return 0;
    Document* document = nullptr;
    Object* contour = Host().FindObject(static_cast<std::uint32_t>(record.contour), &document);
    if (!contour || document->views.empty()) return 0;
    std::vector<PieceLoop> loops = ChainPieces(ElementaryPieces(*document, *contour), 1e-6);
    if (loops.size() != 1 || !loops[0].closed) return 0;
    const std::vector<CurvePiece>& loop = loops[0].pieces;

    const View& view = document->CurrentView();
    double distance = record.distance * view.scale;
    bool right = record.side == 1;
    if (Host().equidistantOnWrongSide) right = !right;
    if (distance < 0) {
        right = !right;
        distance = -distance;
    }
    if (distance < 1e-9) return 0;
    const double area = SignedArea(loop);
    const bool counterClockwise = area > 0;
    // Right of a counter-clockwise loop is outside it.
    const bool outward = right == counterClockwise;

    ClipperLib::Path path;
    for (const CurvePiece& piece : loop) {
        const std::vector<Point> points = piece.Chords(kInputChord);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) path.push_back(ToClipper(points[i]));
    }
    ClipperLib::ClipperOffset offset;
    offset.ArcTolerance = kInputChord * kScale;
    offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths solution;
    offset.Execute(solution, (outward ? distance : -distance) * kScale);
    if (solution.empty()) return 0;

    const std::vector<Generator> generators = Generators(loop, distance);
    std::vector<std::vector<CurvePiece>> traced;
    for (const ClipperLib::Path& result : solution) {
        if (result.size() < 3) continue;
        std::vector<Point> points;
        for (const ClipperLib::IntPoint& p : result) points.push_back(FromClipper(p));
        std::vector<CurvePiece> pieces = TraceLoop(points, generators);
        // Each loop runs the way the contour runs.
        if ((SignedArea(pieces) > 0) != counterClockwise) {
            std::vector<CurvePiece> reversed;
            for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) reversed.push_back(it->Reversed());
            pieces = std::move(reversed);
        }
        traced.push_back(std::move(pieces));
    }
    if (traced.empty()) return 0;

    const std::uint32_t ref = AddServiceObject(*document, view.number, 0, std::make_unique<ContourObject>());
    document->Find(ref)->style = record.style;
    for (const auto& pieces : traced)
        for (const CurvePiece& piece : pieces) {
            auto object = PieceObject(piece);
            object->style = record.style;
            AddServiceObject(*document, view.number, ref, std::move(object));
        }
    return ref;
}

}  // namespace Host2D
