#include "geometry/near_point_set.h"

#include <algorithm>
#include <cmath>

namespace nesting {
namespace {

constexpr double kCellSize = 100 * GeometryTolerance;
// Far beyond any drawing; keeps the cell numbers of wild coordinates in range.
constexpr double kCellLimit = 1e15;

}  // namespace

std::int64_t NearPointSet::Cell(double v) {
    const double c = std::floor(v / kCellSize);
    return static_cast<std::int64_t>(std::isnan(c) ? 0.0 : std::clamp(c, -kCellLimit, kCellLimit));
}

std::uint64_t NearPointSet::Key(std::int64_t cx, std::int64_t cy) {
    return static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(cy);
}

void NearPointSet::Insert(const NPoint& p) { cells_[Key(Cell(p.x), Cell(p.y))].push_back(p); }

bool NearPointSet::Contains(const NPoint& p) const {
    // Only the cells that the square of the tolerance around p reaches; mostly p's own.
    const double t = GeometryTolerance;
    const std::int64_t x0 = Cell(p.x - t), x1 = Cell(p.x + t), y0 = Cell(p.y - t), y1 = Cell(p.y + t);
    for (std::int64_t cx = x0; cx <= x1; ++cx) {
        for (std::int64_t cy = y0; cy <= y1; ++cy) {
            const auto it = cells_.find(Key(cx, cy));
            if (it == cells_.end()) continue;
            for (const NPoint& q : it->second)
                if (q == p) return true;
        }
    }
    return false;
}

}  // namespace nesting
