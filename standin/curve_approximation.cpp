// Host2D::ApproximateObject: a curve object as a temporary group of pieces in its report frame
// (layout-sheet coordinates, or its container's inside a macro object), in the curve's own order: mode 1 straight chords within the tolerance, mode 4 the
// elementary curves (lines, circles, arcs). The group and its pieces are listed in no container;
// the caller deletes the group, which takes the pieces with it.
#include "host/access/host2d_geometry.h"

#include "standin/curve_pieces.h"
#include "standin/host_state.h"

using namespace standin;

namespace Host2D {

namespace {
constexpr int kModeChords = 1;
constexpr int kModeElementary = 4;
}  // namespace

std::uint32_t ApproximateObject(std::uint32_t ref, int mode, double tolerance, int) {
    if (FAILED(Host().faults().Check("ApproximateObject"))) return 0;
    if (mode != kModeChords && mode != kModeElementary) return 0;
    Document* document = nullptr;
    Object* object = Host().FindObject(ref, &document);
    if (!object) return 0;
    const std::vector<CurvePiece> pieces = ElementaryPieces(*document, *object);
    if (pieces.empty()) return 0;

    const std::uint32_t groupRef =
        AddServiceObject(*document, object->view, 0, std::make_unique<GroupObject>());
    auto* group = static_cast<GroupObject*>(document->Find(groupRef));
    auto addPiece = [&](const CurvePiece& piece) {
        auto pieceObject = PieceObject(piece);
        pieceObject->style = object->style;
        group->members.push_back(AddServiceObject(*document, object->view, groupRef, std::move(pieceObject)));
    };
    for (const CurvePiece& piece : pieces) {
        if (mode == kModeElementary) {
            addPiece(piece);
            continue;
        }
        const std::vector<Point> points = piece.Chords(tolerance);
        for (std::size_t i = 1; i < points.size(); ++i) addPiece(CurvePiece::Line(points[i - 1], points[i]));
    }
    return groupRef;
}

}  // namespace Host2D
