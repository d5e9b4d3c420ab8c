// Orbits of two non-convex outlines can take many more steps than the two outlines have vertices:
// every pair of a vertex of one and an edge of the other may give a ring edge.
#include "placement/nfp/build_nfp.h"
#include "placement/nfp/tests/nfp_oracle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace libnfporb::testing {
namespace {

NfpRing Star(int points, double outer, double inner, double phase) {
    Points vertices;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = phase + pi * i / points;
        vertices.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return MakeRing(vertices);
}

TEST(LongOrbit, TwoStarsOrbitAndMatchTheMinkowskiRegion) {
    for (int points : {8, 16}) {
        SCOPED_TRACE(points);
        const NfpPolygon A{Star(points, 100, 60, 0.0), {}};
        const NfpRing B = Star(points, 50, 30, 0.1);
        NfpResult result;
        ASSERT_NO_THROW(result = BuildNfp(A, NfpPolygon{B, {}}));
        ASSERT_FALSE(result.empty());
        const OracleRegion oracle = Oracle(A, B);
        ASSERT_EQ(oracle.outers.size(), 1u);
        EXPECT_LE(std::fabs(std::fabs(RingArea(result[0])) - oracle.OuterArea()), 1e-3 * oracle.OuterPerimeter());
        for (const NfpPoint& q : result[0]) {
            const Placement placement = PlaceAndMeasure(A, B, q);
            EXPECT_LE(placement.gap, 1e-3);
        }
    }
}

}  // namespace
}  // namespace libnfporb::testing
