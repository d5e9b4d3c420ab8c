// A part whose corners are blunter than every corner of a hole cannot start inside it with one of
// its vertices in a corner of the hole; it starts against an edge and orbits the hole.
#include "placement/nfp/build_nfp.h"
#include "placement/nfp/tests/nfp_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace libnfporb::testing {
namespace {

// A regular polygon around (0, 0), as a round outline is read: many short chords.
NfpRing RoundOutline(double radius, int sides) {
    Points points;
    for (int k = 0; k < sides; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / sides;
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return MakeRing(points);
}

double ClipperArea(const ClipperLib::Paths& paths) {
    double area = 0;
    for (const ClipperLib::Path& p : paths) area += std::fabs(ClipperLib::Area(p));
    return area / (kUnitsPerMm * kUnitsPerMm);
}

struct SharpHole {
    const char* name;
    Points hole;
};

const SharpHole kHoles[] = {
    {"equilateral-like triangle", {{10, 10}, {90, 10}, {50, 80}}},
    {"obtuse triangle", {{5, 20}, {95, 10}, {60, 50}}},
    {"sharp quadrilateral", {{10, 50}, {50, 20}, {90, 50}, {50, 60}}},
};

TEST(SharpHoleStart, RoundPartOrbitsInsideTheHole) {
    const NfpRing B = RoundOutline(6.0, 16);
    for (const SharpHole& h : kHoles) {
        SCOPED_TRACE(h.name);
        const NfpPolygon A{MakeRing({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), {MakeRing(h.hole)}};
        const NfpResult result = BuildNfp(A, NfpPolygon{B, {}});
        const OracleRegion oracle = Oracle(A, B);
        ASSERT_EQ(oracle.holes.size(), 1u);  // the hole has room for the part
        ASSERT_EQ(result.size(), 2u);         // outer orbit and hole orbit
        const double expected = ClipperArea(oracle.holes);  // on Clipper's 1 um grid
        EXPECT_NEAR(std::fabs(RingArea(result[1])), expected, 1e-4 * expected);
        EXPECT_GT(result[1].size(), 3u);
        for (const NfpPoint& q : result[1]) {
            const Placement placement = PlaceAndMeasure(A, B, q);
            EXPECT_LE(placement.overlapArea, 1e-3) << q.x << "," << q.y;
            EXPECT_LE(placement.gap, 1e-6) << q.x << "," << q.y;
        }
    }
}

}  // namespace
}  // namespace libnfporb::testing
