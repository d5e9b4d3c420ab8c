/*
 * Sets the format of the active drawing's layout sheets, scales and places views on them, and
 * deletes sheets. Positions along x come from adding up sheet widths, both when a view is placed
 * and when the sheet under a view is looked up, so formats must be set before views are placed.
 * Layout sheet 0 alone determines the fitting scale. A missing document, sheet or format counts as
 * no sheets or as size zero, while a failed host call throws.
 */
#include "host/access/layout_sheets.h"

#include "geometry/constants.h"
#include "host/access/documents.h"
#include "host/access/host_layout_sheets.h"
#include "host/access/views.h"
#include "host/entry/resource_strings.h"
#include "platform/variant.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace nesting {
namespace {

ComPtr<IHostLayoutSheets> ActiveLayoutSheets() {
    ComPtr<IHostDocument2D> document = ActiveDocument2D();
    if (!document) return nullptr;
    ComPtr<IHostLayoutSheets> sheets;
    ThrowIfFailed(document->GetLayoutSheets(sheets.Put()));
    return sheets;
}

LONG CountOf(const ComPtr<IHostLayoutSheets>& sheets) {
    LONG count = 0;
    if (sheets) ThrowIfFailed(sheets->GetCount(&count));
    return count;
}

ComPtr<IHostLayoutSheet> SheetAt(const ComPtr<IHostLayoutSheets>& sheets, LONG index) {
    ComPtr<IHostLayoutSheet> sheet;
    if (sheets) ThrowIfFailed(sheets->GetItem(Variant::Long(index), sheet.Put()));
    return sheet;
}

ComPtr<IHostSheetFormat> FormatOf(const ComPtr<IHostLayoutSheet>& sheet) {
    ComPtr<IHostSheetFormat> format;
    if (sheet) ThrowIfFailed(sheet->GetFormat(format.Put()));
    return format;
}

// Without a format the size stays 0 x 0, so such a sheet adds nothing to the running widths.
SheetSize SizeOf(const ComPtr<IHostLayoutSheet>& sheet) {
    SheetSize size;
    if (ComPtr<IHostSheetFormat> format = FormatOf(sheet)) {
        ThrowIfFailed(format->GetWidth(&size.width));
        ThrowIfFailed(format->GetHeight(&size.height));
    }
    return size;
}

void DeleteSheets(std::vector<ComPtr<IHostLayoutSheet>>& doomed) {
    for (ComPtr<IHostLayoutSheet>& sheet : doomed)
        if (sheet) ThrowIfFailed(sheet->Delete());
}

}  // namespace

SheetSize GetLayoutSheetSize() { return SizeOf(SheetAt(ActiveLayoutSheets(), 0)); }

// Width and height are divisors and must be positive. On a 420 x 297 sheet, content of 1000 x 500
// gives sx = 375 / 1000 = 0.375 and sy = 237 / 500 = 0.474; the smaller, 0.375, limits the scale.
double FitScale(double width, double height) {
    const SheetSize sheet = GetLayoutSheetSize();
    const double sx = (sheet.width - kFreeFormatWidth) / width;
    const double sy = (sheet.height - kFreeFormatHeight) / height;
    const double s = std::min(sx, sy);
    if (s > 100.0) return 100.0;
    // Relies on the factors ascending: the first one above s ends the search and the one before it
    // is returned. The tolerance lets a factor equal to s up to rounding still count as fitting.
    // When s lies below the whole table, the first factor is returned although the content does
    // not fit.
    for (std::size_t i = 0; i + 1 < StandardScales.size(); ++i)
        if (StandardScales[i + 1].factor - GeometryTolerance > s) return StandardScales[i].factor;
    return s;
}

void SetLayoutSheetsFormat(const std::u16string& styleLibrary, int format, bool vertical) {
    ComPtr<IHostLayoutSheets> sheets = ActiveLayoutSheets();
    const LONG count = CountOf(sheets);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IHostLayoutSheet> sheet = SheetAt(sheets, i);
        if (!sheet) continue;
        if (ComPtr<IHostSheetFormat> sheetFormat = FormatOf(sheet)) {
            ThrowIfFailed(sheetFormat->SetFormat(format));
            ThrowIfFailed(sheetFormat->SetVerticalOrientation(vertical ? VARIANT_TRUE : VARIANT_FALSE));
        }
        ThrowIfFailed(sheet->SetLayoutLibraryFileName(BStr(styleLibrary).Get()));
        ThrowIfFailed(sheet->Update());
    }
}

ComPtr<IHostView> CreateSheetView(const std::u16string& styleLibrary, int format, double width, double height,
                                  const std::u16string& name, bool vertical, bool addSheet) {
    ComPtr<IHostLayoutSheets> sheets = ActiveLayoutSheets();
    if (addSheet && sheets) {
        ComPtr<IHostLayoutSheet> added;
        ThrowIfFailed(sheets->Add(added.Put()));
    }
    // Counted after the optional Add, so that count - 1 is the new sheet. With no sheets the index
    // becomes -1, and PlaceSheetView then scales the view without positioning it.
    const LONG count = CountOf(sheets);
    const int viewNumber = CreateView();
    ComPtr<IHostView> view = GetViewInterface(viewNumber);
    if (!view) return nullptr;
    ThrowIfFailed(view->SetName(BStr(name).Get()));
    // Must come before the placement, which reads sheet sizes for both the scale and the position.
    SetLayoutSheetsFormat(styleLibrary, format, vertical);
    PlaceSheetView(viewNumber, static_cast<int>(count) - 1, width, height);
    return view;
}

void PlaceSheetView(int viewNumber, int index, double width, double height) {
    ComPtr<IHostView> view = GetViewInterface(viewNumber);
    if (!view) return;
    const double scale = FitScale(width, height);
    ThrowIfFailed(view->SetScale(scale));
    ComPtr<IHostLayoutSheets> sheets = ActiveLayoutSheets();
    const LONG count = CountOf(sheets);
    if (count > 0 && index >= 0 && index < count) {
        double left = 0.0;
        // Sheets may differ in width, so the left edge is a sum: behind two sheets of 420 it is
        // 840, and the view goes to x = 870.
        for (LONG i = 0; i < index; ++i) left += SizeOf(SheetAt(sheets, i)).width;
        const double sheetHeight = SizeOf(SheetAt(sheets, index)).height;
        ThrowIfFailed(view->SetX(left + kViewOffsetX));
        // Half the free height, rounded up before halving, plus the offset: sheet height 297,
        // scale 0.25 and height 500 leave 172, so y = 86 + 20 = 106.
        ThrowIfFailed(view->SetY(std::ceil(sheetHeight - scale * height) * 0.5 + kViewOffsetY));
        ThrowIfFailed(view->Update());
    }
    // Done even when index names no layout sheet; skipped when the drawing has no view of that
    // name.
    if (ComPtr<IHostView> container = GetViewInterface(FindViewByName(LoadResString(kPartsContainerViewString)))) {
        ThrowIfFailed(container->SetScale(scale));
        ThrowIfFailed(container->Update());
    }
}

void DeleteLastLayoutSheet() {
    ComPtr<IHostLayoutSheets> sheets = ActiveLayoutSheets();
    const LONG count = CountOf(sheets);
    // Keeps layout sheet 0 when it is the only one left.
    if (count <= 1) return;
    std::vector<ComPtr<IHostLayoutSheet>> doomed{SheetAt(sheets, count - 1)};
    DeleteSheets(doomed);
}

namespace {

// The left edges of the layout sheets along x, and the right edge of the last one at the end.
std::vector<double> LayoutSheetEdges() {
    ComPtr<IHostLayoutSheets> sheets = ActiveLayoutSheets();
    const LONG count = CountOf(sheets);
    // Widths of 420 and 297 give 0, 420, 717: one entry more than there are sheets, and a single 0
    // when there are none.
    std::vector<double> edges{0.0};
    for (LONG i = 0; i < count; ++i) edges.push_back(edges.back() + SizeOf(SheetAt(sheets, i)).width);
    return edges;
}

int SheetIndexAt(const std::vector<double>& edges, double x) {
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
        if (x >= edges[i] && x < edges[i + 1]) return static_cast<int>(i);
    return -1;
}

}  // namespace

int LayoutSheetIndexOfView(int viewNumber) {
    const std::optional<ViewPlacement> placement = GetViewPlacement(viewNumber);
    return placement ? SheetIndexAt(LayoutSheetEdges(), placement->x) : -1;
}

void MoveViewsBackFrom(int index) {
    // A negative index would let views on sheet 0 through, and the shift below would then read
    // edges[-1].
    if (index < 0) return;
    // Read once, before any view moves. Call this while the sheets still stand: a view beyond the
    // last remaining edge is found on no sheet and stays where it is.
    const std::vector<double> edges = LayoutSheetEdges();
    std::vector<ComPtr<IHostView>> views;
    ListViews(ActiveDocument2D(), views);
    for (const ComPtr<IHostView>& view : views) {
        if (!view) continue;
        double x = 0.0;
        ThrowIfFailed(view->GetX(&x));
        const int on = SheetIndexAt(edges, x);
        // Also passes over views on no sheet, whose -1 is below any index accepted here. What
        // remains has on >= 1, so edges[on - 1] exists.
        if (on <= index) continue;
        // Shifts by the width of the sheet before, which keeps the distance to the left edge: with
        // edges 0, 420, 840 a view at 870 on sheet 2 goes to 450 on sheet 1.
        ThrowIfFailed(view->SetX(x - (edges[on] - edges[on - 1])));
        ThrowIfFailed(view->Update());
    }
}

void DeleteLayoutSheetsFrom(int first) {
    ComPtr<IHostLayoutSheets> sheets = ActiveLayoutSheets();
    const LONG count = CountOf(sheets);
    // Collected first, so that the indices do not shift under the loop.
    std::vector<ComPtr<IHostLayoutSheet>> doomed;
    for (LONG i = std::max(first, 1); i < count; ++i) doomed.push_back(SheetAt(sheets, i));
    DeleteSheets(doomed);
}

}  // namespace nesting
