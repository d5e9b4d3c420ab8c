#include "placement/nfp/build_nfp.h"

#include <gtest/gtest.h>

namespace libnfporb {
namespace {

NfpRing Ring(std::initializer_list<std::pair<double, double>> points) {
    NfpRing ring;
    for (auto [x, y] : points) ring.push_back({x, y});
    ring.push_back(ring.front());
    return ring;
}

TEST(BuildNfp, TwoSquares) {
    NfpPolygon A{Ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {}};
    NfpPolygon B{Ring({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), {}};
    NfpResult r = BuildNfp(A, B);
    ASSERT_FALSE(r.empty());
    for (auto& ring : r) {
        for (auto& p : ring) std::printf("(%g,%g) ", p.x, p.y);
        std::printf("\n");
    }
}

}  // namespace
}  // namespace libnfporb
