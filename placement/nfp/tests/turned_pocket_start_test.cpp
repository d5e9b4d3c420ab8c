// A chamber behind a narrow neck, turned so that no corner of the mover fits a corner of the
// chamber: the mover is started with a vertex against a chamber edge (or a chamber corner against
// one of its edges) and orbits the whole feasible region inside. Each row was once missed.
#include "placement/nfp/build_nfp.h"
#include "placement/nfp/tests/nfp_oracle.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

namespace libnfporb::testing {
namespace {

NfpRing Bottle() {
    return MakeRing({{0, 0}, {60, 0}, {60, 60}, {33, 60}, {33, 45}, {45, 45}, {45, 15}, {15, 15}, {15, 45},
                     {27, 45}, {27, 60}, {0, 60}});
}

struct TurnedPocketCase {
    const char* name;
    double degrees;  // turn of the bottle
    Points mover;
    int quarterTurns;  // of the mover
};

const Points kSquare{{0, 0}, {20, 0}, {20, 20}, {0, 20}};
const Points kTee{{0, 0}, {8, 0}, {8, 14}, {18, 14}, {18, 20}, {-10, 20}, {-10, 14}, {0, 14}};
const Points kRectangle{{0, 0}, {30, 0}, {30, 12}, {0, 12}};
const Points kSmallL{{0, 0}, {24, 0}, {24, 8}, {8, 8}, {8, 24}, {0, 24}};

const TurnedPocketCase kCases[] = {
    {"tee at 30 degrees", 30.0, kTee, 0},
    {"square at 45 degrees", 45.0, kSquare, 0},
    {"rectangle barely fitting at 45 degrees", 45.0, kRectangle, 1},
    {"tee upside down at 45 degrees", 45.0, kTee, 2},
    {"square at 73 degrees", 73.0, kSquare, 0},
    {"small L barely fitting at 73 degrees", 73.0, kSmallL, 3},
    {"tee at 73 degrees", 73.0, kTee, 1},
};

class TurnedPocketStart : public ::testing::TestWithParam<TurnedPocketCase> {};

TEST_P(TurnedPocketStart, OrbitTracesTheChamberRegion) {
    const TurnedPocketCase& c = GetParam();
    const NfpPolygon A{TurnedByDegrees(Bottle(), c.degrees), {}};
    const NfpRing B = Turned(MakeRing(c.mover), c.quarterTurns);
    const OracleRegion oracle = Oracle(A, B);
    ASSERT_EQ(oracle.holes.size(), 1u);  // the chamber has room for the mover
    const double expected = -ClipperLib::Area(oracle.holes[0]) / (kUnitsPerMm * kUnitsPerMm);
    double perimeter = 0.0;
    for (std::size_t i = 0; i < oracle.holes[0].size(); ++i) {
        const ClipperLib::IntPoint& a = oracle.holes[0][i == 0 ? oracle.holes[0].size() - 1 : i - 1];
        const ClipperLib::IntPoint& b = oracle.holes[0][i];
        perimeter += std::hypot(double(b.X - a.X), double(b.Y - a.Y)) / kUnitsPerMm;
    }

    const NfpResult result = BuildNfp(A, NfpPolygon{B, {}});
    ASSERT_EQ(result.size(), 2u);  // the outer orbit, then the chamber's
    // The chamber ring bounds the oracle's region (good to about 1 um times its perimeter) and each
    // of its vertices is a touching placement inside the chamber.
    EXPECT_NEAR(std::fabs(RingArea(result[1])), expected, 1e-3 * perimeter);
    for (const NfpPoint& q : result[1]) {
        EXPECT_LE(DistanceToPaths(oracle.holes, q.x, q.y), 2e-3) << q.x << "," << q.y;
        const Placement placement = PlaceAndMeasure(A, B, q);
        EXPECT_LE(placement.overlapArea, 1e-3) << q.x << "," << q.y;
        EXPECT_LE(placement.gap, 1e-6) << q.x << "," << q.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnedPocketStart, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TurnedPocketCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
}  // namespace libnfporb::testing
