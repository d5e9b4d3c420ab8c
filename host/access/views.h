#pragma once
// Views of the active drawing: the current view's container, creating, finding, numbering, placing
// and scaling views, and the parts container view. A view is named by its number; -1 means none.
#include "host/access/host_document.h"
#include "host/access/host_drawing_objects.h"
#include "host/access/host_views.h"
#include "platform/com_ptr.h"

#include <optional>
#include <string>
#include <vector>

namespace nesting {

inline constexpr int kNoView = -1;
// The name of the view that holds the parts on no sheet.
inline constexpr UINT kPartsContainerViewString = 7139;

struct ViewPlacement {
    double x = 0.0;
    double y = 0.0;
    double scale = 1.0;
};

// The views of a 2D drawing; null when the document gives none.
ComPtr<IHostViews> GetViews(const ComPtr<IHostDocument2D>& document);
// The current view of the active drawing as the container new objects go into; null when none.
ComPtr<IHostDrawingContainer> GetActiveViewContainer();
// A new view in the active drawing (it becomes the current one) and its number.
int CreateView();
int GetFirstViewNumber();
// Makes the first view current and returns its number.
int ActivateFirstView();
int GetActiveViewNumber();
// The number of a document's current view; takes the caller's reference to the document.
int GetDocumentActiveViewNumber(ComPtr<IHostDocument2D> document);
int FindViewByName(const std::u16string& name);
// The parts container view, made at (x, height of layout sheet 0 + dy) with the scale that fits
// content of width x height when there is none yet; an existing one is left as it is.
int EnsurePartsContainerView(double x, double dy, double width, double height);
// Appends every view of the document in index order.
void ListViews(const ComPtr<IHostDocument2D>& document, std::vector<ComPtr<IHostView>>& out);
// Empty when the view does not exist.
std::optional<ViewPlacement> GetViewPlacement(int viewNumber);
void SetViewPlacement(int viewNumber, double x, double y, double scale);
// Deletes a view with what it holds; nothing (false) for the first view, the parts container view
// or a view the active drawing does not have.
bool DeleteView(int viewNumber);
// Null for kNoView or a view the active drawing does not have.
ComPtr<IHostView> GetViewInterface(int viewNumber);

}  // namespace nesting
