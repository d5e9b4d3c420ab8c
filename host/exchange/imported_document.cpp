// A drawing just converted from DXF sorted into the library's import layers and styles.
#include "host/access/host2d_macro_objects.h"
#include "host/access/host_curves.h"
#include "host/access/host_fills.h"
#include "host/access/host_layers.h"
#include "host/access/host_line_styles.h"
#include "host/access/host_texts.h"
#include "host/access/layers.h"
#include "host/access/variant_to_interface_list.h"
#include "host/access/views.h"
#include "host/entry/resource_strings.h"
#include "host/exchange/part_import.h"

#include <set>

namespace nesting {
namespace {

constexpr LONG kPolylineTypes[] = {31, 26};

// Keys are positions in kImportLayerStrings and serve as layer numbers, so that array must stay in
// step with kOutlineLayer, kLabelLayer and kOtherCurvesLayer: position 0 names the outline layer,
// 1 the label layer, 2 the other curves.
LayerMap ImportLayerMap() {
    LayerMap map;
    for (std::size_t i = 0; i < kImportLayerStrings.size(); ++i)
        map.emplace(static_cast<int>(i), LoadResString(kImportLayerStrings[i]));
    return map;
}

// The numbers of the part outline styles in a document's style library, looked up once.
class OutlineStyles {
public:
    explicit OutlineStyles(const ComPtr<IHostDocument>& document) : document_(document) {}

    // Goes by position in kPartOutlineStyles, not by number alone: a style found only at position
    // 1 marks an outline with type 31 or 26, one at position 2 with every type. The library is
    // read on the first call, so a drawing without closed curves in user styles never asks for it.
    bool IsOutline(LONG style, LONG type) {
        if (!looked_) Look();
        const bool polyline = type == kPolylineTypes[0] || type == kPolylineTypes[1];
        for (std::size_t i = 0; i < numbers_.size(); ++i)
            if (numbers_[i] != 0 && numbers_[i] == style && (i >= 2 || polyline)) return true;
        return false;
    }

private:
    void Look() {
        looked_ = true;
        ComPtr<IHostDocumentStyles> styles(document_);
        ComPtr<IHostLineStyles> lineStyles;
        ThrowIfFailed(styles->GetLineStyles(lineStyles.Put()));
        for (const char16_t* name : kPartOutlineStyles) {
            ComPtr<IHostStyledObject> item;
            ThrowIfFailed(lineStyles->GetItem(Variant(std::u16string(name)), item.Put()));
            LONG number = 0;
            if (item) ThrowIfFailed(item->GetStyle(&number));
            // A name the library lacks is stored as 0, not left out: the positions must match
            // kPartOutlineStyles for the polyline rule, and IsOutline skips zeros.
            numbers_.push_back(number);
        }
    }

    ComPtr<IHostDocument> document_;
    std::vector<LONG> numbers_;
    bool looked_ = false;
};

bool IsClosedCurve(const ComPtr<IHostDrawingObject>& object) {
    // An object that is no curve (a fill, a text) counts as open.
    ComPtr<IHostCurve> curve(object);
    if (!curve) return false;
    VARIANT_BOOL closed = VARIANT_FALSE;
    ThrowIfFailed(curve->IsClosed(&closed));
    return closed != VARIANT_FALSE;
}

std::uint32_t ReferenceOf(const ComPtr<IHostDrawingObject>& object) {
    ULONG ref = 0;
    ThrowIfFailed(ComPtr<IHostObjectReference>(object)->GetReference(&ref));
    return ref;
}

// Keeps the first layer of each import layer's number, and any layer that still holds objects;
// deletes the others.
void KeepImportLayers(const ComPtr<IHostLayers>& layers, const std::set<LONG>& numbersInUse) {
    ComPtr<IHostObjectCollection> collection(layers);
    if (!collection) return;
    LONG count = 0;
    ThrowIfFailed(collection->GetCount(&count));
    std::set<LONG> kept;
    // Collected first and deleted after the loop, because deleting during it could shift the
    // indexes GetItem is called with.
    std::vector<ComPtr<IHostLayer>> doomed;
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IUnknown> item;
        ThrowIfFailed(collection->GetItem(i, item.Put()));
        ComPtr<IHostLayer> layer(item);
        if (!layer) continue;
        LONG number = 0;
        ThrowIfFailed(layer->GetNumber(&number));
        const bool import = number >= 0 && number < static_cast<LONG>(kImportLayerStrings.size());
        // The insert runs only for a number worth keeping and fails for one already met, so
        // duplicates fall through to deletion. With layers 0, 0, 5 and 7 and only 5 in use, the
        // first 0 and the 5 stay while the second 0 and the 7 go.
        if ((import || numbersInUse.count(number)) && kept.insert(number).second) continue;
        doomed.push_back(layer);
    }
    for (const ComPtr<IHostLayer>& layer : doomed) ThrowIfFailed(layer->Delete());
}

}  // namespace

void NameImportLayers(const ComPtr<IHostView>& view, int number, std::u16string name) {
    ComPtr<IHostLayers> layers;
    ThrowIfFailed(view->GetLayers(layers.Put()));
    ComPtr<IHostLayer> layer;
    ThrowIfFailed(layers->GetItem(Variant::Int(number), layer.Put()));
    if (!layer) return;
    ThrowIfFailed(layer->SetName(BStr(name).Get()));
    ThrowIfFailed(layer->Update());
}

// On false, ImportPartFile does not save the drawing and the record is dropped. The record may
// have been filled from attribute texts by then, since the search for an outline and the reading
// of texts share one pass over the objects.
bool PrepareImportedDocument(const ComPtr<IHostDocument>& document, PartRecord& record) {
    ComPtr<IHostDocument2D> drawing(document);
    if (!drawing) return false;
    const int viewNumber = GetDocumentActiveViewNumber(drawing);
    const ComPtr<IHostView> view = GetViewInterface(viewNumber);
    if (!view) return false;
    ComPtr<IHostDrawingContainer> container(view);
    if (!container) return false;
    Variant list;
    ThrowIfFailed(container->GetObjects(0, list.Put()));
    std::vector<ComPtr<IHostDrawingObject>> objects;
    if (VariantToInterfaceList(list, objects) == 0) return false;
    CreateLayersFromMap(viewNumber, ImportLayerMap());

    OutlineStyles outlineStyles(document);
    bool found = false;
    std::set<LONG> keptLayers;  // layers of the closed curves in a host style, which keep theirs
    for (const ComPtr<IHostDrawingObject>& object : objects) {
        if (!object) continue;
        if (IsClosedCurve(object)) {
            const std::uint32_t ref = ReferenceOf(object);
            const int style = Host2D::GetObjectStyle(ref);
            // A curve in a host style keeps its layer and its style and never counts as an
            // outline. Its layer number is noted so that KeepImportLayers spares that layer.
            if (style <= kLastHostLineStyle) {
                LONG layer = 0;
                ThrowIfFailed(object->GetLayerNumber(&layer));
                keptLayers.insert(layer);
            } else {
                LONG type = 0;
                ThrowIfFailed(object->GetType(&type));
                const bool outline = outlineStyles.IsOutline(style, type);
                // One outline is enough; later curves cannot turn this back to false.
                found = found || outline;
                ThrowIfFailed(object->SetLayerNumber(outline ? kOutlineLayer : kOtherCurvesLayer));
                Host2D::SetObjectStyle(ref, outline ? kOutlineStyle : kOtherCurveStyle);
            }
        } else {
            // Takes in open curves, fills and texts alike; their style is left as it is.
            ThrowIfFailed(object->SetLayerNumber(kLabelLayer));
            if (ComPtr<IHostDrawingText>(object)) {
                // The attribute texts are deleted as they are read: they are shown first.
                ThrowIfFailed(object->Update());
                ReadPartAttributeTexts(object, record);
                // Skips the Update below, which must not reach a text that ReadPartAttributeTexts
                // has just deleted.
                continue;
            }
        }
        ThrowIfFailed(object->Update());
    }
    // Leaves before the layers are named and pruned, work that matters only for a drawing that
    // gets saved.
    if (!found) return false;

    ComPtr<IHostLayers> layers;
    ThrowIfFailed(view->GetLayers(layers.Put()));
    if (layers) {
        const LayerMap names = ImportLayerMap();
        for (const auto& [number, name] : names) NameImportLayers(view, number, name);
        KeepImportLayers(layers, keptLayers);
        ThrowIfFailed(view->Update());
    }
    return true;
}

}  // namespace nesting
