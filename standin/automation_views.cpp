// The views family: the views of a drawing, each view as a container of objects, and its layers.
#include "host/access/host_document.h"
#include "host/access/host_fills.h"
#include "host/access/host_layers.h"
#include "host/access/host_views.h"
#include "standin/automation_internal.h"

#include <algorithm>

namespace standin {
namespace {

HRESULT Gone() { return Fail(u"The view was deleted."); }

// The pointer is meant for use within one call, since adding or deleting views can move or remove
// what it points to. Wrappers therefore keep the reference and come back here each time.
View* ViewOf(std::uint32_t ref, Document** owner = nullptr) { return Host().FindViewByRef(ref, owner); }

// A view as clients see it. key_ is the view's reference, not its number or its index, and all
// state lives in the document, so several holders see the same values. Once the view is deleted
// the lookup fails and the accessors answer with Gone.
class ViewCom final : public Tracked<IHostView, IHostDrawingContainer, IHostObjectReference> {
public:
    explicit ViewCom(std::uint32_t ref) : Tracked(ref) {}

    HRESULT GetNumber(LONG* number) override { return Read(number, [](View& v) { return static_cast<LONG>(v.number); }); }
    // Detach passes the string out of its BStr owner, so the caller receives a BSTR of its own to
    // free.
    HRESULT GetName(BSTR* name) override { return Read(name, [](View& v) { return BStr(v.name).Detach(); }); }
    HRESULT SetName(BSTR name) override {
        STANDIN_CHECK("IHostView::SetName");
        return Write([&name](View& v) { v.name = BStr(name).Str(); });
    }
    HRESULT GetX(double* x) override { return Read(x, [](View& v) { return v.x; }); }
    HRESULT SetX(double x) override {
        STANDIN_CHECK("IHostView::SetX");
        return Write([x](View& v) { v.x = x; });
    }
    HRESULT GetY(double* y) override { return Read(y, [](View& v) { return v.y; }); }
    HRESULT SetY(double y) override {
        STANDIN_CHECK("IHostView::SetY");
        return Write([y](View& v) { v.y = y; });
    }
    HRESULT GetScale(double* scale) override { return Read(scale, [](View& v) { return v.scale; }); }
    HRESULT SetScale(double scale) override {
        STANDIN_CHECK("IHostView::SetScale");
        // Written as a negated comparison so that NaN is refused along with 0 and negative values;
        // scale <= 0.0 would let NaN through.
        if (!(scale > 0.0)) return Fail(u"A view's scale is positive.", E_INVALIDARG);
        return Write([scale](View& v) { v.scale = scale; });
    }
    HRESULT GetCurrent(VARIANT_BOOL* current) override {
        if (!current) return E_POINTER;
        Document* document = nullptr;
        // Goes round Read because the answer lies in the document: a view is current when its
        // number equals currentView.
        View* view = ViewOf(key_, &document);
        if (!view) return Gone();
        *current = document->currentView == view->number ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT SetCurrent(VARIANT_BOOL current) override {
        STANDIN_CHECK("IHostView::SetCurrent");
        Document* document = nullptr;
        View* view = ViewOf(key_, &document);
        if (!view) return Gone();
        // Only a true value has an effect. A view stops being current when another one is chosen,
        // so passing false leaves the choice as it is and still returns S_OK.
        if (current) document->currentView = view->number;
        return S_OK;
    }
    HRESULT GetLayers(IHostLayers** out) override;
    HRESULT Update() override {
        STANDIN_CHECK("IHostView::Update");
        // There is nothing to redraw or flush, as the setters write straight into the view; the
        // call only reports whether the view still exists.
        return ViewOf(key_) ? S_OK : Gone();
    }
    HRESULT Delete() override {
        STANDIN_CHECK("IHostView::Delete");
        Document* document = nullptr;
        View* view = ViewOf(key_, &document);
        if (!view) return Gone();
        // DeleteView decides whether the view may go, and its refusal becomes the error here.
        // After a success this wrapper remains, but its reference no longer finds a view.
        if (!Host().DeleteView(*document, view->number)) return Fail(u"The first view cannot be deleted.");
        return S_OK;
    }
    // Answers from the wrapper itself without a lookup, so the reference can still be read after
    // the view was deleted.
    HRESULT GetReference(ULONG* ref) override {
        if (!ref) return E_POINTER;
        *ref = key_;
        return S_OK;
    }
    HRESULT GetView(IHostView** view) override { return GiveOut(ViewInterface(key_), view); }

    STANDIN_CONTAINER_METHODS

private:
    // Checks the out pointer first, then the view, and writes the result only when both are there;
    // on failure the caller's variable is left untouched.
    template <class T, class F>
    HRESULT Read(T* out, F get) {
        if (!out) return E_POINTER;
        View* view = ViewOf(key_);
        if (!view) return Gone();
        *out = get(*view);
        return S_OK;
    }
    template <class F>
    HRESULT Write(F set) {
        View* view = ViewOf(key_);
        if (!view) return Gone();
        set(*view);
        return S_OK;
    }
};

// A layer is found in two steps, the view by viewRef_ and then the layer by its id in key_. The id
// is used because numbers can be changed and can occur twice, while the id stays with the one
// layer. A deleted view therefore also reads as a deleted layer.
class LayerCom final : public Tracked<IHostLayer> {
public:
    LayerCom(std::uint32_t layerId, std::uint32_t viewRef) : Tracked(layerId), viewRef_(viewRef) {}

    HRESULT GetNumber(LONG* number) override { return Read(number, [](Layer& l) { return static_cast<LONG>(l.number); }); }
    HRESULT SetNumber(LONG number) override {
        STANDIN_CHECK("IHostLayer::SetNumber");
        return Write([number](View&, Layer& l) { l.number = number; });
    }
    HRESULT GetName(BSTR* name) override { return Read(name, [](Layer& l) { return BStr(l.name).Detach(); }); }
    HRESULT SetName(BSTR name) override {
        STANDIN_CHECK("IHostLayer::SetName");
        return Write([&name](View&, Layer& l) { l.name = BStr(name).Str(); });
    }
    HRESULT GetColor(ULONG* color) override { return Read(color, [](Layer& l) { return static_cast<ULONG>(l.color); }); }
    HRESULT SetColor(ULONG color) override {
        STANDIN_CHECK("IHostLayer::SetColor");
        return Write([color](View&, Layer& l) { l.color = color; });
    }
    HRESULT GetVisible(VARIANT_BOOL* visible) override {
        return Read(visible, [](Layer& l) { return l.visible ? VARIANT_TRUE : VARIANT_FALSE; });
    }
    HRESULT SetVisible(VARIANT_BOOL visible) override {
        STANDIN_CHECK("IHostLayer::SetVisible");
        // Any nonzero value counts as visible, so a client that passes 1 reads back VARIANT_TRUE,
        // which is -1.
        return Write([visible](View&, Layer& l) { l.visible = visible != VARIANT_FALSE; });
    }
    // The view remembers its current layer by number, so two layers that share that number both
    // report themselves as current.
    HRESULT GetCurrent(VARIANT_BOOL* current) override {
        if (!current) return E_POINTER;
        View* view = Host().FindViewByRef(viewRef_);
        Layer* layer = view ? view->FindLayerById(key_) : nullptr;
        if (!layer) return Fail(u"The layer was deleted.");
        *current = view->currentLayer == layer->number ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT SetCurrent(VARIANT_BOOL current) override {
        STANDIN_CHECK("IHostLayer::SetCurrent");
        return Write([current](View& v, Layer& l) {
            if (current) v.currentLayer = l.number;
        });
    }
    HRESULT Update() override {
        STANDIN_CHECK("IHostLayer::Update");
        // The empty change keeps the lookups of Write, so updating a deleted layer fails although
        // there is nothing to store.
        return Write([](View&, Layer&) {});
    }
    // Removes the layer with the objects of its view on it when no other layer has its number;
    // the view keeps a layer 0.
    HRESULT Delete() override {
        STANDIN_CHECK("IHostLayer::Delete");
        Document* document = nullptr;
        View* view = Host().FindViewByRef(viewRef_, &document);
        Layer* layer = view ? view->FindLayerById(key_) : nullptr;
        if (!layer) return Fail(u"The layer was deleted.");
        // Numbers can repeat, so the zeros are counted. With two layers numbered 0 one of them may
        // go; the last one is refused.
        const auto zeros = std::count_if(view->layers.begin(), view->layers.end(), [](const Layer& l) { return l.number == 0; });
        if (layer->number == 0 && zeros == 1) return Fail(u"Layer 0 cannot be deleted.");
        // Both numbers are copied before the erase, after which the layer pointer no longer refers
        // to this layer.
        const int number = layer->number;
        const int viewNumber = view->number;
        std::erase_if(view->layers, [this](const Layer& l) { return l.id == key_; });
        // Objects name their layer by number, so they belong to all layers with that number
        // together. With layers 0, 2 and 2, deleting the first 2 keeps the objects, and deleting
        // the second removes them.
        if (!view->FindLayerByNumber(number)) {
            // The references are gathered first because deleting objects while looping over the
            // same container could invalidate the loop. Only objects without a parent are listed,
            // so members of a group or macro are not picked out one by one.
            std::vector<std::uint32_t> doomed;
            for (auto& [ref, object] : document->objects)
                if (object->view == viewNumber && object->parent == 0 && object->layer == number) doomed.push_back(ref);
            for (std::uint32_t ref : doomed) Host().DeleteObject(ref);
            // The deleted number must not stay current. Layer 0 is there to fall back on, since
            // the check above keeps the last one.
            if (view->currentLayer == number) view->currentLayer = 0;
        }
        return S_OK;
    }

private:
    template <class T, class F>
    HRESULT Read(T* out, F get) {
        if (!out) return E_POINTER;
        View* view = Host().FindViewByRef(viewRef_);
        Layer* layer = view ? view->FindLayerById(key_) : nullptr;
        if (!layer) return Fail(u"The layer was deleted.");
        *out = get(*layer);
        return S_OK;
    }
    // Hands over the view as well as the layer, because SetCurrent changes the view while the
    // other setters change the layer.
    template <class F>
    HRESULT Write(F set) {
        View* view = Host().FindViewByRef(viewRef_);
        Layer* layer = view ? view->FindLayerById(key_) : nullptr;
        if (!layer) return Fail(u"The layer was deleted.");
        set(*view, *layer);
        return S_OK;
    }

    std::uint32_t viewRef_;
};

// A layer that was not found is no error: out becomes null and the result is S_OK. Callers must
// have checked out, which is written at once.
HRESULT GiveLayer(const View& view, const Layer* layer, IHostLayer** out) {
    *out = nullptr;
    if (!layer) return S_OK;
    return GiveOut(Wrapper<LayerCom>(layer->id, view.ref), out);
}

// Layers by key, and as a collection by index.
class LayersCom final : public ComObject<IHostLayers, IHostObjectCollection> {
public:
    explicit LayersCom(std::uint32_t viewRef) : viewRef_(viewRef) {}

    // The variant's type decides what the key means. With two layers numbered 0 and 5, VT_INT 5
    // and VT_I4 1 both give the second layer, while VT_I4 5 is past the end and gives null with
    // S_OK.
    HRESULT GetItem(const VARIANT& key, IHostLayer** out) override {
        STANDIN_CHECK("IHostLayers::GetItem");
        if (!out) return E_POINTER;
        View* view = Host().FindViewByRef(viewRef_);
        if (!view) return Gone();
        switch (key.vt) {
        case VT_BSTR: return GiveLayer(*view, view->FindLayerByName(BStr(key.bstrVal).Str()), out);
        case VT_INT: return GiveLayer(*view, view->FindLayerByNumber(key.intVal), out);
        case VT_I4: {
            // The sign is tested before the cast to an unsigned type, and the pointer is formed
            // only for an index that exists.
            const bool inRange = key.lVal >= 0 && static_cast<std::size_t>(key.lVal) < view->layers.size();
            return GiveLayer(*view, inRange ? &view->layers[key.lVal] : nullptr, out);
        }
        default: *out = nullptr; return Fail(u"A layer is named by its name, number or index.", E_INVALIDARG);
        }
    }

    HRESULT GetItem(LONG index, IUnknown** out) override {
        STANDIN_CHECK("IHostObjectCollection::GetItem");
        if (!out) return E_POINTER;
        *out = nullptr;
        View* view = Host().FindViewByRef(viewRef_);
        if (!view) return Gone();
        if (index < 0 || static_cast<std::size_t>(index) >= view->layers.size()) return S_OK;
        ComPtr<IHostLayer> layer;
        const HRESULT hr = GiveLayer(*view, &view->layers[index], layer.Put());
        // The layer arrives as IHostLayer while the collection hands out IUnknown; Detach leaves
        // the converted pointer's reference to the caller.
        if (SUCCEEDED(hr)) *out = ComPtr<IUnknown>(layer).Detach();
        return hr;
    }

    HRESULT GetLayer(LONG number, IHostLayer** out) override {
        if (!out) return E_POINTER;
        View* view = Host().FindViewByRef(viewRef_);
        if (!view) return Gone();
        return GiveLayer(*view, view->FindLayerByNumber(number), out);
    }

    HRESULT Add(IHostLayer** out) override {
        STANDIN_CHECK("IHostLayers::Add");
        if (!out) return E_POINTER;
        View* view = Host().FindViewByRef(viewRef_);
        if (!view) return Gone();
        Layer layer;
        layer.id = Host().NewReference();
        // Takes one more than the highest number in use and fills no gaps: numbers 0, 2 and 5 give
        // 6, not 1.
        for (const Layer& l : view->layers) layer.number = std::max(layer.number, l.number + 1);
        view->layers.push_back(layer);
        // The stored copy is passed on, and only its id goes into the wrapper, so later growth of
        // the list does no harm.
        return GiveLayer(*view, &view->layers.back(), out);
    }

    HRESULT GetCount(LONG* count) override {
        if (!count) return E_POINTER;
        View* view = Host().FindViewByRef(viewRef_);
        if (!view) return Gone();
        *count = static_cast<LONG>(view->layers.size());
        return S_OK;
    }

private:
    std::uint32_t viewRef_;
};

// Defined down here because it creates a LayersCom, which must be a complete type by then. The
// view's own reference becomes the key of the collection.
HRESULT ViewCom::GetLayers(IHostLayers** out) {
    STANDIN_CHECK("IHostView::GetLayers");
    if (!ViewOf(key_)) return Gone();
    return GiveOut<IHostLayers>(MakeCom<LayersCom>(key_), out);
}

// The counterpart of GiveLayer for views: null with S_OK when there is no such view, and out must
// be checked beforehand.
HRESULT GiveView(const View* view, IHostView** out) {
    *out = nullptr;
    if (!view) return S_OK;
    return GiveOut(ViewInterface(view->ref), out);
}

class ViewsCom final : public ComObject<IHostViews> {
public:
    explicit ViewsCom(std::uint32_t documentId) : documentId_(documentId) {}

    HRESULT GetActiveView(IHostView** out) override {
        STANDIN_CHECK("IHostViews::GetActiveView");
        if (!out) return E_POINTER;
        Document* document = Host().FindDocument(documentId_);
        if (!document) return Fail(u"The document is closed.");
        // currentView is a view number, not a position in the list, so it is looked up with
        // FindView instead of being used as an index.
        return GiveView(document->FindView(document->currentView), out);
    }

    // The first argument is ignored; every new view is set up by AddView alone.
    HRESULT Add(LONG, IHostView** out) override {
        STANDIN_CHECK("IHostViews::Add");
        if (!out) return E_POINTER;
        Document* document = Host().FindDocument(documentId_);
        if (!document) return Fail(u"The document is closed.");
        return GiveView(&Host().AddView(*document), out);
    }

    HRESULT GetItem(const VARIANT& key, IHostView** out) override {
        STANDIN_CHECK("IHostViews::GetItem");
        if (!out) return E_POINTER;
        *out = nullptr;
        Document* document = Host().FindDocument(documentId_);
        if (!document) return Fail(u"The document is closed.");
        if (key.vt == VT_BSTR) {
            const std::u16string name = BStr(key.bstrVal).Str();
            // Names need not be unique, so the first match in list order wins. An unknown name
            // gives null with S_OK.
            for (const View& view : document->views)
                if (view.name == name) return GiveView(&view, out);
            return S_OK;
        }
        if (key.vt != VT_INT && key.vt != VT_I4) return Fail(u"A view is named by its index or name.", E_INVALIDARG);
        // Unlike for layers, both integer types mean an index here. Reading lVal serves VT_INT
        // too, because intVal shares its storage in the variant and has the same size.
        const bool inRange = key.lVal >= 0 && static_cast<std::size_t>(key.lVal) < document->views.size();
        return GiveView(inRange ? &document->views[key.lVal] : nullptr, out);
    }

    HRESULT GetCount(LONG* count) override {
        if (!count) return E_POINTER;
        Document* document = Host().FindDocument(documentId_);
        if (!document) return Fail(u"The document is closed.");
        *count = static_cast<LONG>(document->views.size());
        return S_OK;
    }

private:
    std::uint32_t documentId_;
};

// Does not look at the document itself. GetViews also works for a closed one, and the error then
// comes from the methods of the collection it returns.
class ViewsManagerCom final : public ComObject<IHostViewsAndLayersManager> {
public:
    explicit ViewsManagerCom(std::uint32_t documentId) : documentId_(documentId) {}
    HRESULT GetViews(IHostViews** out) override {
        STANDIN_CHECK("IHostViewsAndLayersManager::GetViews");
        return GiveOut<IHostViews>(MakeCom<ViewsCom>(documentId_), out);
    }

private:
    std::uint32_t documentId_;
};

}  // namespace

ComPtr<IUnknown> ViewInterface(std::uint32_t viewRef) {
    // Callers get null for a view that no longer exists, instead of a wrapper whose calls would
    // all have to fail.
    if (!ViewOf(viewRef)) return nullptr;
    return Wrapper<ViewCom>(viewRef);
}

ComPtr<IUnknown> ViewsManagerInterface(std::uint32_t documentId) {
    ComPtr<IUnknown> result;
    // Attach takes over the new object's pointer, so the result owns it and releases it when
    // dropped.
    result.Attach(static_cast<IHostViewsAndLayersManager*>(MakeCom<ViewsManagerCom>(documentId)));
    return result;
}

}  // namespace standin
