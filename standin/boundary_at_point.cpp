// Host2D::BuildBoundaryAtPoint: the closed boundary around a point among the current view's curves
// (free and temporary lines, every curve, the contents of macro objects; texts and fills are no
// boundaries), with the islands inside it, drawn as new lines and arcs on layer 0 of the current
// view (layout-sheet coordinates) and gathered in a group. 0 when no closed region holds the point.
//
// The curves are cut at every crossing into a plane graph; its faces are walked with the face on
// the left, so bounded faces run counter-clockwise and the outer edge of every connected part runs
// clockwise. The region is the smallest counter-clockwise face around the point; its islands are
// the outermost clockwise edges of other parts that lie inside it.
#include "host/access/host2d_geometry.h"

#include "standin/curve_pieces.h"
#include "standin/host_state.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace standin;

namespace Host2D {

namespace {

constexpr double kNodeTolerance = 1e-6;
constexpr double kPointChord = 1e-3;  // fineness of the polygons used for point-in-face tests

struct Crossings {
    std::vector<double> at;  // fractions where a piece is cut
};

void CrossLineLine(const CurvePiece& p, const CurvePiece& q, Crossings& cp, Crossings& cq) {
    const double rx = p.b.x - p.a.x, ry = p.b.y - p.a.y, sx = q.b.x - q.a.x, sy = q.b.y - q.a.y;
    const double den = rx * sy - ry * sx;
    if (std::fabs(den) < 1e-15) return;
    const double qpx = q.a.x - p.a.x, qpy = q.a.y - p.a.y;
    const double t = (qpx * sy - qpy * sx) / den, u = (qpx * ry - qpy * rx) / den;
    const double e = 1e-9;
    if (t < -e || t > 1 + e || u < -e || u > 1 + e) return;
    cp.at.push_back(std::clamp(t, 0.0, 1.0));
    cq.at.push_back(std::clamp(u, 0.0, 1.0));
}

// The points where the line through p crosses the circle of q.
std::vector<Point> LineCircle(const CurvePiece& p, Point centre, double radius) {
    const double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y, fx = p.a.x - centre.x, fy = p.a.y - centre.y;
    const double a = dx * dx + dy * dy, b = 2 * (fx * dx + fy * dy), c = fx * fx + fy * fy - radius * radius;
    const double disc = b * b - 4 * a * c;
    if (a <= 0 || disc < -1e-12 * a) return {};
    const double root = std::sqrt(std::max(0.0, disc));
    std::vector<Point> points;
    for (double t : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) points.push_back({p.a.x + t * dx, p.a.y + t * dy});
    return points;
}

std::vector<Point> CircleCircle(Point c1, double r1, Point c2, double r2) {
    const double d = Distance(c1, c2);
    if (d < 1e-12 || d > r1 + r2 + 1e-12 || d < std::fabs(r1 - r2) - 1e-12) return {};
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const Point m{c1.x + a * (c2.x - c1.x) / d, c1.y + a * (c2.y - c1.y) / d};
    return {{m.x + h * (c2.y - c1.y) / d, m.y - h * (c2.x - c1.x) / d},
            {m.x - h * (c2.y - c1.y) / d, m.y + h * (c2.x - c1.x) / d}};
}

void Cut(const CurvePiece& p, const CurvePiece& q, Crossings& cp, Crossings& cq) {
    if (!p.arc && !q.arc) return CrossLineLine(p, q, cp, cq);
    std::vector<Point> candidates;
    if (p.arc && q.arc) candidates = CircleCircle(p.centre, p.radius, q.centre, q.radius);
    else if (p.arc) candidates = LineCircle(q, p.centre, p.radius);
    else candidates = LineCircle(p, q.centre, q.radius);
    for (const Point& x : candidates) {
        const double u = p.ParameterOf(x), v = q.ParameterOf(x);
        if (Distance(p.At(u), x) < kNodeTolerance * 10 && Distance(q.At(v), x) < kNodeTolerance * 10) {
            cp.at.push_back(u);
            cq.at.push_back(v);
        }
    }
}

struct Edge {
    CurvePiece piece;
    int from = 0, to = 0;
    bool alive = true;
};

struct Graph {
    std::vector<Point> nodes;
    std::vector<Edge> edges;

    int Node(Point p) {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (Distance(nodes[i], p) < kNodeTolerance * 10) return static_cast<int>(i);
        nodes.push_back(p);
        return static_cast<int>(nodes.size()) - 1;
    }
};

// Direction of leaving a node along a piece, taken a little way along it so that a line and an arc
// that touch there still come apart.
double LeavingAngle(const CurvePiece& piece) {
    const double u = std::min(1e-3, 0.5);
    const Point q = piece.At(u);
    return std::atan2(q.y - piece.a.y, q.x - piece.a.x);
}

// A half-edge: edge index and direction.
struct Half {
    int edge;
    bool forward;
};

struct Face {
    std::vector<CurvePiece> pieces;
    std::vector<Point> polygon;
    double area = 0.0;
};

bool Inside(const std::vector<Point>& polygon, Point p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point &a = polygon[i], &b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

std::vector<Face> Faces(std::vector<CurvePiece> pieces) {
    // Full circles are cut in two so that every edge joins two nodes.
    std::vector<Crossings> cuts(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        cuts[i].at = {0.0, 1.0};
        if (pieces[i].full) cuts[i].at.push_back(0.5);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            Cut(pieces[i], pieces[j], cuts[i], cuts[j]);
            // Ends lying on the other piece (T-junctions and overlaps).
            for (int k = 0; k < 2; ++k) {
                const CurvePiece& p = k ? pieces[j] : pieces[i];
                const CurvePiece& q = k ? pieces[i] : pieces[j];
                Crossings& cq = k ? cuts[i] : cuts[j];
                for (Point end : {p.a, p.b}) {
                    const double u = q.ParameterOf(end);
                    if (Distance(q.At(u), end) < kNodeTolerance * 10) cq.at.push_back(u);
                }
            }
        }
    Graph graph;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::vector<double>& at = cuts[i].at;
        std::sort(at.begin(), at.end());
        for (std::size_t k = 1; k < at.size(); ++k) {
            const CurvePiece part = pieces[i].Part(at[k - 1], at[k]);
            if (part.Length() < kNodeTolerance * 100) continue;
            Edge edge{part, graph.Node(part.a), graph.Node(part.b)};
            if (edge.from == edge.to) continue;
            // The same stretch drawn twice counts once.
            const Point mid = part.At(0.5);
            bool twice = false;
            for (const Edge& other : graph.edges)
                if (((other.from == edge.from && other.to == edge.to) || (other.from == edge.to && other.to == edge.from)) &&
                    Distance(other.piece.At(0.5), mid) < kNodeTolerance * 100)
                    twice = true;
            if (!twice) graph.edges.push_back(edge);
        }
    }
    // Loose ends bound nothing.
    for (bool pruned = true; pruned;) {
        pruned = false;
        std::vector<int> degree(graph.nodes.size(), 0);
        for (const Edge& e : graph.edges)
            if (e.alive) ++degree[e.from], ++degree[e.to];
        for (Edge& e : graph.edges)
            if (e.alive && (degree[e.from] == 1 || degree[e.to] == 1)) {
                e.alive = false;
                pruned = true;
            }
    }
    // Half-edges leaving each node, counter-clockwise.
    std::vector<std::vector<std::pair<double, Half>>> around(graph.nodes.size());
    for (std::size_t i = 0; i < graph.edges.size(); ++i) {
        const Edge& e = graph.edges[i];
        if (!e.alive) continue;
        around[e.from].push_back({LeavingAngle(e.piece), {static_cast<int>(i), true}});
        around[e.to].push_back({LeavingAngle(e.piece.Reversed()), {static_cast<int>(i), false}});
    }
    for (auto& list : around)
        std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    auto key = [](Half h) { return h.edge * 2 + (h.forward ? 0 : 1); };
    std::vector<bool> walked(graph.edges.size() * 2, false);
    std::vector<Face> faces;
    for (std::size_t i = 0; i < graph.edges.size(); ++i) {
        if (!graph.edges[i].alive) continue;
        for (bool forward : {true, false}) {
            Half h{static_cast<int>(i), forward};
            if (walked[key(h)]) continue;
            Face face;
            while (!walked[key(h)]) {
                walked[key(h)] = true;
                const Edge& e = graph.edges[h.edge];
                face.pieces.push_back(h.forward ? e.piece : e.piece.Reversed());
                const int node = h.forward ? e.to : e.from;
                // Next: the half-edge just clockwise of the way back.
                const auto& list = around[node];
                std::size_t back = 0;
                for (std::size_t k = 0; k < list.size(); ++k)
                    if (list[k].second.edge == h.edge && list[k].second.forward != h.forward) back = k;
                h = list[(back + list.size() - 1) % list.size()].second;
            }
            face.area = SignedArea(face.pieces);
            for (const CurvePiece& piece : face.pieces) {
                const std::vector<Point> points = piece.Chords(kPointChord);
                face.polygon.insert(face.polygon.end(), points.begin(), points.end() - 1);
            }
            faces.push_back(std::move(face));
        }
    }
    return faces;
}

}  // namespace

std::uint32_t BuildBoundaryAtPoint(int, double x, double y, int) {
    if (FAILED(Host().faults().Check("BuildBoundaryAtPoint"))) return 0;
    Document* document = Host().ActiveDocument();
    if (!document || document->views.empty()) return 0;
    const View& view = document->CurrentView();
    const Point p = view.ToSheet({x, y});

    std::vector<CurvePiece> pieces;
    for (auto& [ref, object] : document->objects) {
        if (object->parent != 0 || object->view != view.number || object->Type() == kTypeGroup) continue;
        const std::vector<CurvePiece> more = ElementaryPieces(*document, *object);
        pieces.insert(pieces.end(), more.begin(), more.end());
    }
    const std::vector<Face> faces = Faces(std::move(pieces));

    const Face* region = nullptr;
    for (const Face& face : faces)
        if (face.area > 0 && Inside(face.polygon, p) && (!region || face.area < region->area)) region = &face;
    if (!region) return 0;
    std::vector<const Face*> islands;
    for (const Face& face : faces) {
        if (face.area >= 0 || Inside(face.polygon, p)) continue;
        const Point sample = face.pieces[0].At(0.5);
        if (!Inside(region->polygon, sample)) continue;
        islands.push_back(&face);
    }
    // Only the outermost islands: one inside another island belongs to a region of its own.
    std::vector<const Face*> outermost;
    for (const Face* island : islands) {
        bool nested = false;
        for (const Face* other : islands)
            if (other != island && -other->area > -island->area && Inside(other->polygon, island->pieces[0].At(0.5)))
                nested = true;
        if (!nested) outermost.push_back(island);
    }

    const std::uint32_t groupRef = AddServiceObject(*document, view.number, 0, std::make_unique<GroupObject>());
    std::vector<std::uint32_t> members;
    auto draw = [&](const Face& face) {
        for (const CurvePiece& piece : face.pieces)
            members.push_back(AddServiceObject(*document, view.number, 0, PieceObject(piece)));
    };
    draw(*region);
    for (const Face* island : outermost) draw(*island);
    static_cast<GroupObject*>(document->Find(groupRef))->members = members;
    return groupRef;
}

}  // namespace Host2D
