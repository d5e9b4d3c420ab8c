// Colour fills, hatches and the display style they carry.
#include "host/access/element_collectors.h"
#include "host/access/host2d.h"
#include "host/access/host_fills.h"
#include "host/access/host_layers.h"
#include "host/access/host_object_segments.h"
#include "host/access/layers.h"
#include "host/access/primitives.h"
#include "host/access/variant_helpers.h"
#include "host/access/views.h"
#include "host/entry/resource_strings.h"
#include "host/macro/nmacro_object.h"
#include "platform/com_error.h"

namespace nesting {
namespace {

// Colours a macro object through the fills in its drawing container and reads its display style
// back from them. The colour of the first fill is what records the style: SetDisplayStyle writes
// it and GetDisplayStyle compares it. DrawFill adds a fill only to a container that has none, so a
// fill has to go through RemoveFill before another can be drawn. New fills and hatches are built
// under two guards, one for the object and one for its boundary polylines, which delete what was
// made when a later step throws.
LONG CountOf(const ComPtr<IHostCollection>& collection) {
    LONG count = 0;
    ThrowIfFailed(collection->GetCount(&count));
    return count;
}

ComPtr<IHostFillParams> FillAt(const ComPtr<IHostFills>& fills, LONG index) {
    ComPtr<IUnknown> item;
    ThrowIfFailed(fills->GetItem(index, item.Put()));
    return ComPtr<IHostFillParams>(item);
}

ULONG ColourOf(const ComPtr<IHostFillParams>& fill) {
    ULONG colour = 0;
    ThrowIfFailed(fill->GetColor(&colour));
    return colour;
}

// The polygons drawn as closed polylines in the container; removed again when the fill that
// should take them over is not made.
class BoundaryPolylines {
public:
    // A polygon for which no polyline comes back is left out, so the list may be shorter than the
    // polygons passed in.
    BoundaryPolylines(const ComPtr<IHostDrawingContainer>& container, const std::vector<NPolygonPtr>& polygons) {
        for (const NPolygonPtr& polygon : polygons)
            if (ComPtr<IHostPolyline> polyline = CreateClosedPolyline(container, polygon, 1))
                polylines_.push_back(polyline);
    }
    // The result of Delete is not checked here, because throwing from a destructor while another
    // error unwinds would end the program.
    ~BoundaryPolylines() {
        if (taken_) return;
        for (const ComPtr<IHostPolyline>& polyline : polylines_)
            if (ComPtr<IHostDrawingObject> object{polyline}) object->Delete();
    }
    BoundaryPolylines(const BoundaryPolylines&) = delete;
    BoundaryPolylines& operator=(const BoundaryPolylines&) = delete;
    // The flag is set only after the host has accepted the boundaries. If SetBoundaries fails, the
    // exception leaves it false and the destructor removes the polylines.
    void HandTo(const ComPtr<IHostBoundaries>& boundaries) {
        ThrowIfFailed(boundaries->SetBoundaries(DispatchesToVariant(polylines_), 1));
        taken_ = true;
    }

private:
    std::vector<ComPtr<IHostPolyline>> polylines_;
    bool taken_ = false;
};

// Deletes a new object unless it is kept.
class NewObject {
public:
    explicit NewObject(ComPtr<IHostDrawingObject> object) : object_(std::move(object)) {}
    ~NewObject() {
        if (object_) object_->Delete();
    }
    NewObject(const NewObject&) = delete;
    NewObject& operator=(const NewObject&) = delete;
    // Dropping the reference leaves the destructor nothing to delete. Call it as the last step,
    // once the object's Update has succeeded.
    void Keep() { object_ = nullptr; }

private:
    ComPtr<IHostDrawingObject> object_;
};

// Gives null when no layer is current. An empty item leaves the flag at VARIANT_FALSE and is
// passed over.
ComPtr<IHostLayer> CurrentLayer(const ComPtr<IHostLayers>& layers) {
    LONG count = 0;
    ThrowIfFailed(layers->GetCount(&count));
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IHostLayer> layer;
        ThrowIfFailed(layers->GetItem(Variant::Long(i), layer.Put()));
        VARIANT_BOOL current = VARIANT_FALSE;
        if (layer) ThrowIfFailed(layer->GetCurrent(&current));
        if (current != VARIANT_FALSE) return layer;
    }
    return nullptr;
}

}  // namespace

// Recolours the first fill, then passes the style down to the children, which happens even when
// this object has no fill of its own. Any style other than kValidDisplayStyle gets the mismatch
// colour.
void NMacroObject::SetDisplayStyle(int style) {
    if (!object_) return;
    ComPtr<IHostFills> fills;
    ThrowIfFailed(Container()->GetFills(fills.Put()));
    if (CountOf(fills) != 0) {
        ComPtr<IHostFillParams> fill = FillAt(fills, 0);
        const ULONG before = ColourOf(fill);
        const ULONG colour = style == kValidDisplayStyle ? ValidFillColor : MismatchFillColor;
        ThrowIfFailed(fill->SetColor(colour));
        ThrowIfFailed(ComPtr<IHostDrawingObject>(fill)->Update());
        // The closed curves are restyled only when the fill really changed colour. Setting the
        // valid style on a mismatch fill restyles them; setting it a second time finds both
        // colours equal and leaves the curves alone.
        if (colour != before) {
            DrawingObjectList curves;
            CollectClosedCurves(Container(), curves, true);
            for (const ComPtr<IHostDrawingObject>& curve : curves) Host2D::SetObjectStyle(ReferenceOf(curve), style);
        }
    }
    std::vector<NestingMacroObjectPtr> children;
    GetChildren(children);
    for (const NestingMacroObjectPtr& child : children) child->SetDisplayStyle(style);
}

// True means the mismatch colour. A missing object, a container without fills and a first fill of
// any other colour all give false.
bool NMacroObject::GetDisplayStyle() {
    if (!object_) return false;
    ComPtr<IHostFills> fills;
    ThrowIfFailed(Container()->GetFills(fills.Put()));
    return CountOf(fills) != 0 && ColourOf(FillAt(fills, 0)) == MismatchFillColor;
}

// Makes sure the view has the fill layer before anything is drawn, then adds one fill bounded by
// the polygons. The layer is looked up, and made if needed, even when an existing fill then ends
// the call; that fill keeps its colour and boundaries.
void NMacroObject::DrawFill(const std::vector<NPolygonPtr>& polygons, std::uint32_t colour) {
    if (!object_ || polygons.empty()) return;
    ComPtr<IHostView> view = GetViewInterface(Host2D::GetObjectViewNumber(GetReference()));
    if (view) {
        ComPtr<IHostLayers> layers;
        ThrowIfFailed(view->GetLayers(layers.Put()));
        const std::u16string name = LoadResString(kFillLayerString);
        ComPtr<IHostLayer> fillLayer;
        ThrowIfFailed(layers->GetItem(Variant(name), fillLayer.Put()));
        if (!fillLayer) {
            // The new layer is made current only while it is set up; drawing in the view goes on
            // on the layer that was current before.
            ComPtr<IHostLayer> previous = CurrentLayer(layers);
            ThrowIfFailed(layers->Add(fillLayer.Put()));
            // The new layer needs both values: the name is what the lookup above searches for, and
            // the number is what the fill is assigned to further down.
            ThrowIfFailed(fillLayer->SetName(BStr(name).Get()));
            ThrowIfFailed(fillLayer->SetNumber(kFillLayerNumber));
            ThrowIfFailed(fillLayer->SetCurrent(VARIANT_TRUE));
            ThrowIfFailed(fillLayer->Update());
            if (previous) {
                ThrowIfFailed(previous->SetCurrent(VARIANT_TRUE));
                ThrowIfFailed(previous->Update());
            }
        }
    }
    ComPtr<IHostFills> fills;
    ThrowIfFailed(Container()->GetFills(fills.Put()));
    if (CountOf(fills) != 0) return;
    ComPtr<IHostFillParams> fill;
    ThrowIfFailed(fills->Add(fill.Put()));
    // Declared before the polylines, so on an error the guards unwind in reverse: polylines that
    // were not handed over go first, then the fill.
    NewObject made{ComPtr<IHostDrawingObject>(fill)};
    ThrowIfFailed(fill->SetColor(colour));
    BoundaryPolylines boundaries(Container(), polygons);
    boundaries.HandTo(ComPtr<IHostBoundaries>(fill));
    ComPtr<IHostDrawingObject> fillObject(fill);
    // From here the fill owns its boundaries, so a failure in these last calls deletes the fill
    // only.
    ThrowIfFailed(fillObject->SetLayerNumber(kFillLayerNumber));
    ThrowIfFailed(fillObject->Update());
    made.Keep();
    Update();
}

void NMacroObject::RemoveFill(std::uint32_t colour) {
    if (!object_) return;
    ComPtr<IHostFills> fills;
    ThrowIfFailed(Container()->GetFills(fills.Put()));
    // Only the first fill of that colour goes. Returning straight after the deletion means the
    // loop never goes on over a collection whose indexes have shifted.
    for (LONG i = 0; i < CountOf(fills); ++i) {
        ComPtr<IHostFillParams> fill = FillAt(fills, i);
        if (ColourOf(fill) == colour) {
            ThrowIfFailed(ComPtr<IHostDrawingObject>(fill)->Delete());
            return;
        }
    }
}

// Adds one more hatch bounded by the polygons, and only where the container already holds at least
// one; the hatches already there are not altered.
void NMacroObject::UpdateFillBoundaries(const std::vector<NPolygonPtr>& polygons) {
    if (!object_ || polygons.empty()) return;
    ComPtr<IHostHatches> hatches;
    ThrowIfFailed(Container()->GetHatches(hatches.Put()));
    if (CountOf(hatches) == 0) return;
    ComPtr<IHostBoundaries> hatch;
    ThrowIfFailed(hatches->Add(hatch.Put()));
    NewObject made{ComPtr<IHostDrawingObject>(hatch)};
    BoundaryPolylines boundaries(Container(), polygons);
    boundaries.HandTo(hatch);
    ThrowIfFailed(ComPtr<IHostDrawingObject>(hatch)->Update());
    made.Keep();
}

}  // namespace nesting
