#pragma once
// Usable remnants of a nested sheet: the closed region around a picked point, every free region of
// the sheet (outline and islands, optionally opened by a simplification distance), and free
// axis-parallel rectangles found on a grid of the parts' coordinates. All coordinates are those of
// the sheet's view, which the caller makes the current one: temporary outlines and remnants are
// drawn there.
#include "geometry/npolygon.h"
#include "model/figure.h"
#include "model/sheet.h"
#include "model/waste.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace nesting {

class WasteBuilder {
public:
    // A rectangle of grid cells. Grid columns run from the largest x to the smallest, so x1 (the
    // line of the first column) is the right edge and x2 the left edge; y1 is the bottom, y2 the top.
    struct NRectangle {
        // One cell: column i, row j.
        NRectangle(double x1, double y1, double x2, double y2, std::uint64_t i, std::uint64_t j);

        // The box of the corners, whichever way they run.
        NRect Box() const;
        double Width() const;
        double Height() const;

        // Debugging aids: the four sides as temporary host lines of the style, and their removal.
        void Draw(int style);
        void Erase();

        double x1, y1, x2, y2;
        std::uint64_t i0, j0;  // first column and row
        std::uint64_t i1, j1;  // one past the last column and row
        bool used = false;     // mark of the merge and grouping steps
        std::vector<std::uint32_t> drawnLines;
    };
    using NRectanglePtr = std::shared_ptr<NRectangle>;
    using Rectangles = std::vector<NRectanglePtr>;

    // The region around the point bounded by the drawing's lines and the parts' offset outlines;
    // null when the point lies in a part or the host finds no closed region there.
    WastePtr BuildAtPoint(const std::vector<FigurePtr>& parts, const NPoint& point);
    // One remnant per free region of the sheet; a free region's islands are the areas kept clear
    // around the parts lying inside it. A simplification of at least 1e-4 opens every region by that
    // distance: parts narrower than twice it disappear and its corners are rounded.
    void BuildByContours(const SheetPtr& sheet, const std::vector<FigurePtr>& parts, double simplification,
                         std::vector<WastePtr>& out);
    // One remnant per free rectangle (FindRectangles).
    void BuildByRectangles(const SheetPtr& sheet, const std::vector<FigurePtr>& parts, double minSide,
                           std::vector<WastePtr>& out);

    // Appends one four-point polygon (x1, y1), (x2, y1), (x2, y2), (x1, y2) per free rectangle of the
    // sheet; nothing for a null sheet, a sheet without an outline or without parts.
    void FindRectangles(const SheetPtr& sheet, const std::vector<FigurePtr>& parts, double minSide,
                        std::vector<NPolygonPtr>& out);

    // The steps of FindRectangles, in their order.
    // Grid lines from the sheet's outline (its box bounds them) and the parts' outlines and offset
    // holes; a free cell (in the sheet, under no part) gets its rectangle in `columns`.
    void BuildGrid(Sheet& sheet, const std::vector<FigurePtr>& parts);
    // Grows rectangles greedily from the free cells, columns first.
    void MergeCells(Rectangles& out);
    // Stretches the large rectangles down over small ones and sideways over free cells.
    void ExtendRectangles();
    // Stacks small neighbours into rectangles of at least the minimum side and adds the largest of
    // those that do not meet each other or a large rectangle to `large`. The gap takes no part in it.
    void CombineSmallRectangles(double minSide, double twiceGap);
    // The small rectangles connected to the seed by IsGroupNeighbour, in the order a depth-first
    // walk over the list finds them; each is marked used.
    void CollectAdjacent(const NRectanglePtr& seed, Rectangles& group);
    // Two rectangles share a piece of edge: facing edges within 1e-4 and spans overlapping by more.
    static bool IsGroupNeighbour(const NRectangle& a, const NRectangle& b);
    // Groups of rectangles whose boxes meet, directly or through others, in the order of their first
    // member.
    static void ClusterRectangles(const Rectangles& list, std::vector<Rectangles>& clusters);
    // Drops large rectangles not above 2.5 gaps in both sides, keeps the others one gap away from
    // the parts and snaps neighbouring edges together.
    void FinishRectangles(const Sheet& sheet, double twiceGap, Rectangles& out);

    // Offered for callers that work with the rectangles themselves.
    static void RectanglesToPolygons(const Rectangles& rectangles, std::vector<NPolygonPtr>& out);
    // Outlines reported by the host on the layout sheet into the millimetres of the sheet's view;
    // nothing for a view that is missing or has no usable scale.
    static void PolygonsToSheetView(Sheet& sheet, std::vector<NPolygonPtr>& polygons);
    // Appends the point unless one within 0.1 in x and in y is listed already.
    static void AppendUnlessNear(std::vector<NPoint>& points, const NPoint& point);
    // The first rectangle in style 1, the inner ones in style 3, the last one in style 4.
    static void DrawRectangles(const Rectangles& rectangles);

    // Free-cell grid: one entry per column, one slot per row, null where the cell is not free.
    std::vector<Rectangles> columns;
    Rectangles large;  // both sides reach the minimum side
    Rectangles small;  // the others

private:
    // For each small rectangle, the positions in `small` of its group neighbours, ascending.
    using NeighbourLists = std::vector<std::vector<std::size_t>>;

    // A remnant macro object of the outlines (outline first) and its remnant, appended when made.
    static void AppendRemnant(const std::vector<NPolygonPtr>& outlines, std::vector<WastePtr>& out);
    static NeighbourLists FindNeighbours(const Rectangles& rectangles);
    void CollectAdjacent(const NRectanglePtr& seed, Rectangles& group, const NeighbourLists& neighbours);
    bool IsFree(std::uint64_t column, std::uint64_t row) const;
    // Whether every cell of columns [c0, c1) and rows [r0, r1) is free.
    bool AllFree(std::uint64_t c0, std::uint64_t c1, std::uint64_t r0, std::uint64_t r1) const;

    std::vector<double> gridX;  // descending
    std::vector<double> gridY;  // ascending
};

}  // namespace nesting
