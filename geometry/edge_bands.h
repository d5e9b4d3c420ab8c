#pragma once
#include "geometry/npoint.h"

#include <cstdint>
#include <span>
#include <vector>

namespace nesting {

// The edges of a closed outline sorted into horizontal bands, so that a point test looks only at
// the edges that reach the point's height. Edge s runs from point s to point s + 1 (the last one
// back to point 0). The outline must not change while the bands are in use.
class EdgeBands {
public:
    explicit EdgeBands(const std::vector<NPoint>& points);

    // Start indices, ascending, of a superset of the edges whose height range widened by the
    // tolerance holds y.
    std::span<const std::uint32_t> Near(double y) const;

private:
    std::size_t BandOf(double y) const;

    double minY_ = 0.0;
    double step_ = 1.0;
    std::vector<std::uint32_t> bandStart_;  // edges of band k: edges_[bandStart_[k] .. bandStart_[k + 1])
    std::vector<std::uint32_t> edges_;
};

}  // namespace nesting
