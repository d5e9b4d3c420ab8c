/*
 * Opens a drawing by path, reads its active view and closes the drawing again if it was not open
 * before. One reader turns the view's objects into segments and chains them into contours; the
 * other puts the objects into the host's copy buffer and collects the layer names. Both keep an
 * OpenedDrawing as their first local, so it is destroyed last, after the view and object pointers
 * taken from it are released.
 */
#include "host/access/file_geometry_readers.h"

#include "geometry/chaining.h"
#include "host/access/documents.h"
#include "host/access/drawing_groups.h"
#include "host/access/element_collectors.h"
#include "host/access/host_layers.h"
#include "host/access/host_object_segments.h"
#include "host/access/views.h"
#include "platform/bstr.h"
#include "platform/com_error.h"
#include "platform/variant.h"

namespace nesting {
namespace {

// A drawing opened for reading; closed unsaved when this opened it. The objects read are those of
// this document, not of whichever document the host happens to make active.
class OpenedDrawing {
public:
    // alreadyOpen_ is still false here, so a file that has to be opened is opened hidden.
    explicit OpenedDrawing(const std::u16string& path) { document_ = OpenDocumentByPath(path, alreadyOpen_); }
    ~OpenedDrawing() {
        // The result of Close is not checked, because an exception leaving a destructor would end
        // the program.
        if (document_ && !alreadyOpen_) document_->Close(VARIANT_FALSE);
    }
    OpenedDrawing(const OpenedDrawing&) = delete;
    OpenedDrawing& operator=(const OpenedDrawing&) = delete;

    const ComPtr<IHostDocument2D>& Document() const { return document_; }
    ComPtr<IHostView> CurrentView() const {
        ComPtr<IHostViews> views = GetViews(document_);
        ComPtr<IHostView> view;
        if (views) ThrowIfFailed(views->GetActiveView(view.Put()));
        return view;
    }

private:
    bool alreadyOpen_ = false;
    ComPtr<IHostDocument2D> document_;
};

// Adds to the map without clearing it, so a layer number already present from an earlier call
// keeps its name.
void ReadViewLayerNames(const ComPtr<IHostView>& view, LayerMap& out) {
    ComPtr<IHostLayers> layers;
    ThrowIfFailed(view->GetLayers(layers.Put()));
    if (!layers) return;
    LONG count = 0;
    ThrowIfFailed(layers->GetCount(&count));
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IHostLayer> layer;
        ThrowIfFailed(layers->GetItem(Variant::Long(i), layer.Put()));
        if (!layer) continue;
        LONG number = 0;
        BStr name;
        ThrowIfFailed(layer->GetNumber(&number));
        ThrowIfFailed(layer->GetName(name.Put()));
        out.emplace(number, name.Str());  // a number read twice keeps its first name
    }
}

}  // namespace

void ReadPartsFromFile(const std::u16string& path, std::vector<NContourPtr>& contours) {
    const OpenedDrawing drawing(path);
    if (!drawing.Document()) return;
    const ComPtr<IHostDrawingContainer> view(drawing.CurrentView());
    if (!view) return;
    std::vector<NSegmentPtr> segments;
    // Segments of all objects are gathered before chaining, so one contour can be built from lines
    // and arcs that are separate objects in the drawing.
    for (const ComPtr<IHostDrawingObject>& object : ContainerObjects(view, 0))
        if (object) ReadHostObjectSegments(object, segments);
    BuildContours(segments, contours);
}

bool CopyFileObjectsToBuffer(const std::u16string& path, LayerMap& layers) {
    const OpenedDrawing drawing(path);
    if (!drawing.Document()) return false;
    const ComPtr<IHostView> view = drawing.CurrentView();
    const ComPtr<IHostDrawingContainer> container(view);
    if (!container) return false;
    Variant objects;
    ThrowIfFailed(container->GetObjects(0, objects.Put()));
    // An empty view is reported before a group is created, so the copy buffer keeps what it held.
    if (objects.Type() == VT_EMPTY) return false;
    // The group is made in the opened document itself. CreateDrawingGroup would use the active
    // document, which need not be this one when the file was opened hidden.
    ComPtr<IHostDocument2DEx> services(drawing.Document());
    ComPtr<IHostGroupsManager> groups;
    ThrowIfFailed(services->GetGroupsManager(groups.Put()));
    ComPtr<IHostGroup> group;
    ThrowIfFailed(groups->CreateGroup(kDrawingGroupKind, BStr(u"").Get(), group.Put()));
    ThrowIfFailed(group->Open());
    ThrowIfFailed(group->AddObjects(objects));
    ThrowIfFailed(group->Close());
    ThrowIfFailed(group->CopyToBuffer(0, 0));
    // The names have to be read now, while the view's document is still open; the caller gets them
    // together with the buffer.
    ReadViewLayerNames(view, layers);
    return true;
}

}  // namespace nesting
