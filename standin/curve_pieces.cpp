/*
 * Breaks drawing objects into lines and circular arcs and does the geometry on those pieces.
 * ElementaryPieces gets the frame from ReportFrame, and PiecesInFrame then walks the object and
 * whatever it holds, carrying the map down and applying it to each piece as it is added. The arc
 * calculations rest on the start point, end point, centre and direction together, so these must
 * agree. PieceObject and AddServiceObject lead back from a piece to an object in the document,
 * marked so that it is not mapped a second time.
 */
#include "standin/curve_pieces.h"

#include "standin/host_state.h"

#include <algorithm>
#include <cmath>

namespace standin {
namespace {

const double kPi = std::acos(-1.0);

Point Sub(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }

// Normalised into [0, 2 pi).
double Turn(double angle) {
    angle = std::fmod(angle, 2 * kPi);
    return angle < 0 ? angle + 2 * kPi : angle;
}

double AngleOf(Point centre, Point p) { return std::atan2(p.y - centre.y, p.x - centre.x); }

Point OnCircle(Point centre, double radius, double angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// Arcs stay circular only under a map that scales evenly, and the radius relies on that: a scale
// of 2 has determinant 4, whose root doubles the radius. A mirroring map has a negative
// determinant and reverses the direction of travel.
CurvePiece MapPiece(const CurvePiece& piece, const Affine& m) {
    const double det = m.a * m.d - m.b * m.c;
    CurvePiece mapped = piece;
    mapped.a = m.Apply(piece.a);
    mapped.b = m.Apply(piece.b);
    if (piece.arc) {
        mapped.centre = m.Apply(piece.centre);
        mapped.radius = piece.radius * std::sqrt(std::fabs(det));
        if (det < 0) mapped.ccw = !piece.ccw;
    }
    return mapped;
}

// The piece from p to q whose arc turns by 4 atan(bulge).
CurvePiece BulgePiece(Point p, Point q, double bulge) {
    const double chord = Distance(p, q);
    // Both values are divisors below, so a segment with either one near zero is given as a line.
    if (std::fabs(bulge) < 1e-12 || chord < 1e-12) return CurvePiece::Line(p, q);
    const Point mid{(p.x + q.x) / 2, (p.y + q.y) / 2};
    const Point left{-(q.y - p.y) / chord, (q.x - p.x) / chord};
    // The centre lies on the perpendicular through the chord's middle. From (0, 0) to (2, 0) with
    // bulge 0.5 the offset is 1 * 0.75 / 1 = 0.75, which gives centre (1, 0.75) and radius 1.25.
    // Bulge 1 gives offset 0, a half circle, and a negative bulge puts the centre on the other
    // side.
    const double offset = chord / 2 * (1 - bulge * bulge) / (2 * bulge);
    const Point centre{mid.x + left.x * offset, mid.y + left.y * offset};
    return CurvePiece::Arc(centre, Distance(centre, p), p, q, bulge > 0);
}

void AppendPieces(Document& document, const Object& object, const Affine& m, std::vector<CurvePiece>& out, int depth);

void AppendMembers(Document& document, std::uint32_t holder, const Affine& m, std::vector<CurvePiece>& out,
                   int depth) {
    for (Object* member : document.Members(holder)) AppendPieces(document, *member, m, out, depth + 1);
}

void AppendPieces(Document& document, const Object& object, const Affine& m, std::vector<CurvePiece>& out, int depth) {
    if (depth > 64) return;  // containers nest only a few levels deep; a cycle must not hang the host
    auto add = [&](const CurvePiece& piece) { out.push_back(MapPiece(piece, m)); };
    if (auto* line = dynamic_cast<const LineObject*>(&object)) {
        add(CurvePiece::Line(line->p1, line->p2));
    } else if (auto* circle = dynamic_cast<const CircleObject*>(&object)) {
        add(CurvePiece::Circle(circle->centre, circle->radius));
    } else if (auto* arc = dynamic_cast<const ArcObject*>(&object)) {
        // The radius rules; ends off the circle stand for the points of the circle in their direction,
        // and coinciding ends (wherever they lie) make the whole circle.
        const double radius = arc->radius > 0 ? arc->radius : Distance(arc->centre, arc->p1);
        if (Distance(arc->p1, arc->p2) < 1e-9) {
            const CurvePiece circle = CurvePiece::Circle(arc->centre, radius);
            add(arc->ccw ? circle : circle.Reversed());
        } else {
            // Moves a point along its ray from the centre onto the circle; a point at the centre
            // has no direction and is taken at angle 0.
            const auto onCircle = [&](Point p) {
                const double d = Distance(arc->centre, p);
                return d > 0 ? Point{arc->centre.x + (p.x - arc->centre.x) * radius / d,
                                     arc->centre.y + (p.y - arc->centre.y) * radius / d}
                             : Point{arc->centre.x + radius, arc->centre.y};
            };
            add(CurvePiece::Arc(arc->centre, radius, onCircle(arc->p1), onCircle(arc->p2), arc->ccw));
        }
    } else if (auto* rectangle = dynamic_cast<const RectangleObject*>(&object)) {
        const Point c = rectangle->corner;
        const Point corners[] = {c, {c.x + rectangle->length, c.y}, {c.x + rectangle->length, c.y + rectangle->width},
                                 {c.x, c.y + rectangle->width}};
        for (int i = 0; i < 4; ++i) add(CurvePiece::Line(corners[i], corners[(i + 1) % 4]));
    } else if (auto* polyline = dynamic_cast<const PolylineObject*>(&object)) {
        const std::size_t n = polyline->vertices.size();
        // Closed with 4 vertices gives 4 pieces, open gives 3, and 2 vertices give one piece
        // either way. The test of n keeps n - 1 from wrapping round on an empty list.
        const std::size_t pieces = polyline->closed && n > 2 ? n : (n ? n - 1 : 0);
        for (std::size_t i = 0; i < pieces; ++i) {
            // The bulge list may be shorter than the vertex list; segments without an entry are
            // straight.
            const double bulge = i < polyline->bulges.size() ? polyline->bulges[i] : 0.0;
            add(BulgePiece(polyline->vertices[i], polyline->vertices[(i + 1) % n], bulge));
        }
    } else if (auto* macro = dynamic_cast<const MacroObject*>(&object)) {
        // The macro object's placement acts first and m after it, so nested ones build up the
        // whole map on the way down.
        AppendMembers(document, macro->ref, Compose(m, macro->Placement()), out, depth);
    } else if (auto* group = dynamic_cast<const GroupObject*>(&object)) {
        // A group names its members by reference, and one no longer in the document is skipped.
        // Members marked sheetFrame already store report coordinates, so m must not be applied to
        // them.
        for (std::uint32_t ref : group->members)
            if (Object* member = document.Find(ref))
                AppendPieces(document, *member, member->sheetFrame ? Affine{} : m, out, depth + 1);
    } else if (dynamic_cast<const ContourObject*>(&object)) {
        AppendMembers(document, object.ref, m, out, depth);
    }
}

}  // namespace

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

CurvePiece CurvePiece::Line(Point from, Point to) {
    CurvePiece piece;
    piece.a = from;
    piece.b = to;
    return piece;
}

// Ends closer than 1e-9 make the piece a full circle. The flag is needed because the end angles
// alone cannot tell a whole turn from none.
CurvePiece CurvePiece::Arc(Point centre, double radius, Point from, Point to, bool ccw) {
    CurvePiece piece;
    piece.arc = true;
    piece.centre = centre;
    piece.radius = radius;
    piece.a = from;
    piece.b = to;
    piece.ccw = ccw;
    piece.full = Distance(from, to) < 1e-9;
    return piece;
}

CurvePiece CurvePiece::Circle(Point centre, double radius) {
    const Point start{centre.x + radius, centre.y};
    return Arc(centre, radius, start, start, true);
}

double CurvePiece::Sweep() const {
    if (!arc) return 0.0;
    if (full) return ccw ? 2 * kPi : -2 * kPi;
    // From 0 to 90 degrees this gives pi/2 counter-clockwise, and pi/2 - 2 pi = -3 pi/2 clockwise.
    const double turn = Turn(AngleOf(centre, b) - AngleOf(centre, a));
    return ccw ? turn : turn - 2 * kPi;
}

double CurvePiece::Length() const { return arc ? std::fabs(Sweep()) * radius : Distance(a, b); }

Point CurvePiece::At(double u) const {
    if (!arc) return {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)};
    // The ends are returned as stored, not recomputed, so that neighbouring pieces still meet.
    // Fractions beyond 0 and 1 stop at the ends of an arc, whereas a line runs on past them.
    if (u <= 0) return a;
    if (u >= 1) return b;
    return OnCircle(centre, radius, AngleOf(centre, a) + u * Sweep());
}

double CurvePiece::ParameterOf(Point p) const {
    if (!arc) {
        const Point d = Sub(b, a);
        const double len2 = d.x * d.x + d.y * d.y;
        // A line of no length has no direction to project on; its start is the answer.
        if (len2 <= 0) return 0.0;
        return std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.0, 1.0);
    }
    const double sweep = Sweep();
    // The turn from a to p in the arc's own direction, comparable with its extent. On a
    // counter-clockwise arc from 0 to 90 degrees, p at 45 degrees gives 0.5, while p at 200
    // degrees lies outside and gets 1.0, the end b.
    double turn = Turn(AngleOf(centre, p) - AngleOf(centre, a));
    if (!ccw) turn = Turn(-turn);
    const double extent = std::fabs(sweep);
    if (turn <= extent) return turn / extent;
    // Outside the arc: the nearer end.
    return Distance(p, a) <= Distance(p, b) ? 0.0 : 1.0;
}

Point CurvePiece::Nearest(Point p) const { return At(ParameterOf(p)); }

CurvePiece CurvePiece::Part(double u0, double u1) const {
    if (!arc) return Line(At(u0), At(u1));
    return Arc(centre, radius, At(u0), u1 >= 1 && full ? a : At(u1), ccw);
}

CurvePiece CurvePiece::Reversed() const {
    CurvePiece piece = *this;
    std::swap(piece.a, piece.b);
    piece.ccw = !ccw;
    return piece;
}

std::vector<Point> CurvePiece::Chords(double tolerance) const {
    if (!arc) return {a, b};
    const double extent = std::fabs(Sweep());
    const double t = tolerance > 0 ? tolerance : 0.01;
    // A chord over an angle s departs from the arc by radius * (1 - cos(s / 2)), and the step is
    // the s at which this equals the tolerance. Radius 10 and tolerance 0.1 give about 0.283, so a
    // full circle needs 22.2, rounded up to 23 chords. Coarse tolerances use quarter turns, which
    // also keeps acos within its domain.
    const double step = t >= radius ? kPi / 2 : 2 * std::acos(1 - t / radius);
    // Taking off 1e-9 stops rounding noise from adding a chord when the quotient is a whole
    // number.
    int n = static_cast<int>(std::ceil(extent / step - 1e-9));
    // A full circle keeps at least 4 chords; a single one would run from its start to the same
    // point.
    n = std::clamp(n, full ? 4 : 1, 200000);
    std::vector<Point> points;
    points.reserve(n + 1);
    for (int i = 0; i <= n; ++i) points.push_back(i == 0 ? a : i == n ? b : At(static_cast<double>(i) / n));
    return points;
}

double CurvePiece::AreaTerm() const {
    // The signed triangle between the origin and the chord. The origin's influence cancels only
    // when the terms of a whole closed loop are added up.
    const double chord = (a.x * b.y - b.x * a.y) / 2;
    if (!arc) return chord;
    const double sweep = Sweep();
    // Adds the signed area between chord and arc. For a full circle of radius 1 the chord term is
    // 0 and this gives 1/2 * 2 pi = pi.
    return chord + radius * radius / 2 * (sweep - std::sin(sweep));
}

// The box holds least x, least y, greatest x and greatest y. It is only ever widened, so the
// caller must give it starting values.
void CurvePiece::ExtendBounds(double box[4]) const {
    auto extend = [box](Point p) {
        box[0] = std::min(box[0], p.x);
        box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x);
        box[3] = std::max(box[3], p.y);
    };
    extend(a);
    extend(b);
    if (!arc) return;
    // The axis points the arc passes.
    const double start = AngleOf(centre, a);
    const double sweep = Sweep();
    // Besides its ends, an arc can be extreme only straight right, up, left or down of its centre.
    // From 45 to 135 degrees counter-clockwise, 90 lies 45 degrees into the turn of 90 and counts;
    // 0 lies 315 degrees on and does not.
    for (int k = 0; k < 4; ++k) {
        const double axis = k * kPi / 2;
        double turn = Turn(axis - start);
        if (sweep < 0) turn = Turn(start - axis);
        if (turn <= std::fabs(sweep)) extend(OnCircle(centre, radius, axis));
    }
}

// The order matters: with p scaling by 2 and shifting x by 10, and m shifting x by 3, the joint
// shift is 2 * 3 + 10 = 16.
Affine Compose(const Affine& p, const Affine& m) {
    return {p.a * m.a + p.b * m.c, p.a * m.b + p.b * m.d, p.c * m.a + p.d * m.c,
            p.c * m.b + p.d * m.d, p.a * m.tx + p.b * m.ty + p.tx, p.c * m.tx + p.d * m.ty + p.ty};
}

Affine ReportFrame(Document& document, const Object& object) {
    if (object.sheetFrame) return {};
    // Inside a macro object: the coordinates of the object's container, as its getters give them.
    int depth = 0;  // containers nest only a few levels deep; a cycle must not hang the host
    // The climb goes past other kinds of holder, so a macro object further up still decides the
    // frame.
    for (const Object* holder = document.Find(object.parent); holder && depth < 64;
         holder = document.Find(holder->parent), ++depth)
        if (dynamic_cast<const MacroObject*>(holder)) return {};
    // A view scales first and shifts afterwards: scale 0.5 at (100, 50) takes (20, 10) to (110,
    // 55). If the view is not found, coordinates stay as stored.
    const View* view = document.FindView(object.view);
    return view ? Affine{view->scale, 0, 0, view->scale, view->x, view->y} : Affine{};
}

std::vector<CurvePiece> ElementaryPieces(Document& document, const Object& object) {
    return PiecesInFrame(document, object, ReportFrame(document, object));
}

std::vector<CurvePiece> PiecesInFrame(Document& document, const Object& object, const Affine& frame) {
    std::vector<CurvePiece> pieces;
    AppendPieces(document, object, frame, pieces, 0);
    return pieces;
}

// Takes the first unused piece and keeps adding the first one in list order that touches the
// chain's far end, so the input order decides at a junction. Each piece lands in exactly one loop.
// For A to B, C to B, C to A, the second piece is reversed and the third returns to A, which
// closes the loop.
std::vector<PieceLoop> ChainPieces(std::vector<CurvePiece> pieces, double tolerance) {
    std::vector<PieceLoop> loops;
    std::vector<bool> used(pieces.size(), false);
    for (std::size_t first = 0; first < pieces.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        PieceLoop loop;
        loop.pieces.push_back(pieces[first]);
        loop.closed = pieces[first].full;
        while (!loop.closed) {
            const Point end = loop.pieces.back().b;
            // A lone piece is not tested against itself, so a line shorter than the tolerance does
            // not count as closed.
            if (loop.pieces.size() > 1 && Distance(end, loop.pieces.front().a) < tolerance) {
                loop.closed = true;
                break;
            }
            bool found = false;
            for (std::size_t i = 0; i < pieces.size() && !found; ++i) {
                // Full circles are loops of their own and never join a chain, even where their
                // start point touches it.
                if (used[i] || pieces[i].full) continue;
                if (Distance(pieces[i].a, end) < tolerance) {
                    loop.pieces.push_back(pieces[i]);
                } else if (Distance(pieces[i].b, end) < tolerance) {
                    loop.pieces.push_back(pieces[i].Reversed());
                } else {
                    continue;
                }
                used[i] = true;
                found = true;
            }
            if (!found) {
                loop.closed = loop.pieces.size() > 1 && Distance(end, loop.pieces.front().a) < tolerance;
                break;
            }
        }
        loops.push_back(std::move(loop));
    }
    return loops;
}

// Needs the pieces in order and direction, as ChainPieces leaves them in a closed loop; a
// clockwise loop comes out negative.
double SignedArea(const std::vector<CurvePiece>& loop) {
    double area = 0.0;
    for (const CurvePiece& piece : loop) area += piece.AreaTerm();
    return area;
}

std::unique_ptr<Object> PieceObject(const CurvePiece& piece) {
    std::unique_ptr<Object> object;
    if (!piece.arc) {
        auto line = std::make_unique<LineObject>();
        line->p1 = piece.a;
        line->p2 = piece.b;
        object = std::move(line);
    } else if (piece.full) {
        auto circle = std::make_unique<CircleObject>();
        circle->centre = piece.centre;
        circle->radius = piece.radius;
        object = std::move(circle);
    } else {
        auto arc = std::make_unique<ArcObject>();
        arc->centre = piece.centre;
        arc->radius = piece.radius;
        arc->p1 = piece.a;
        arc->p2 = piece.b;
        arc->ccw = piece.ccw;
        object = std::move(arc);
    }
    // With this mark ReportFrame gives the identity for the object, so its pieces come out where
    // they were put.
    object->sheetFrame = true;
    return object;
}

// Takes over the object and returns the reference by which the document now finds it. With a
// parent other than 0, Members lists it under that holder and ViewObjects leaves it out.
std::uint32_t AddServiceObject(Document& document, int view, std::uint32_t parent, std::unique_ptr<Object> object) {
    const std::uint32_t ref = Host().NewReference();
    object->ref = ref;
    object->view = view;
    object->parent = parent;
    object->layer = 0;
    object->sheetFrame = true;
    document.objects[ref] = std::move(object);
    return ref;
}

}  // namespace standin
