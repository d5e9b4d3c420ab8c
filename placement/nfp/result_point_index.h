#pragma once
// Many questions whether a point lies on the result, against one result that does not change
// meanwhile: the edges of its rings grouped into bands of height.
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

class ResultPointIndex {
public:
    // The result must stay unchanged while the index is asked.
    explicit ResultPointIndex(const NfpResult& result);
    // PointOnNfp(p, result), the same answer.
    bool OnResult(const NfpPoint& p) const;

private:
    std::size_t Band(double y) const;

    struct Edge {
        NfpPoint a, b;
    };
    std::vector<Edge> edges_;  // every ring's edges, the closing edge included
    std::size_t bands_ = 1;
    double low_ = 0.0, height_ = 0.0;
    std::vector<std::size_t> offsets_;
    std::vector<unsigned> indices_;  // per band, the edges reaching into it
};

}  // namespace libnfporb
