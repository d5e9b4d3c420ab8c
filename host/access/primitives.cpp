/*
 * Draws single primitives in two steps shared by every creator. AddTo fetches the matching
 * collection from the container and adds an object to it; Made then runs the creator's setters and
 * calls Update. Failed host calls become exceptions through ThrowIfFailed, and Made deletes the
 * object before it passes the exception on.
 */
#include "host/access/primitives.h"

namespace nesting {
namespace {

// The new primitive of a typed collection taken from the container.
template <class Collection, class Primitive>
ComPtr<Primitive> AddTo(const ComPtr<IHostDrawingContainer>& container,
                        HRESULT (IHostDrawingContainer::*collectionOf)(Collection**)) {
    ComPtr<Collection> collection;
    // The member pointer selects the getter, so one template serves lines, circles, arcs,
    // rectangles and polylines. The container is dereferenced first because .* works on the
    // interface itself.
    ThrowIfFailed(((*container).*collectionOf)(collection.Put()));
    ComPtr<Primitive> primitive;
    ThrowIfFailed(collection->Add(primitive.Put()));
    return primitive;
}

// Sets the new primitive up and shows it; one whose setting up raises is deleted again, so that no
// half-made object stays in the drawing.
template <class Primitive, class SetUp>
ComPtr<Primitive> Made(ComPtr<Primitive> primitive, SetUp setUp) {
    try {
        setUp();
        // Update comes after the setters and inside the try, so a failed Update also deletes the
        // object.
        ThrowIfFailed(ComPtr<IHostDrawingObject>(primitive)->Update());
    } catch (...) {
        // The result of Delete is not checked, so the error that reaches the caller is the one
        // that stopped the set-up.
        if (ComPtr<IHostDrawingObject> object{primitive}) object->Delete();
        throw;
    }
    return primitive;
}

}  // namespace

ComPtr<IHostLineSegment> CreateLineSegment(const ComPtr<IHostDrawingContainer>& container, double x1, double y1,
                                           double x2, double y2, LONG style) {
    auto line = AddTo<IHostLineSegments, IHostLineSegment>(container, &IHostDrawingContainer::GetLineSegments);
    // The lambda holds line by reference, which is sound because Made runs it before returning;
    // Made's own copy of the pointer refers to the same host object.
    return Made(line, [&] {
        ThrowIfFailed(line->SetX1(x1));
        ThrowIfFailed(line->SetY1(y1));
        ThrowIfFailed(line->SetX2(x2));
        ThrowIfFailed(line->SetY2(y2));
        ThrowIfFailed(line->SetStyle(style));
    });
}

ComPtr<IHostCircle> CreateCircle(const ComPtr<IHostDrawingContainer>& container, double xc, double yc, double radius,
                                 LONG style) {
    auto circle = AddTo<IHostCircles, IHostCircle>(container, &IHostDrawingContainer::GetCircles);
    return Made(circle, [&] {
        ThrowIfFailed(circle->SetXc(xc));
        ThrowIfFailed(circle->SetYc(yc));
        ThrowIfFailed(circle->SetRadius(radius));
        ThrowIfFailed(circle->SetStyle(style));
    });
}

ComPtr<IHostArc> CreateArc(const ComPtr<IHostDrawingContainer>& container, NPoint centre, NPoint first,
                           NPoint second, double radius, bool counterClockwise, LONG style) {
    auto arc = AddTo<IHostArcs, IHostArc>(container, &IHostDrawingContainer::GetArcs);
    return Made(arc, [&] {
        ThrowIfFailed(arc->SetXc(centre.x));
        ThrowIfFailed(arc->SetYc(centre.y));
        ThrowIfFailed(arc->SetX1(first.x));
        ThrowIfFailed(arc->SetY1(first.y));
        ThrowIfFailed(arc->SetX2(second.x));
        ThrowIfFailed(arc->SetY2(second.y));
        ThrowIfFailed(arc->SetRadius(radius));
        // VARIANT_TRUE is -1, not 1, so the bool is mapped explicitly.
        ThrowIfFailed(arc->SetDirection(counterClockwise ? VARIANT_TRUE : VARIANT_FALSE));
        ThrowIfFailed(arc->SetStyle(style));
    });
}

ComPtr<IHostRectangle> CreateRectangle(const ComPtr<IHostDrawingContainer>& container, double x, double y,
                                       double length, double width, LONG style) {
    auto rectangle = AddTo<IHostRectangles, IHostRectangle>(container, &IHostDrawingContainer::GetRectangles);
    return Made(rectangle, [&] {
        ThrowIfFailed(rectangle->SetX(x));
        ThrowIfFailed(rectangle->SetY(y));
        ThrowIfFailed(rectangle->SetLength(length));
        ThrowIfFailed(rectangle->SetWidth(width));
        ThrowIfFailed(rectangle->SetStyle(style));
    });
}

ComPtr<IHostPolyline> CreateClosedPolyline(const ComPtr<IHostDrawingContainer>& container,
                                           const NPolygonPtr& polygon, LONG style) {
    // This test comes before AddTo, because AddTo already puts an object into the drawing.
    if (!polygon) return nullptr;
    auto polyline = AddTo<IHostPolylines, IHostPolyline>(container, &IHostDrawingContainer::GetPolylines);
    return Made(polyline, [&] {
        LONG index = 0;
        for (const NPoint& p : polygon->points) ThrowIfFailed(polyline->AddVertex(index++, p.x, p.y));
        // The closed flag supplies the last edge, so the first point is not repeated: a triangle
        // has just the vertices 0, 1 and 2.
        ThrowIfFailed(polyline->SetClosed(VARIANT_TRUE));
        ThrowIfFailed(polyline->SetStyle(style));
    });
}

}  // namespace nesting
