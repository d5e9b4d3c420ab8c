/*
 * Maps, copies and re-homes objects together with what they hold, by recursion over
 * Document::Members. For an ordinary object MapTree lets Transform move the points, then KeepShape
 * corrects the lengths and directions that Transform leaves alone. For a macro object it splits
 * the map: turn and shift go into the placement, scale and mirroring go down to the contents.
 * ContentFrame and StoredFrame give the maps from stored coordinates to view ones.
 */
#include "standin/macro_frames.h"

#include "standin/curve_pieces.h"
#include "standin/host_state.h"

#include <cmath>

namespace standin {
namespace {

double Determinant(const Affine& m) { return m.a * m.d - m.b * m.c; }

Affine Linear(const Affine& m) { return {m.a, m.b, m.c, m.d, 0, 0}; }

// Keeps the shapes that a map reverses or scales: arcs turn the other way under a mirroring,
// bulges change sign, rectangles keep their corner the lower left one, radii and sides scale.
void KeepShape(Object& object, const Affine& m) {
    const double det = Determinant(m);
    // The determinant grows with the square of a uniform scale: a map that doubles lengths has 4,
    // so factor is 2.
    const double factor = std::sqrt(std::fabs(det));
    if (auto* circle = dynamic_cast<CircleObject*>(&object)) {
        circle->radius *= factor;
    } else if (auto* arc = dynamic_cast<ArcObject*>(&object)) {
        arc->radius *= factor;
        if (det < 0) arc->ccw = !arc->ccw;
    } else if (auto* polyline = dynamic_cast<PolylineObject*>(&object)) {
        if (det < 0)
            for (double& bulge : polyline->bulges) bulge = -bulge;
    } else if (auto* rectangle = dynamic_cast<RectangleObject*>(&object)) {
        rectangle->length *= factor;
        rectangle->width *= factor;
        // Transform has put the corner at the image of the old lower left one, which is now on the
        // right. With a = -1, corner x 10 and length 5 it stands at -10 and moves to -15. The
        // sides must be scaled before this step.
        if (m.a < 0) rectangle->corner.x -= rectangle->length;
        if (m.d < 0) rectangle->corner.y -= rectangle->width;
    } else if (auto* text = dynamic_cast<TextObject*>(&object)) {
        for (auto& line : text->lines)
            for (TextItem& item : line) item.height *= factor;
    }
}

}  // namespace

Affine Inverse(const Affine& m) {
    // The determinant must not be 0, as the whole linear part is divided by it.
    const double det = Determinant(m);
    const Affine l{m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0};
    return {l.a, l.b, l.c, l.d, -(l.a * m.tx + l.b * m.ty), -(l.c * m.tx + l.d * m.ty)};
}

Affine ContentFrame(Document& document, const MacroObject& macro) {
    return Compose(document.ToViewFrame(macro), macro.Placement());
}

Affine StoredFrame(Document& document, const Object& object) {
    if (!object.sheetFrame) return document.ToViewFrame(object);
    const View* view = document.FindView(object.view);
    if (!view) return {};
    // Undoes sheet = view position + scale * point: with the view at x 100 and scale 0.5, sheet x
    // 200 gives 200 / 0.5 - 100 / 0.5 = 200.
    return {1 / view->scale, 0, 0, 1 / view->scale, -view->x / view->scale, -view->y / view->scale};
}

Affine Reflection(double x1, double y1, double x2, double y2) {
    // Two equal points give angle 0, so the reflection is then about the horizontal through them.
    const double angle = std::atan2(y2 - y1, x2 - x1);
    const double c = std::cos(2 * angle);
    const double s = std::sin(2 * angle);
    // About the line through (x1, y1): shift it to the origin, reflect, shift back.
    const Affine r{c, s, s, -c, 0, 0};
    return Compose(Affine::Translation(x1, y1), Compose(r, Affine::Translation(-x1, -y1)));
}

void MirrorContents(Document& document, MacroObject& macro, const Affine& reflection) {
    for (Object* member : document.Members(macro.ref)) MapTree(document, *member, reflection);
    macro.mirrored = !macro.mirrored;
}

void MapTree(Document& document, Object& object, const Affine& m) {
    if (auto* macro = dynamic_cast<MacroObject*>(&object)) {
        // m after the placement = new placement after an inner map (scale, perhaps a mirroring).
        const Affine l = Compose(Linear(m), Linear(macro->Placement()));
        const bool mirrors = Determinant(l) < 0;
        const Affine flip{1, 0, 0, -1, 0, 0};
        // flip undoes itself, so l is turn after flip, and turn is free of mirroring. Reversing x
        // for a macro object at 0 degrees gives a turn of 180 and an inner map that reverses y.
        const Affine turn = mirrors ? Compose(l, flip) : l;
        const double factor = std::sqrt(std::fabs(Determinant(turn)));
        const Point origin = m.Apply({macro->x, macro->y});
        macro->x = origin.x;
        macro->y = origin.y;
        macro->angle = std::atan2(turn.c, turn.a) * 180.0 / std::acos(-1.0);
        Affine inner{factor, 0, 0, factor, 0, 0};
        if (mirrors) inner = Compose(inner, flip);
        // A plain shift or turn leaves the contents' stored coordinates as they are; the tolerance
        // absorbs rounding in factor.
        if (mirrors || std::fabs(factor - 1.0) > 1e-12) {
            for (Object* member : document.Members(macro->ref)) MapTree(document, *member, inner);
            if (mirrors) macro->mirrored = !macro->mirrored;
            macro->scale *= factor;
        }
        return;
    }
    object.Transform(m);
    KeepShape(object, m);
    if (!object.MembersShareFrame()) return;
    for (Object* member : document.Members(object.ref)) MapTree(document, *member, m);
}

std::uint32_t CloneTree(Document& document, const Object& source, int view, std::uint32_t parent) {
    // Listed before the copy is added, so that cloning an object into itself does not pick up the
    // new copy.
    const std::vector<Object*> members = document.Members(source.ref);
    std::unique_ptr<Object> copy = source.Clone();
    const int layer = copy->layer;
    const std::uint32_t ref = Host().AddObjectTo(document, view, parent, std::move(copy));
    document.Find(ref)->layer = layer;
    for (Object* member : members) CloneTree(document, *member, view, ref);
    return ref;
}

void SetViewOfTree(Document& document, Object& object, int view) {
    object.view = view;
    for (Object* member : document.Members(object.ref)) SetViewOfTree(document, *member, view);
}

}  // namespace standin
