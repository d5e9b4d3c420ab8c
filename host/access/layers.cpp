/*
 * Finds, creates, recolours, hides, lists and deletes layers through the layer collections of
 * views. The functions work on the active view, on a view given by number, or, through InAllViews,
 * on every view of a document. A missing view or layer passes through the helpers as a null
 * pointer and ends as kNoLayer, an empty optional or no action, whereas a failed host call throws.
 * Property changes are followed by Update on the same layer.
 */
#include "host/access/layers.h"

#include "host/access/documents.h"
#include "host/access/host_layers.h"
#include "host/access/views.h"
#include "host/entry/resource_strings.h"
#include "platform/variant.h"

#include <vector>

namespace nesting {
namespace {

ComPtr<IHostLayers> LayersOf(const ComPtr<IHostView>& view) {
    ComPtr<IHostLayers> layers;
    if (view) ThrowIfFailed(view->GetLayers(layers.Put()));
    return layers;
}

ComPtr<IHostLayers> ActiveLayers() { return LayersOf(GetViewInterface(GetActiveViewNumber())); }

// Accepts a null collection, so the result of LayersOf can be passed straight in. The key is a
// layer name or an integer; callers take a null result to mean that there is no such layer.
ComPtr<IHostLayer> LayerItem(const ComPtr<IHostLayers>& layers, const VARIANT& key) {
    ComPtr<IHostLayer> layer;
    if (layers) ThrowIfFailed(layers->GetItem(key, layer.Put()));
    return layer;
}

int NumberOf(const ComPtr<IHostLayer>& layer) {
    if (!layer) return kNoLayer;
    LONG number = kNoLayer;
    ThrowIfFailed(layer->GetNumber(&number));
    return number;
}

void MakeCurrent(const ComPtr<IHostLayer>& layer) {
    if (!layer) return;
    ThrowIfFailed(layer->SetCurrent(VARIANT_TRUE));
    ThrowIfFailed(layer->Update());
}

// Applies change to the layer of that name in every view of the document that has one.
template <class Change>
void InAllViews(const ComPtr<IHostDocument2D>& document, const std::u16string& name, Change change) {
    // The views are gathered before any change runs, so a change that deletes layers does not
    // disturb the listing.
    std::vector<ComPtr<IHostView>> views;
    ListViews(document, views);
    const Variant key(name);
    for (const ComPtr<IHostView>& view : views)
        if (ComPtr<IHostLayer> layer = LayerItem(LayersOf(view), key)) change(layer);
}

}  // namespace

int EnsureLayer(const std::u16string& name, ULONG color) {
    ComPtr<IHostLayers> layers = ActiveLayers();
    if (!layers) return kNoLayer;
    // Looking the name up first makes a repeated call return the same number instead of adding a
    // second layer. This path leaves the current layer untouched.
    if (ComPtr<IHostLayer> existing = LayerItem(layers, Variant(name))) return NumberOf(existing);
    ComPtr<IHostLayer> layer;
    ThrowIfFailed(layers->Add(layer.Put()));
    if (!layer) return kNoLayer;
    ThrowIfFailed(layer->SetName(BStr(name).Get()));
    ThrowIfFailed(layer->SetColor(color));
    ThrowIfFailed(layer->Update());
    // The number is not chosen here, so it is read back from the new layer.
    const int number = NumberOf(layer);
    // New primitives take the current layer, so the layer just added must not be left current.
    MakeCurrent(LayerItem(layers, Variant::Int(0)));
    return number;
}

void MakeLayerZeroCurrent(int viewNumber) {
    ComPtr<IHostLayers> layers = LayersOf(GetViewInterface(viewNumber));
    if (!layers) return;
    ComPtr<IHostLayer> layer;
    ThrowIfFailed(layers->GetLayer(0, layer.Put()));
    MakeCurrent(layer);
}

void SetLayerColorInAllViews(const std::u16string& name, ULONG color) {
    InAllViews(ActiveDocument2D(), name, [color](const ComPtr<IHostLayer>& layer) {
        ThrowIfFailed(layer->SetColor(color));
        ThrowIfFailed(layer->Update());
    });
}

void SetLayerHiddenInAllViews(const std::u16string& name, bool hidden) {
    InAllViews(ActiveDocument2D(), name, [hidden](const ComPtr<IHostLayer>& layer) {
        // The host stores visibility, the opposite of the flag passed in.
        ThrowIfFailed(layer->SetVisible(hidden ? VARIANT_FALSE : VARIANT_TRUE));
        ThrowIfFailed(layer->Update());
    });
}

void SetLabelLayerHidden(bool hidden) { SetLayerHiddenInAllViews(LoadResString(kLabelLayerString), hidden); }

std::optional<LayerState> GetLayerState(const std::u16string& name) {
    ComPtr<IHostLayer> layer = LayerItem(ActiveLayers(), Variant(name));
    if (!layer) return std::nullopt;
    LayerState state;
    ThrowIfFailed(layer->GetColor(&state.color));
    VARIANT_BOOL visible = VARIANT_TRUE;
    ThrowIfFailed(layer->GetVisible(&visible));
    // VARIANT_BOOL is an integer with true as -1; the negation turns any non-zero value into
    // hidden = false.
    state.hidden = !visible;
    return state;
}

int GetLayerNumber(const std::u16string& name) { return NumberOf(LayerItem(ActiveLayers(), Variant(name))); }

void ReadLayerNames(int viewNumber, LayerMap& out) {
    ComPtr<IHostLayers> layers = LayersOf(GetViewInterface(viewNumber));
    if (!layers) return;
    LONG count = 0;
    ThrowIfFailed(layers->GetCount(&count));
    for (LONG i = 0; i < count; ++i) {
        // Walks by position; the map key is the layer's own number, which need not equal i.
        ComPtr<IHostLayer> layer = LayerItem(layers, Variant::Long(i));
        if (!layer) continue;
        BStr name;
        ThrowIfFailed(layer->GetName(name.Put()));
        out.emplace(NumberOf(layer), name.Str());  // a number already in the map keeps its first name
    }
}

void CreateLayersFromMap(int viewNumber, const LayerMap& map) {
    ComPtr<IHostLayers> layers = LayersOf(GetViewInterface(viewNumber));
    if (!layers) return;
    for (const auto& [number, name] : map) {
        // The name decides, not the number: if the map holds 3 for a name that the view already
        // has as layer 5, that layer stays 5.
        if (LayerItem(layers, Variant(name))) continue;
        ComPtr<IHostLayer> layer;
        ThrowIfFailed(layers->Add(layer.Put()));
        if (!layer) continue;
        // Replaces the number the layer got from Add, so that numbers match those of the view the
        // map was read from.
        ThrowIfFailed(layer->SetNumber(number));
        ThrowIfFailed(layer->SetName(BStr(name).Get()));
        ThrowIfFailed(layer->Update());
    }
    MakeCurrent(LayerItem(layers, Variant::Int(0)));
}

void DeleteLayerInAllViews(const ComPtr<IHostDocument2D>& document, const std::u16string& name) {
    InAllViews(document, name, [](const ComPtr<IHostLayer>& layer) { ThrowIfFailed(layer->Delete()); });
}

}  // namespace nesting
