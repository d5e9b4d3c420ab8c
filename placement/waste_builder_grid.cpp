// The free-cell grid of the rectangle search and the greedy merge of its cells.
#include "placement/waste_builder.h"

#include "geometry/edge_bands.h"
#include "geometry/point_in_polygon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <set>

namespace nesting {
namespace {

// Grid lines closer than this are one line; the first value seen stays.
constexpr double kGridLineMerge = 0.1;

// The values stay sorted and are thinned as they arrive, so the order of the calls decides which
// of two near values remains. After 0, the value 0.06 is dropped but 0.12 is taken, since it is
// compared with the 0 that stayed and not with the dropped one.
class GridLines {
public:
    // Values beyond [low, high] are not taken: a part poking out of the sheet adds no line off it.
    GridLines(double low, double high) : low_(low), high_(high) {}
    void Add(double value) {
        if (value < low_ - GeometryTolerance || value > high_ + GeometryTolerance) return;
        // The nearest line on either side is the only one that can be near.
        const auto above = values_.lower_bound(value);
        if (above != values_.end() && std::fabs(*above - value) < kGridLineMerge) return;
        if (above != values_.begin() && std::fabs(*std::prev(above) - value) < kGridLineMerge) return;
        values_.insert(value);
    }
    std::vector<double> Ascending() const { return {values_.begin(), values_.end()}; }
    std::vector<double> Descending() const { return {values_.rbegin(), values_.rend()}; }

private:
    double low_, high_;
    std::set<double> values_;
};

NRect BoxOf(const std::vector<NPoint>& points) {
    NRect box;
    for (const NPoint& p : points) box.Add(p);
    return box;
}

// An outline ready for many point tests: its box and its edges in bands.
struct TestedOutline {
    // Only the address of the points is kept, so the polygon must outlive this object and its
    // points must not change meanwhile.
    explicit TestedOutline(const NPolygon& polygon)
        : points(&polygon.points), box(BoxOf(polygon.points)), bands(polygon.points) {}
    // The box test comes first because it is cheap and rules out far points before any edge is
    // looked at; boundaryResult is the answer for a point on the outline itself.
    bool Contains(const NPoint& p, bool boundaryResult) const {
        return box.ContainsPoint(p) && IsPointInPolygon(*points, bands, p, boundaryResult);
    }
    const std::vector<NPoint>* points;
    NRect box;
    EdgeBands bands;
};

struct Cell {
    std::array<NPoint, 4> corners;
    NPoint centre;
};

// Whether the part covers the cell: a corner strictly inside its outline or the centre inside or
// on it, unless one of its offset holes holds the whole cell. The caller has checked that the
// centre lies in the outline's box.
bool Covers(const TestedOutline& outline, const std::vector<TestedOutline>& holes, const Cell& cell) {
    // The centre counts on the boundary but the corners do not, so a cell that merely touches the
    // part stays free. For a part from x = 0 to 10, the cell from 10 to 20 has two corners on the
    // edge and its centre at 15, which is no hit.
    bool hit = outline.Contains(cell.centre, true);
    for (const NPoint& corner : cell.corners)
        if (!hit && outline.Contains(corner, false)) hit = true;
    if (!hit) return false;
    for (const TestedOutline& hole : holes) {
        // All five points have to lie strictly inside the same hole; points spread over two holes
        // do not release the cell.
        const auto inside = [&](const NPoint& p) { return hole.Contains(p, false); };
        if (inside(cell.centre) && std::all_of(cell.corners.begin(), cell.corners.end(), inside)) return false;
    }
    return true;
}

// Indices of the cells whose centre lies in [low, high] widened by the tolerance.
std::vector<std::size_t> CentresWithin(const std::vector<double>& centres, double low, double high) {
    std::vector<std::size_t> found;
    // Every centre is looked at, so the list may run up or down; the indices found come out
    // ascending either way.
    for (std::size_t i = 0; i < centres.size(); ++i)
        if (low - GeometryTolerance < centres[i] && centres[i] < high + GeometryTolerance) found.push_back(i);
    return found;
}

}  // namespace

// Index ranges are half-open: the cell at column 2, row 0 gets i0 = 2, i1 = 3, j0 = 0, j1 = 1.
// Merging and stretching rely on this, as neighbours then share an index.
WasteBuilder::NRectangle::NRectangle(double x1, double y1, double x2, double y2, std::uint64_t i, std::uint64_t j)
    : x1(x1), y1(y1), x2(x2), y2(y2), i0(i), j0(j), i1(i + 1), j1(j + 1) {}

// With x falling as the column index rises, x1 is normally the larger x, so the corners are put in
// order here.
NRect WasteBuilder::NRectangle::Box() const {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

double WasteBuilder::NRectangle::Width() const { return std::fabs(x2 - x1); }

double WasteBuilder::NRectangle::Height() const { return std::fabs(y2 - y1); }

// Indices off the grid answer false, which lets callers probe a neighbour without a range check. A
// cell already merged into a rectangle still counts as free; only a null entry does not.
bool WasteBuilder::IsFree(std::uint64_t column, std::uint64_t row) const {
    return column < columns.size() && row < columns[column].size() && columns[column][row] != nullptr;
}

// The end indices are excluded and an empty range gives true, so two rectangles that already touch
// count as having only free cells between them.
bool WasteBuilder::AllFree(std::uint64_t c0, std::uint64_t c1, std::uint64_t r0, std::uint64_t r1) const {
    for (std::uint64_t c = c0; c < c1; ++c)
        for (std::uint64_t r = r0; r < r1; ++r)
            if (!IsFree(c, r)) return false;
    return true;
}

void WasteBuilder::BuildGrid(Sheet& sheet, const std::vector<FigurePtr>& parts) {
    // Cleared before the early returns, so that a sheet without a usable outline leaves an empty
    // grid and not that of the previous sheet.
    columns.clear();
    gridX.clear();
    gridY.clear();
    if (!sheet.outline || sheet.outline->points.size() < 3) return;
    const TestedOutline sheetOutline(*sheet.outline);
    GridLines xs(sheetOutline.box.minX, sheetOutline.box.maxX), ys(sheetOutline.box.minY, sheetOutline.box.maxY);
    const auto addLines = [&](const NPolygon& outline) {
        for (const NPoint& p : outline.points) {
            xs.Add(p.x);
            ys.Add(p.y);
        }
    };
    // The sheet goes first so that its lines win: a part's edge less than 0.1 from the border
    // falls onto the border's line and opens no sliver of a column or row there.
    addLines(*sheet.outline);
    struct PartOutlines {
        TestedOutline outline;
        std::vector<TestedOutline> holes;
    };
    std::vector<PartOutlines> covering;
    for (const FigurePtr& part : parts) {
        const NPolygonPtr outline = part ? part->GetOuterOutline() : nullptr;
        if (!outline || outline->points.empty()) continue;
        addLines(*outline);
        std::vector<NPolygonPtr> holes;
        part->GetOffsetHoles(holes);
        PartOutlines tested{TestedOutline(*outline), {}};
        for (const NPolygonPtr& hole : holes) {
            if (!hole || hole->points.empty()) continue;
            // Without the lines of the holes no cell would fit into a hole, and the free space
            // inside a part could not be told from the part.
            addLines(*hole);
            tested.holes.emplace_back(*hole);
        }
        covering.push_back(std::move(tested));
    }
    // x descends and y ascends: for the x values 0, 40 and 100, gridX is 100, 40, 0, column 0 runs
    // from 100 to 40 and column 1 from 40 to 0. ExtendRectangles depends on this when it takes
    // column 0 as the side of larger x.
    gridX = xs.Descending();
    gridY = ys.Ascending();
    if (gridX.size() < 2 || gridY.size() < 2) return;
    const std::size_t columnCount = gridX.size() - 1, rowCount = gridY.size() - 1;
    std::vector<double> centreX(columnCount), centreY(rowCount);
    for (std::size_t c = 0; c < columnCount; ++c) centreX[c] = (gridX[c] + gridX[c + 1]) / 2.0;
    for (std::size_t r = 0; r < rowCount; ++r) centreY[r] = (gridY[r] + gridY[r + 1]) / 2.0;
    const auto cellAt = [&](std::size_t c, std::size_t r) {
        return Cell{{NPoint{gridX[c], gridY[r]}, NPoint{gridX[c + 1], gridY[r]}, NPoint{gridX[c + 1], gridY[r + 1]},
                     NPoint{gridX[c], gridY[r + 1]}},
                    NPoint{centreX[c], centreY[r]}};
    };

    // A part can cover only the cells whose centre lies in its box, so each part looks at those.
    std::vector<std::vector<bool>> covered(columnCount, std::vector<bool>(rowCount, false));
    for (const PartOutlines& part : covering) {
        const NRect& box = part.outline.box;
        // The rows are the same for each column the part reaches, so they are worked out once per
        // part.
        const std::vector<std::size_t> rows = CentresWithin(centreY, box.minY, box.maxY);
        for (std::size_t c : CentresWithin(centreX, box.minX, box.maxX))
            for (std::size_t r : rows)
                if (!covered[c][r] && Covers(part.outline, part.holes, cellAt(c, r))) covered[c][r] = true;
    }

    // All grid lines lie within the sheet's box, so on a rectangular sheet no cell needs the test
    // against the outline.
    const bool rectangularSheet = sheet.outline->IsRectangle();
    // Each entry starts as null, meaning not free; the loops below fill in the free cells only.
    columns.assign(columnCount, Rectangles(rowCount));
    for (std::size_t c = 0; c < columnCount; ++c)
        for (std::size_t r = 0; r < rowCount; ++r) {
            if (covered[c][r]) continue;
            const Cell cell = cellAt(c, r);
            const auto inSheet = [&](const NPoint& p) { return sheetOutline.Contains(p, true); };
            if (!rectangularSheet &&
                !(inSheet(cell.centre) && std::all_of(cell.corners.begin(), cell.corners.end(), inSheet)))
                continue;
            columns[c][r] = std::make_shared<NRectangle>(gridX[c], gridY[r], gridX[c + 1], gridY[r + 1], c, r);
        }
}

// Takes the cells column by column and grows each untaken one into a rectangle towards higher
// columns and rows. The seed is the grid's own object, so its entry afterwards holds the whole
// rectangle, while the cells it swallowed stay non-null for later IsFree calls.
void WasteBuilder::MergeCells(Rectangles& out) {
    const std::uint64_t columnCount = columns.size();
    for (std::uint64_t c = 0; c < columnCount; ++c) {
        const std::uint64_t rowCount = columns[c].size();
        for (std::uint64_t r = 0; r < rowCount; ++r) {
            const NRectanglePtr seed = columns[c][r];
            if (!seed || seed->used) continue;
            NRectangle& grown = *seed;
            std::uint64_t a = c, b = r;
            bool columnStep = true, rowStep = true;
            const auto takeable = [&](std::uint64_t column, std::uint64_t row) {
                return IsFree(column, row) && !columns[column][row]->used;
            };
            // Growth alternates, one column and then one row. On a free grid of 3 columns and 2
            // rows the first seed becomes 2 by 1, 2 by 2 and 3 by 2, then both steps fail. A
            // failed direction is given up for good: growing the other way only adds cells to its
            // test, and the cell that stopped it stays taken.
            while (columnStep || rowStep) {
                if (columnStep) {
                    bool all = a + 1 < columnCount;
                    for (std::uint64_t j = grown.j0; all && j <= b; ++j) all = takeable(a + 1, j);
                    if (all) {
                        // An unused cell still has its own single-cell bounds, so its far side is
                        // the new side of the rectangle.
                        const NRectangle& next = *columns[a + 1][b];
                        grown.x2 = next.x2;
                        grown.i1 = next.i1;
                        for (std::uint64_t j = grown.j0; j <= b; ++j) columns[a + 1][j]->used = true;
                        ++a;
                    } else {
                        columnStep = false;
                    }
                }
                if (rowStep) {
                    bool all = b + 1 < rowCount;
                    // This range already includes a column won in the same round, so the new row
                    // is as wide as the rectangle is now.
                    for (std::uint64_t i = grown.i0; all && i <= a; ++i) all = takeable(i, b + 1);
                    if (all) {
                        const NRectangle& next = *columns[a][b + 1];
                        grown.y2 = next.y2;
                        grown.j1 = next.j1;
                        for (std::uint64_t i = grown.i0; i <= a; ++i) columns[i][b + 1]->used = true;
                        ++b;
                    } else {
                        rowStep = false;
                    }
                }
            }
            out.push_back(seed);
            grown.used = true;
        }
    }
}

}  // namespace nesting
