#include "placement/nfp/result_point_index.h"

#include "placement/nfp/segment_tests.h"

#include <algorithm>
#include <cmath>

namespace libnfporb {

ResultPointIndex::ResultPointIndex(const NfpResult& result) {
    // The edges PointOnRing asks: (ring[i - 1], ring[i]) and the closing (ring[n - 1], ring[0]).
    for (const NfpRing& ring : result) {
        const std::size_t n = ring.size();
        for (std::size_t i = 1; i < n; ++i) edges_.push_back({ring[i - 1], ring[i]});
        if (n > 0) edges_.push_back({ring[n - 1], ring[0]});
    }
    if (edges_.empty()) return;
    low_ = edges_.front().a.y;
    double high = low_;
    for (const Edge& e : edges_) {
        low_ = std::min({low_, e.a.y, e.b.y});
        high = std::max({high, e.a.y, e.b.y});
    }
    bands_ = std::clamp<std::size_t>(edges_.size() / 4, 1, 1024);
    height_ = (high - low_) / static_cast<double>(bands_);
    if (!(height_ > 0.0)) bands_ = 1;
    offsets_.assign(bands_ + 1, 0);
    // An edge can hold only points within the tolerance of its heights (the on-edge test's box).
    auto range = [this](const Edge& e) {
        return std::make_pair(Band(std::min(e.a.y, e.b.y) - kernel::kTol), Band(std::max(e.a.y, e.b.y) + kernel::kTol));
    };
    for (const Edge& e : edges_) {
        const auto [first, last] = range(e);
        for (std::size_t band = first; band <= last; ++band) ++offsets_[band + 1];
    }
    for (std::size_t band = 1; band <= bands_; ++band) offsets_[band] += offsets_[band - 1];
    indices_.resize(offsets_[bands_]);
    std::vector<std::size_t> fill(offsets_.begin(), offsets_.end() - 1);
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        const auto [first, last] = range(edges_[i]);
        for (std::size_t band = first; band <= last; ++band) indices_[fill[band]++] = static_cast<unsigned>(i);
    }
}

std::size_t ResultPointIndex::Band(double y) const {
    if (bands_ == 1) return 0;
    const double at = std::floor((y - low_) / height_);
    if (!(at > 0.0)) return 0;
    return std::min(bands_ - 1, static_cast<std::size_t>(at));
}

bool ResultPointIndex::OnResult(const NfpPoint& p) const {
    if (edges_.empty()) return false;
    // Every edge whose widened box holds p reaches into p's band (a band grows with the height).
    const std::size_t band = Band(p.y);
    for (std::size_t k = offsets_[band]; k < offsets_[band + 1]; ++k) {
        const Edge& e = edges_[indices_[k]];
        if (IsPointOnSegment(e.a, e.b, p)) return true;
    }
    return false;
}

}  // namespace libnfporb
