#pragma once
// The stand-in's curve model: every curve object as a list of elementary pieces (straight lines and
// circular arcs) in the frame in which the host's geometry services report: layout-sheet
// coordinates for an object standing in a view, the coordinates of its container for an object
// inside a macro object (the frame its automation getters use). The services (approximation,
// nearest points, bounds, areas, equidistants, boundaries) are built on these pieces.
#include "standin/document.h"

#include <memory>
#include <vector>

namespace standin {

// A straight piece from a to b, or an arc from a to b about centre (a equal to b: a full circle).
struct CurvePiece {
    bool arc = false;
    Point a, b;
    Point centre;
    double radius = 0.0;
    bool ccw = true;
    bool full = false;

    static CurvePiece Line(Point from, Point to);
    static CurvePiece Arc(Point centre, double radius, Point from, Point to, bool ccw);
    static CurvePiece Circle(Point centre, double radius);

    // Signed turn of an arc in radians, counter-clockwise positive.
    double Sweep() const;
    double Length() const;
    // The point at a fraction u (0 to 1) of the piece.
    Point At(double u) const;
    // The fraction of the piece's point nearest to p.
    double ParameterOf(Point p) const;
    Point Nearest(Point p) const;
    // The part between fractions u0 and u1 (u0 < u1).
    CurvePiece Part(double u0, double u1) const;
    CurvePiece Reversed() const;
    // Points from a to b whose chords stay within the tolerance of the piece (a and b included).
    std::vector<Point> Chords(double tolerance) const;
    // This piece's share of a closed loop's signed area (counter-clockwise positive).
    double AreaTerm() const;
    void ExtendBounds(double box[4]) const;
};

// Maps p after m.
Affine Compose(const Affine& p, const Affine& m);
// From the coordinates an object stores to the frame the services report it in: layout-sheet
// coordinates for an object in a view, none for one inside a macro object (its container's
// coordinates) or made by the services (which store what they report).
Affine ReportFrame(Document& document, const Object& object);

// The elementary pieces of an object in its report frame: lines, circles and arcs as they
// are, rectangles and polylines (with their bulges) split, macro objects, temporary contours and
// groups by what they hold. Texts and fills give none.
std::vector<CurvePiece> ElementaryPieces(Document& document, const Object& object);
// The same pieces with the object's stored coordinates mapped by frame.
std::vector<CurvePiece> PiecesInFrame(Document& document, const Object& object, const Affine& frame);

// Chains pieces end to end into loops, turning pieces where needed; closed tells whether the
// chain came back to its start.
struct PieceLoop {
    std::vector<CurvePiece> pieces;
    bool closed = false;
};
std::vector<PieceLoop> ChainPieces(std::vector<CurvePiece> pieces, double tolerance);
double SignedArea(const std::vector<CurvePiece>& loop);

// A drawing object standing for a piece, its geometry in the frame the piece was reported in.
std::unique_ptr<Object> PieceObject(const CurvePiece& piece);
// Puts an object made by a geometry service into a document: a new reference, no open group
// joined, layer 0.
std::uint32_t AddServiceObject(Document& document, int view, std::uint32_t parent, std::unique_ptr<Object> object);

double Distance(Point a, Point b);

}  // namespace standin
