/*
 * Finds, creates, places and deletes the views of a drawing, which callers identify by number.
 * Views are reached in two ways: through the document's views collection, by position or name, and
 * through GetViewInterface, which resolves a number in the active drawing. A missing document or
 * view comes back as null, kNoView or an empty result, while a failed host call raises. Changes to
 * a view are followed by its Update call.
 */
#include "host/access/views.h"

#include "host/access/documents.h"
#include "host/access/host2d_objects.h"
#include "host/access/host2d_views.h"
#include "host/access/layout_sheets.h"
#include "host/entry/resource_strings.h"
#include "platform/variant.h"

namespace nesting {
namespace {

ComPtr<IHostViews> ActiveViews() { return GetViews(ActiveDocument2D()); }

// Lets lookups be chained without checks in between: a null view from any of them simply becomes
// kNoView.
int NumberOf(const ComPtr<IHostView>& view) {
    if (!view) return kNoView;
    LONG number = kNoView;
    ThrowIfFailed(view->GetNumber(&number));
    return number;
}

// The key may be a position or a name, depending on the type the caller puts in the VARIANT. A
// null collection gives a null view.
ComPtr<IHostView> ViewItem(const ComPtr<IHostViews>& views, const VARIANT& key) {
    ComPtr<IHostView> view;
    if (views) ThrowIfFailed(views->GetItem(key, view.Put()));
    return view;
}

}  // namespace

ComPtr<IHostViews> GetViews(const ComPtr<IHostDocument2D>& document) {
    if (!document) return nullptr;
    ComPtr<IHostViewsAndLayersManager> manager;
    ThrowIfFailed(document->GetViewsAndLayersManager(manager.Put()));
    if (!manager) return nullptr;
    ComPtr<IHostViews> views;
    ThrowIfFailed(manager->GetViews(views.Put()));
    return views;
}

ComPtr<IHostDrawingContainer> GetActiveViewContainer() {
    ComPtr<IHostViews> views = ActiveViews();
    if (!views) return nullptr;
    ComPtr<IHostView> view;
    ThrowIfFailed(views->GetActiveView(view.Put()));
    // Queries the view for its container interface; both belong to the same object.
    return ComPtr<IHostDrawingContainer>(view);
}

int CreateView() {
    ComPtr<IHostViews> views = ActiveViews();
    if (!views) return kNoView;
    ComPtr<IHostView> view;
    ThrowIfFailed(views->Add(1, view.Put()));
    if (!view) return kNoView;
    ThrowIfFailed(view->Update());
    return NumberOf(view);
}

// Position 0 in the collection, whichever view is current.
int GetFirstViewNumber() { return NumberOf(ViewItem(ActiveViews(), Variant::Int(0))); }

int ActivateFirstView() {
    const int number = GetFirstViewNumber();
    // With no first view the number is kNoView, the interface is null and nothing is activated,
    // yet the number is still returned.
    if (ComPtr<IHostView> view = GetViewInterface(number)) {
        ThrowIfFailed(view->SetCurrent(VARIANT_TRUE));
        ThrowIfFailed(view->Update());
    }
    return number;
}

int GetActiveViewNumber() { return GetDocumentActiveViewNumber(ActiveDocument2D()); }

int GetDocumentActiveViewNumber(ComPtr<IHostDocument2D> document) {
    ComPtr<IHostViews> views = GetViews(document);
    // The document is passed by value, so this drops only the function's own reference; the
    // caller's pointer stays valid.
    document = nullptr;
    if (!views) return kNoView;
    ComPtr<IHostView> view;
    ThrowIfFailed(views->GetActiveView(view.Put()));
    return NumberOf(view);
}

int FindViewByName(const std::u16string& name) { return NumberOf(ViewItem(ActiveViews(), Variant(name))); }

int EnsurePartsContainerView(double x, double dy, double width, double height) {
    const std::u16string name = LoadResString(kPartsContainerViewString);
    // The view is recognised by its name alone. An existing one is returned before anything is
    // measured, so the size and position arguments matter only on the first call, and renaming the
    // view would lead to a second one.
    const int existing = FindViewByName(name);
    if (existing != kNoView) return existing;
    ComPtr<IHostViews> views = ActiveViews();
    if (!views) return kNoView;
    // The scale and the sheet height are worked out before the view is added, so an error raised
    // in these steps leaves no half-prepared view behind.
    const double scale = FitScale(width, height);
    const double sheetHeight = GetLayoutSheetSize().height;
    ComPtr<IHostView> view;
    ThrowIfFailed(views->Add(1, view.Put()));
    if (!view) return kNoView;
    ThrowIfFailed(view->SetX(x));
    // Places the view above the sheet: a height of 297 and an offset of 30 give y = 327.
    ThrowIfFailed(view->SetY(sheetHeight + dy));
    ThrowIfFailed(view->SetScale(scale));
    // The name is what later calls search for, so it must be the same text as the one looked up
    // above.
    ThrowIfFailed(view->SetName(BStr(name).Get()));
    ThrowIfFailed(view->Update());
    return NumberOf(view);
}

void ListViews(const ComPtr<IHostDocument2D>& document, std::vector<ComPtr<IHostView>>& out) {
    ComPtr<IHostViews> views = GetViews(document);
    if (!views) return;
    LONG count = 0;
    ThrowIfFailed(views->GetCount(&count));
    // Appends to the list without clearing it, in the order of the collection.
    for (LONG i = 0; i < count; ++i) out.push_back(ViewItem(views, Variant::Long(i)));
}

std::optional<ViewPlacement> GetViewPlacement(int viewNumber) {
    ComPtr<IHostView> view = GetViewInterface(viewNumber);
    if (!view) return std::nullopt;
    ViewPlacement placement;
    ThrowIfFailed(view->GetX(&placement.x));
    ThrowIfFailed(view->GetY(&placement.y));
    ThrowIfFailed(view->GetScale(&placement.scale));
    return placement;
}

// An unknown number is ignored silently, so a caller that must know whether the view exists has to
// ask separately.
void SetViewPlacement(int viewNumber, double x, double y, double scale) {
    ComPtr<IHostView> view = GetViewInterface(viewNumber);
    if (!view) return;
    ThrowIfFailed(view->SetX(x));
    ThrowIfFailed(view->SetY(y));
    ThrowIfFailed(view->SetScale(scale));
    ThrowIfFailed(view->Update());
}

bool DeleteView(int viewNumber) {
    // The first view and the parts container view are never deleted. If there is no container
    // view, its lookup gives kNoView, which matches no real view and so blocks nothing else.
    if (viewNumber == GetFirstViewNumber() || viewNumber == FindViewByName(LoadResString(kPartsContainerViewString)))
        return false;
    ComPtr<IHostView> view = GetViewInterface(viewNumber);
    if (!view) return false;
    ThrowIfFailed(view->Delete());
    return true;
}

ComPtr<IHostView> GetViewInterface(int viewNumber) {
    if (viewNumber == kNoView) return nullptr;
    // Numbers are resolved in the current drawing, so a number taken from another document may
    // name a different view or none. A zero reference means that there is no such view.
    const std::uint32_t ref = Host2D::GetViewRef(viewNumber);
    if (!ref) return nullptr;
    return ComPtr<IHostView>(Host2D::GetObjectInterface(ref, 0));
}

}  // namespace nesting
