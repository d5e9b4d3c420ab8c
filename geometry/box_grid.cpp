/*
 * Files box indices into a uniform grid so that a query reads a few cells instead of the whole
 * list. The constructor packs the cells' lists end to end in items_, with cellStart_ marking where
 * each begins. Both queries go through the same Column and Row as the constructor, so they look
 * where a box was filed.
 */
#include "geometry/box_grid.h"

#include <algorithm>
#include <cmath>

namespace nesting {

BoxGrid::BoxGrid(const std::vector<NRect>& boxes, double margin) {
    std::vector<NRect> widened;
    widened.reserve(boxes.size());
    for (const NRect& b : boxes) {
        widened.push_back(Widened(b, margin));
        // An inverted or NaN box stays out of the extent, and the same test in each() keeps it out
        // of the cells.
        if (widened.back().minX <= widened.back().maxX && widened.back().minY <= widened.back().maxY) {
            extent_.Add({widened.back().minX, widened.back().minY});
            extent_.Add({widened.back().maxX, widened.back().maxY});
        }
    }
    // Leaves columns_ at 0, which both queries take as an empty grid.
    if (!(extent_.minX <= extent_.maxX)) return;
    // About two boxes per cell along each axis; one cell for all when the extent is not finite.
    const bool finite = std::isfinite(extent_.Width()) && std::isfinite(extent_.Height());
    const std::size_t side =
        finite ? std::clamp<std::size_t>(static_cast<std::size_t>(std::sqrt(static_cast<double>(boxes.size()))), 1, 256)
               : 1;
    columns_ = rows_ = side;
    // The minimum of 1e-9 keeps Column from dividing by zero when the extent has no width.
    cellWidth_ = finite ? std::max(extent_.Width() / static_cast<double>(side), 1e-9) : 1.0;
    cellHeight_ = finite ? std::max(extent_.Height() / static_cast<double>(side), 1e-9) : 1.0;
    cellStart_.assign(columns_ * rows_ + 2, 0);
    const auto each = [&](auto visit) {
        for (std::size_t i = 0; i < widened.size(); ++i) {
            const NRect& w = widened[i];
            if (!(w.minX <= w.maxX && w.minY <= w.maxY)) continue;
            for (std::size_t r = Row(w.minY); r <= Row(w.maxY); ++r)
                for (std::size_t c = Column(w.minX); c <= Column(w.maxX); ++c) visit(r * columns_ + c, i);
        }
    };
    // Counted two slots ahead, so after the sums slot cell + 1 is the cell's write position, and
    // filling moves it to the next cell's start. Cells of 2 and 1 boxes give 0 0 2 1, then 0 0 2
    // 3, then 0 2 3 3.
    each([&](std::size_t cell, std::size_t) { ++cellStart_[cell + 2]; });
    for (std::size_t k = 2; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
    items_.resize(cellStart_.back());
    each([&](std::size_t cell, std::size_t i) { items_[cellStart_[cell + 1]++] = static_cast<std::uint32_t>(i); });
}

std::size_t BoxGrid::Column(double x) const {
    const double c = std::floor((x - extent_.minX) / cellWidth_);
    if (std::isnan(c)) return 0;
    // The extent's far edge falls one past the end: with 4 columns of width 25 from 0, x = 100
    // gives 4, clamped to 3.
    return static_cast<std::size_t>(std::clamp(c, 0.0, static_cast<double>(columns_ - 1)));
}

std::size_t BoxGrid::Row(double y) const {
    const double r = std::floor((y - extent_.minY) / cellHeight_);
    if (std::isnan(r)) return 0;
    return static_cast<std::size_t>(std::clamp(r, 0.0, static_cast<double>(rows_ - 1)));
}

std::span<const std::uint32_t> BoxGrid::Near(const NPoint& p) const {
    if (columns_ == 0 || !(p.x >= extent_.minX && p.x <= extent_.maxX && p.y >= extent_.minY && p.y <= extent_.maxY))
        return {};
    const std::size_t cell = Row(p.y) * columns_ + Column(p.x);
    return {items_.data() + cellStart_[cell], items_.data() + cellStart_[cell + 1]};
}

void BoxGrid::Near(const NRect& box, std::vector<std::uint32_t>& out) const {
    out.clear();
    if (columns_ == 0 || box.maxX < extent_.minX || box.minX > extent_.maxX || box.maxY < extent_.minY ||
        box.minY > extent_.maxY || !(box.minX <= box.maxX && box.minY <= box.maxY))
        return;
    for (std::size_t r = Row(box.minY); r <= Row(box.maxY); ++r) {
        const std::size_t row = r * columns_;
        for (std::size_t c = Column(box.minX); c <= Column(box.maxX); ++c)
            out.insert(out.end(), items_.begin() + cellStart_[row + c], items_.begin() + cellStart_[row + c + 1]);
    }
    // A box spanning several cells was collected once from each.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace nesting
