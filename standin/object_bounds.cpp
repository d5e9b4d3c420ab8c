// Host2D::GetBoundingRect and GetAreaProperties, in the frame of the approximation pieces: bounds
// of every curve of an object (arcs by their true extent, macro objects and groups by what they
// hold), and the area, centre and perimeter of a closed object.
#include "host/access/host2d_geometry.h"

#include "standin/curve_pieces.h"
#include "standin/host_state.h"

#include <cmath>

using namespace standin;

namespace Host2D {

namespace {

// A text's box from its anchor: items of a line side by side, each character as wide as 0.7 of its
// height, lines downwards; m maps the text's coordinates to the reported ones.
void ExtendByText(const TextObject& text, const Affine& m, double box[4]) {
    double top = 0.0;
    for (const auto& line : text.lines) {
        double width = 0.0, height = 0.0;
        for (const TextItem& item : line) {
            width += 0.7 * item.height * static_cast<double>(item.text.size());
            height = std::max(height, item.height);
        }
        for (Point corner : {Point{0, -top}, Point{width, -top}, Point{0, -top + height}, Point{width, -top + height}})
            CurvePiece::Line(m.Apply({text.anchor.x + corner.x, text.anchor.y + corner.y}),
                             m.Apply({text.anchor.x + corner.x, text.anchor.y + corner.y}))
                .ExtendBounds(box);
        top += height * 1.5;
    }
}

// m maps the object's stored coordinates to the reported ones; a macro object's contents are
// mapped by its placement first.
void ExtendByObject(Document& document, const Object& object, const Affine& m, double box[4], int depth) {
    if (depth > 64) return;
    if (auto* text = dynamic_cast<const TextObject*>(&object)) return ExtendByText(*text, m, box);
    if (auto* macro = dynamic_cast<const MacroObject*>(&object)) {
        const Affine contents = Compose(m, macro->Placement());
        for (Object* member : document.Members(macro->ref)) ExtendByObject(document, *member, contents, box, depth + 1);
        return;
    }
    if (auto* group = dynamic_cast<const GroupObject*>(&object)) {
        for (std::uint32_t ref : group->members)
            if (Object* member = document.Find(ref))
                ExtendByObject(document, *member, member->sheetFrame ? Affine{} : m, box, depth + 1);
        return;
    }
    for (const CurvePiece& piece : PiecesInFrame(document, object, m)) piece.ExtendBounds(box);
}

}  // namespace

int GetBoundingRect(std::uint32_t ref, double rect[4]) {
    if (FAILED(Host().faults().Check("GetBoundingRect")) || !rect) return 0;
    Document* document = nullptr;
    Object* object = Host().FindObject(ref, &document);
    if (!object) return 0;
    double box[4] = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    ExtendByObject(*document, *object, ReportFrame(*document, *object), box, 0);
    if (box[0] > box[2]) return 0;
    for (int i = 0; i < 4; ++i) rect[i] = box[i];
    return 1;
}

int GetAreaProperties(std::uint32_t ref, AreaProperties* properties, int) {
    if (FAILED(Host().faults().Check("GetAreaProperties")) || !properties) return 0;
    Document* document = nullptr;
    Object* object = Host().FindObject(ref, &document);
    if (!object) return 0;
    const std::vector<PieceLoop> loops = ChainPieces(ElementaryPieces(*document, *object), 1e-6);
    if (loops.empty()) return 0;
    double area = 0.0, perimeter = 0.0, mx = 0.0, my = 0.0, chordArea = 0.0;
    for (const PieceLoop& loop : loops) {
        if (!loop.closed) return 0;
        area += SignedArea(loop.pieces);
        for (const CurvePiece& piece : loop.pieces) {
            perimeter += piece.Length();
            // The centre of the fine polygon of the loops.
            const std::vector<Point> points = piece.Chords(1e-4);
            for (std::size_t i = 1; i < points.size(); ++i) {
                const Point p = points[i - 1], q = points[i];
                const double cross = p.x * q.y - q.x * p.y;
                chordArea += cross / 2;
                mx += (p.x + q.x) * cross / 6;
                my += (p.y + q.y) * cross / 6;
            }
        }
    }
    properties->area = std::fabs(area);
    properties->perimeter = perimeter;
    properties->centreX = chordArea != 0 ? mx / chordArea : 0.0;
    properties->centreY = chordArea != 0 ? my / chordArea : 0.0;
    return 1;
}

}  // namespace Host2D
