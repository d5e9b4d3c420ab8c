#pragma once
// Layout sheets of the active drawing: formats, the standard scale at which a nesting sheet's view
// fits, and the placement of the sheets' views. Layout sheet 0 always exists and is never deleted
// here; nesting sheet i has its view on layout sheet i. The layout sheets lie side by side along x.
#include "host/access/host_views.h"
#include "platform/com_ptr.h"

#include <string>

namespace nesting {

struct SheetSize {
    double width = 0.0;
    double height = 0.0;
};

// Margins of the format that stay free around a sheet's view, and the view's offsets.
inline constexpr double kFreeFormatWidth = 45.0;
inline constexpr double kFreeFormatHeight = 60.0;
inline constexpr double kViewOffsetX = 30.0;
inline constexpr double kViewOffsetY = 20.0;

// The format size of layout sheet 0; zero when the active drawing has none.
SheetSize GetLayoutSheetSize();
// The largest standard scale at which content of width x height fits layout sheet 0 (100 at most;
// 0.01 when it fits at no standard scale).
double FitScale(double width, double height);
void SetLayoutSheetsFormat(const std::u16string& styleLibrary, int format, bool vertical);
// A view named name on the last layout sheet (a new one when addSheet is set), at the scale that fits
// width x height; every layout sheet gets the format first.
ComPtr<IHostView> CreateSheetView(const std::u16string& styleLibrary, int format, double width, double height,
                                  const std::u16string& name, bool vertical, bool addSheet);
// Scales the view to fit width x height and places it on layout sheet index; the parts container
// view gets the same scale.
void PlaceSheetView(int viewNumber, int index, double width, double height);
void DeleteLastLayoutSheet();
// The index of the layout sheet whose x range holds the view's position; -1 when none does.
int LayoutSheetIndexOfView(int viewNumber);
// Every view standing on a layout sheet after index moves back by one layout sheet, keeping its
// place on the sheet; views on index and before stay.
void MoveViewsBackFrom(int index);
// Deletes every layout sheet from max(first, 1) on.
void DeleteLayoutSheetsFrom(int first);

}  // namespace nesting
