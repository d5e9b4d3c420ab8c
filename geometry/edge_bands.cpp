#include "geometry/edge_bands.h"

#include <algorithm>
#include <cmath>

namespace nesting {
namespace {

// Wider than the tolerance of the point tests, so that rounding in the band arithmetic loses no edge.
constexpr double kBandMargin = 4 * GeometryTolerance;

}  // namespace

EdgeBands::EdgeBands(const std::vector<NPoint>& points) {
    const std::size_t n = points.size();
    if (n == 0) return;
    double maxY = points.front().y;
    minY_ = maxY;
    for (const NPoint& p : points) {
        minY_ = std::min(minY_, p.y);
        maxY = std::max(maxY, p.y);
    }
    minY_ -= kBandMargin;
    maxY += kBandMargin;
    const std::size_t count = std::max<std::size_t>(1, n);
    step_ = (maxY - minY_) / static_cast<double>(count);
    bands_.resize(count);
    const auto band = [&](double y) {
        const double b = std::floor((y - minY_) / step_);
        return static_cast<std::size_t>(std::clamp(b, 0.0, static_cast<double>(count - 1)));
    };
    for (std::size_t s = 0; s < n; ++s) {
        const NPoint& a = points[s];
        const NPoint& b = points[(s + 1) % n];
        const std::size_t lo = band(std::min(a.y, b.y) - kBandMargin);
        const std::size_t hi = band(std::max(a.y, b.y) + kBandMargin);
        for (std::size_t k = lo; k <= hi; ++k) bands_[k].push_back(static_cast<std::uint32_t>(s));
    }
}

const std::vector<std::uint32_t>& EdgeBands::Near(double y) const {
    if (bands_.empty()) return none_;
    const double b = std::floor((y - minY_) / step_);
    if (!(b >= 0.0) || b >= static_cast<double>(bands_.size())) return none_;
    return bands_[static_cast<std::size_t>(b)];
}

}  // namespace nesting
