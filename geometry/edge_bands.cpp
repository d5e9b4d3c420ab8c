#include "geometry/edge_bands.h"

#include <algorithm>
#include <cmath>

namespace nesting {
namespace {

// Wider than the tolerance of the point tests, so that rounding in the band arithmetic loses no edge.
constexpr double kBandMargin = 4 * GeometryTolerance;

}  // namespace

std::size_t EdgeBands::BandOf(double y) const {
    const double b = std::floor((y - minY_) / step_);
    if (std::isnan(b)) return 0;  // a point without a height (not a number) goes to the first band
    return static_cast<std::size_t>(std::clamp(b, 0.0, static_cast<double>(bandStart_.size() - 3)));
}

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
    step_ = (maxY - minY_) / static_cast<double>(n);
    if (!(step_ > 0.0) || !std::isfinite(step_)) return;
    bandStart_.assign(n + 2, 0);
    // Two passes: count the edges of each band, then place them, in edge order within each band.
    const auto span = [&](std::size_t s) {
        const NPoint& a = points[s];
        const NPoint& b = points[(s + 1) % n];
        return std::pair{BandOf(std::min(a.y, b.y) - kBandMargin), BandOf(std::max(a.y, b.y) + kBandMargin)};
    };
    for (std::size_t s = 0; s < n; ++s) {
        const auto [lo, hi] = span(s);
        for (std::size_t k = lo; k <= hi; ++k) ++bandStart_[k + 2];
    }
    for (std::size_t k = 2; k < bandStart_.size(); ++k) bandStart_[k] += bandStart_[k - 1];
    edges_.resize(bandStart_.back());
    for (std::size_t s = 0; s < n; ++s) {
        const auto [lo, hi] = span(s);
        for (std::size_t k = lo; k <= hi; ++k) edges_[bandStart_[k + 1]++] = static_cast<std::uint32_t>(s);
    }
}

std::span<const std::uint32_t> EdgeBands::Near(double y) const {
    if (bandStart_.empty()) return {};
    const double b = std::floor((y - minY_) / step_);
    if (!(b >= 0.0) || b >= static_cast<double>(bandStart_.size() - 2)) return {};
    const std::size_t k = static_cast<std::size_t>(b);
    return {edges_.data() + bandStart_[k], edges_.data() + bandStart_[k + 1]};
}

}  // namespace nesting
