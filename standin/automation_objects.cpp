// The drawing-object family: one automation object per drawing object (primitives, texts, macro
// objects, temporary contours), the containers' object lists and their typed primitive collections.
#include "host/access/host_macro_objects.h"
#include "host/access/host_properties.h"
#include "host/access/host_texts.h"
#include "standin/automation_internal.h"
#include "standin/curve_automation.h"
#include "standin/macro_automation.h"

#include <algorithm>

namespace standin {
namespace {

// Gives drawing objects their automation faces and lists what containers hold. ObjectCom carries
// the calls common to drawing objects and finds its target by reference when needed; the classes
// built on it add the properties of lines, arcs, texts and so on. PlaceOf turns the reference of a
// view or macro object into a place, which the object lists and typed collections read or add to.
// ObjectInterface goes from a reference to the matching wrapper, so a new object is first stored,
// then wrapped by its type.
HRESULT Deleted() { return Fail(u"The object was deleted."); }

// IHostDrawingObject and IHostObjectReference over an object of type T.
template <class T, class... Extra>
class ObjectCom : public Tracked<IHostDrawingObject, IHostObjectReference, Extra...> {
public:
    HRESULT GetType(LONG* type) override {
        return Get(type, [](T& o) { return static_cast<LONG>(o.Type()); });
    }
    HRESULT GetLayerNumber(LONG* layer) override {
        return Get(layer, [](T& o) { return static_cast<LONG>(o.layer); });
    }
    HRESULT SetLayerNumber(LONG layer) override {
        STANDIN_CHECK("IHostDrawingObject::SetLayerNumber");
        return Set([layer](T& o) { o.layer = layer; });
    }
    HRESULT Update() override {
        STANDIN_CHECK("IHostDrawingObject::Update");
        // Property setters have already written to the object, so all that is left to report is
        // whether it exists.
        return Target() ? S_OK : Deleted();
    }
    HRESULT Delete() override {
        STANDIN_CHECK("IHostDrawingObject::Delete");
        // The base class depends on template parameters, so key_ is found only through this->.
        return Host().DeleteObject(this->key_) ? S_OK : Deleted();
    }
    HRESULT GetReference(ULONG* ref) override {
        if (!ref) return E_POINTER;
        *ref = this->key_;
        return S_OK;
    }
    HRESULT GetView(IHostView** view) override { return ObjectView(this->key_, view); }
    // The value is not stored; the call succeeds as long as the object exists.
    HRESULT SetFlagF(LONG) override {
        STANDIN_CHECK("IHostDrawingObject::SetFlagF");
        return Target() ? S_OK : Deleted();
    }

protected:
    explicit ObjectCom(std::uint32_t ref) : Tracked<IHostDrawingObject, IHostObjectReference, Extra...>(ref) {}

    // Gives null both for a deleted object and for one that is not a T, and callers report either
    // as deleted. The pointer is meant for the current call and must not be kept.
    T* Target() { return dynamic_cast<T*>(Host().FindObject(this->key_)); }
    // The output pointer is tested before the lookup, and on failure the output stays unwritten.
    // The cast lets a getter return a related type, such as the int behind a LONG property.
    template <class V, class F>
    HRESULT Get(V* out, F get) {
        if (!out) return E_POINTER;
        T* object = Target();
        if (!object) return Deleted();
        *out = static_cast<V>(get(*object));
        return S_OK;
    }
    template <class F>
    HRESULT Set(F set) {
        T* object = Target();
        if (!object) return Deleted();
        set(*object);
        return S_OK;
    }
};

// Get/Set pair over a member expression of the target object o.
#define STANDIN_PROPERTY(Name, ValueType, member)                                              \
    HRESULT Get##Name(ValueType* v) override { return this->Get(v, [](auto& o) { return member; }); } \
    HRESULT Set##Name(ValueType v) override {                                                   \
        return this->Set([v](auto& o) { member = static_cast<decltype(member)>(v); });         \
    }

// Stands in for object types without a wrapper of their own. With Object as its target type the
// cast in Target accepts whatever is found, and clients get just the common calls.
class PlainObjectCom final : public ObjectCom<Object> {
public:
    explicit PlainObjectCom(std::uint32_t ref) : ObjectCom(ref) {}
};

class LineCom final : public ObjectCom<LineObject, IHostLineSegment, IHostCurve> {
public:
    explicit LineCom(std::uint32_t ref) : ObjectCom(ref) {}
    STANDIN_CURVE_METHODS
    STANDIN_PROPERTY(X1, double, o.p1.x)
    STANDIN_PROPERTY(Y1, double, o.p1.y)
    STANDIN_PROPERTY(X2, double, o.p2.x)
    STANDIN_PROPERTY(Y2, double, o.p2.y)
    STANDIN_PROPERTY(Style, LONG, o.style)
};

class CircleCom final : public ObjectCom<CircleObject, IHostCircle, IHostCurve> {
public:
    explicit CircleCom(std::uint32_t ref) : ObjectCom(ref) {}
    STANDIN_CURVE_METHODS
    STANDIN_PROPERTY(Xc, double, o.centre.x)
    STANDIN_PROPERTY(Yc, double, o.centre.y)
    STANDIN_PROPERTY(Radius, double, o.radius)
    STANDIN_PROPERTY(Style, LONG, o.style)
};

// Centre, both ends, radius and direction are separate stored values, and a setter changes its own
// value without working out the others. A client that changes the radius has to set the ends as
// well to keep the arc consistent.
class ArcCom final : public ObjectCom<ArcObject, IHostArc, IHostCurve> {
public:
    explicit ArcCom(std::uint32_t ref) : ObjectCom(ref) {}
    STANDIN_CURVE_METHODS
    STANDIN_PROPERTY(Xc, double, o.centre.x)
    STANDIN_PROPERTY(Yc, double, o.centre.y)
    STANDIN_PROPERTY(X1, double, o.p1.x)
    STANDIN_PROPERTY(Y1, double, o.p1.y)
    STANDIN_PROPERTY(X2, double, o.p2.x)
    STANDIN_PROPERTY(Y2, double, o.p2.y)
    STANDIN_PROPERTY(Radius, double, o.radius)
    STANDIN_PROPERTY(Style, LONG, o.style)
    HRESULT GetDirection(VARIANT_BOOL* ccw) override {
        return Get(ccw, [](ArcObject& o) { return o.ccw ? VARIANT_TRUE : VARIANT_FALSE; });
    }
    HRESULT SetDirection(VARIANT_BOOL ccw) override {
        // VARIANT_TRUE is -1, but comparing with VARIANT_FALSE lets 1 or any other nonzero value
        // mean counterclockwise too.
        return Set([ccw](ArcObject& o) { o.ccw = ccw != VARIANT_FALSE; });
    }
};

// Kept as one corner and two sizes, so setting X or Y moves the whole rectangle and leaves Length
// and Width as they are.
class RectangleCom final : public ObjectCom<RectangleObject, IHostRectangle, IHostCurve> {
public:
    explicit RectangleCom(std::uint32_t ref) : ObjectCom(ref) {}
    STANDIN_CURVE_METHODS
    STANDIN_PROPERTY(X, double, o.corner.x)
    STANDIN_PROPERTY(Y, double, o.corner.y)
    STANDIN_PROPERTY(Length, double, o.length)
    STANDIN_PROPERTY(Width, double, o.width)
    STANDIN_PROPERTY(Style, LONG, o.style)
};

class PolylineCom final : public ObjectCom<PolylineObject, IHostPolyline, IHostCurve> {
public:
    explicit PolylineCom(std::uint32_t ref) : ObjectCom(ref) {}
    STANDIN_CURVE_METHODS
    HRESULT AddVertex(LONG index, double x, double y) override {
        STANDIN_CHECK("IHostPolyline::AddVertex");
        PolylineObject* polyline = Target();
        if (!polyline) return Deleted();
        // The vertex count itself is allowed and appends: with 3 vertices, index 3 adds a fourth
        // and index 4 is refused. A smaller index pushes the later vertices up by one.
        if (index < 0 || static_cast<std::size_t>(index) > polyline->vertices.size())
            return Fail(u"A vertex index runs from 0 to the vertex count.", E_INVALIDARG);
        polyline->vertices.insert(polyline->vertices.begin() + index, Point{x, y});
        return S_OK;
    }
    HRESULT GetVertexCount(LONG* count) override {
        return Get(count, [](PolylineObject& o) { return static_cast<LONG>(o.vertices.size()); });
    }
    HRESULT GetVertex(LONG index, double* x, double* y) override {
        if (!x || !y) return E_POINTER;
        PolylineObject* polyline = Target();
        if (!polyline) return Deleted();
        // Stricter than in AddVertex, since the index must name a vertex that exists; with 3
        // vertices the last is 2.
        if (index < 0 || static_cast<std::size_t>(index) >= polyline->vertices.size())
            return Fail(u"No such vertex.", E_INVALIDARG);
        *x = polyline->vertices[index].x;
        *y = polyline->vertices[index].y;
        return S_OK;
    }
    HRESULT GetClosed(VARIANT_BOOL* closed) override {
        return Get(closed, [](PolylineObject& o) { return o.closed ? VARIANT_TRUE : VARIANT_FALSE; });
    }
    HRESULT SetClosed(VARIANT_BOOL closed) override {
        return Set([closed](PolylineObject& o) { o.closed = closed != VARIANT_FALSE; });
    }
    STANDIN_PROPERTY(Style, LONG, o.style)
};

class TextCom final : public ObjectCom<TextObject, IHostText, IHostDrawingText> {
public:
    explicit TextCom(std::uint32_t ref) : ObjectCom(ref) {}
    STANDIN_PROPERTY(X, double, o.anchor.x)
    STANDIN_PROPERTY(Y, double, o.anchor.y)
    HRESULT GetStr(BSTR* text) override {
        if (!text) return E_POINTER;
        TextObject* object = Target();
        if (!object) return Deleted();
        std::u16string joined;
        // Items of a line are joined without a separator, and lines with a line feed between them.
        // Lines of items A, B and C, D read as AB, a line feed, then CD, so the split into items
        // does not survive a GetStr followed by SetStr.
        for (std::size_t i = 0; i < object->lines.size(); ++i) {
            if (i) joined += u'\n';
            for (const TextItem& item : object->lines[i]) joined += item.text;
        }
        *text = BStr(joined).Detach();
        return S_OK;
    }
    // One item per line, of the height of the text's first item.
    HRESULT SetStr(BSTR text) override {
        STANDIN_CHECK("IHostText::SetStr");
        TextObject* object = Target();
        if (!object) return Deleted();
        // Read before the lines are cleared, as it comes from the first item of the old text;
        // without such an item the default height is used.
        const double height =
            !object->lines.empty() && !object->lines[0].empty() ? object->lines[0][0].height : TextItem{}.height;
        object->lines.clear();
        const std::u16string all = BStr(text).Str();
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = all.find(u'\n', start);
            // On the last line end is npos and end - start is a huge count, which substr cuts off
            // at the end of the text. For a, line feed, b the passes take a from 0 to 1 and b from
            // 2 on.
            object->lines.push_back({TextItem{all.substr(start, end - start), height}});
            // The test comes after the push, so an empty text still gets one line with one empty
            // item, and a line feed at the end gives an empty last line.
            if (end == std::u16string::npos) break;
            start = end + 1;
        }
        return S_OK;
    }
    // Counts lines, not items; GetItem hands out those lines, and each line then gives its items.
    HRESULT GetCount(LONG* count) override { return TextLineCount(this->key_, count); }
    HRESULT GetItem(LONG index, IHostTextLine** line) override { return TextLine(this->key_, index, line); }
};

// A macro object is a drawing object and a container at once, so the reference in key_ names the
// object here and is also accepted by PlaceOf as the place for new members.
class MacroCom final : public ObjectCom<MacroObject, IHostMacroObject, IHostDrawingContainer, IHostLibraryObjectSettings,
                                        IHostPropertyKeeper> {
public:
    explicit MacroCom(std::uint32_t ref) : ObjectCom(ref) {}
    STANDIN_MACRO_METHODS
    STANDIN_PROPERTY(Kind, LONG, o.kind)
    HRESULT GetName(BSTR* name) override { return Get(name, [](MacroObject& o) { return BStr(o.name).Detach(); }); }
    HRESULT SetName(BSTR name) override {
        STANDIN_CHECK("IHostMacroObject::SetName");
        return Set([&name](MacroObject& o) { o.name = BStr(name).Str(); });
    }
    HRESULT GetLibraryName(BSTR* name) override {
        return Get(name, [](MacroObject& o) { return BStr(o.libraryName).Detach(); });
    }
    HRESULT SetLibraryName(BSTR name) override {
        return Set([&name](MacroObject& o) { o.libraryName = BStr(name).Str(); });
    }
    STANDIN_CONTAINER_METHODS
};

// A typed collection of a container: Add puts a new primitive into it.
template <class CollectionI, class ItemI, class ObjectT>
class PrimitivesCom final : public ComObject<CollectionI> {
public:
    explicit PrimitivesCom(std::uint32_t containerRef) : containerRef_(containerRef) {}

    HRESULT Add(ItemI** out) override {
        STANDIN_CHECK("IHostPrimitives::Add");
        if (!out) return E_POINTER;
        // The place is resolved now, not when the collection was made, so a container deleted in
        // the meantime is noticed before an object is created for it.
        const std::optional<ContainerPlace> place = PlaceOf(containerRef_);
        if (!place) return Fail(u"The container was deleted.");
        const std::uint32_t ref =
            Host().AddObjectTo(*place->document, place->view, place->parent, std::make_unique<ObjectT>());
        // ObjectInterface chooses the wrapper by type code, so ObjectT must have a code whose
        // wrapper offers ItemI.
        return GiveOut(ObjectInterface(ref), out);
    }

    HRESULT GetCount(LONG* count) override {
        if (!count) return E_POINTER;
        const std::optional<ContainerPlace> place = PlaceOf(containerRef_);
        if (!place) return Fail(u"The container was deleted.");
        // Takes the same members that ContainerObjects lists from, but picks them by class instead
        // of type code.
        const std::vector<Object*> members =
            place->parent ? place->document->Members(place->parent) : place->document->ViewObjects(place->view);
        *count = static_cast<LONG>(std::count_if(members.begin(), members.end(),
                                                 [](Object* o) { return dynamic_cast<ObjectT*>(o) != nullptr; }));
        return S_OK;
    }

private:
    std::uint32_t containerRef_;
};

template <class CollectionI, class ItemI, class ObjectT>
HRESULT GiveCollection(std::uint32_t containerRef, CollectionI** out) {
    // Tests the container before making the collection, so a client does not receive one that
    // could never work.
    if (!PlaceOf(containerRef)) return Fail(u"The container was deleted.");
    return GiveOut<CollectionI>(MakeCom<PrimitivesCom<CollectionI, ItemI, ObjectT>>(containerRef), out);
}

}  // namespace

std::optional<ContainerPlace> PlaceOf(std::uint32_t containerRef) {
    Document* document = nullptr;
    // Views are tried first. Parent 0 in the result says that objects lie in the view itself; for
    // a macro object the parent is its own reference and the view is the one it lies in.
    // References to other objects, such as a line, give no place.
    if (View* view = Host().FindViewByRef(containerRef, &document)) return ContainerPlace{document, view->number, 0};
    if (auto* macro = dynamic_cast<MacroObject*>(Host().FindObject(containerRef, &document)))
        return ContainerPlace{document, macro->view, containerRef};
    return std::nullopt;
}

HRESULT ContainerObjects(std::uint32_t containerRef, LONG type, VARIANT* objects) {
    STANDIN_CHECK("IHostDrawingContainer::GetObjects");
    if (!objects) return E_POINTER;
    const std::optional<ContainerPlace> place = PlaceOf(containerRef);
    if (!place) return Fail(u"The container was deleted.");
    const std::vector<Object*> members =
        place->parent ? place->document->Members(place->parent) : place->document->ViewObjects(place->view);
    // The primitive filters select by type code too.
    static const std::map<LONG, int> filters{{kObjectFilterLineSegment, kTypeLine}, {kObjectFilterCircle, kTypeCircle},
                                             {kObjectFilterArc, kTypeArc}, {kObjectFilterRectangle, kTypeRectangle}};
    // A filter code found in the map is replaced by the type code it stands for; other values,
    // including 0, go on unchanged.
    if (const auto it = filters.find(type); it != filters.end()) type = it->second;
    std::vector<std::uint32_t> refs;
    // Type 0 takes all types below 1000. Objects with a code of 1000 or more are left out even
    // when that code is asked for.
    for (Object* object : members)
        if (object->Type() < 1000 && (type == 0 || object->Type() == type)) refs.push_back(object->ref);
    *objects = ObjectList(refs).Detach();
    return S_OK;
}

// The three types must fit together: the collection's interface, the interface its Add returns,
// and the class it creates and counts. The functions below differ in nothing else.
HRESULT ContainerLineSegments(std::uint32_t ref, IHostLineSegments** out) {
    return GiveCollection<IHostLineSegments, IHostLineSegment, LineObject>(ref, out);
}
HRESULT ContainerCircles(std::uint32_t ref, IHostCircles** out) {
    return GiveCollection<IHostCircles, IHostCircle, CircleObject>(ref, out);
}
HRESULT ContainerArcs(std::uint32_t ref, IHostArcs** out) {
    return GiveCollection<IHostArcs, IHostArc, ArcObject>(ref, out);
}
HRESULT ContainerRectangles(std::uint32_t ref, IHostRectangles** out) {
    return GiveCollection<IHostRectangles, IHostRectangle, RectangleObject>(ref, out);
}
HRESULT ContainerPolylines(std::uint32_t ref, IHostPolylines** out) {
    return GiveCollection<IHostPolylines, IHostPolyline, PolylineObject>(ref, out);
}

ComPtr<IUnknown> ObjectInterface(std::uint32_t ref) {
    // A reference may name a view as well as an object, so views are asked first and the switch
    // below deals with objects alone.
    if (ComPtr<IUnknown> view = ViewInterface(ref)) return view;
    Object* object = Host().FindObject(ref);
    // Gives null for an unknown reference, so callers have to be ready for an empty pointer.
    if (!object) return nullptr;
    // Each type code leads to the wrapper with its interfaces. A type added later needs a case
    // here; until then it falls to the plain wrapper, and a collection's Add could not give out
    // its own interface.
    switch (object->Type()) {
    case kTypeLine: return Wrapper<LineCom>(ref);
    case kTypeCircle: return Wrapper<CircleCom>(ref);
    case kTypeArc: return Wrapper<ArcCom>(ref);
    case kTypeRectangle: return Wrapper<RectangleCom>(ref);
    case kTypePolyline: return Wrapper<PolylineCom>(ref);
    case kTypeText: return Wrapper<TextCom>(ref);
    case kTypeMacro: return Wrapper<MacroCom>(ref);
    case kTypeGroup: return GroupInterface(ref);
    // Fills and hatches share one wrapper, FillCom, which reports the type of the object it finds.
    case kTypeFill:
    case kTypeHatch: return FillInterface(ref);
    default: return Wrapper<PlainObjectCom>(ref);
    }
}

}  // namespace standin
