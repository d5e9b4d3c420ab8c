// Generated pairs against the independent Minkowski region: ring 0 bounds the same area, every ring
// vertex is a touching placement, and further rings lie in the feasible pockets and holes.
#include "placement/nfp/build_nfp.h"
#include "placement/nfp/tests/nfp_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace libnfporb::testing {
namespace {

struct Shape {
    const char* name;
    NfpPolygon polygon;
};

// Outline and holes turn about the same origin, so the holes keep their place in the part.
NfpPolygon TurnedBy(const NfpPolygon& polygon, double degrees) {
    NfpPolygon out{TurnedByDegrees(polygon.outer, degrees), {}};
    for (const NfpRing& hole : polygon.holes) out.holes.push_back(TurnedByDegrees(hole, degrees));
    return out;
}

std::vector<Shape> FixedShapes();

// Parts with holes or pockets turned by odd angles: no corner of a mover fits a corner of their
// inner regions, so only starts with a vertex against an edge reach them.
std::vector<Shape> TurnedShapes() {
    std::vector<Shape> out;
    for (const Shape& s : FixedShapes()) {
        // Keeps the three shapes with holes and the two named here, so with three angles each 15
        // shapes result. The choice goes by name: renaming either of the two in FixedShapes would
        // drop its turned versions.
        if (s.polygon.holes.empty() && std::string(s.name) != "bottle" && std::string(s.name) != "U") continue;
        for (double degrees : {30.0, 45.0, 73.0}) out.push_back({s.name, TurnedBy(s.polygon, degrees)});
    }
    return out;
}

std::vector<Shape> FixedShapes() {
    // Outlines run counter-clockwise and holes clockwise. Several sizes are matched to the movers:
    // the slot of the U is 40 wide, like "slot fit", and the hole of "fit frame" is as large as
    // "square20". The neck of the bottle is 6 wide in front of a chamber of 30 by 30.
    return {
        {"square", {MakeRing({{0, 0}, {60, 0}, {60, 60}, {0, 60}}), {}}},
        {"triangle", {MakeRing({{0, 0}, {80, 0}, {30, 50}}), {}}},
        {"hexagon", {MakeRing({{10, 0}, {50, 0}, {65, 25}, {50, 50}, {10, 50}, {-5, 25}}), {}}},
        {"L", {MakeRing({{0, 0}, {80, 0}, {80, 20}, {20, 20}, {20, 70}, {0, 70}}), {}}},
        {"U", {MakeRing({{0, 0}, {90, 0}, {90, 70}, {65, 70}, {65, 20}, {25, 20}, {25, 70}, {0, 70}}), {}}},
        {"comb", {MakeRing({{0, 0}, {100, 0}, {100, 50}, {85, 50}, {80, 20}, {65, 50}, {50, 50}, {45, 25},
                            {35, 50}, {20, 50}, {15, 30}, {0, 50}}),
                  {}}},
        // A chamber behind a neck too narrow for most movers: the chamber is an interlocking pocket.
        {"bottle", {MakeRing({{0, 0}, {60, 0}, {60, 60}, {33, 60}, {33, 45}, {45, 45}, {45, 15}, {15, 15},
                              {15, 45}, {27, 45}, {27, 60}, {0, 60}}),
                    {}}},
        {"collinear", {MakeRing({{0, 0}, {30, 0}, {70, 0}, {70, 30}, {40, 30}, {0, 30}}), {}}},
        {"frame", {MakeRing({{0, 0}, {100, 0}, {100, 100}, {0, 100}}),
                   {MakeRing({{20, 20}, {20, 80}, {80, 80}, {80, 20}})}}},
        {"two holes", {MakeRing({{0, 0}, {120, 0}, {120, 60}, {0, 60}}),
                       {MakeRing({{10, 10}, {10, 50}, {50, 50}, {50, 10}}),
                        MakeRing({{70, 10}, {70, 50}, {110, 50}, {110, 10}})}}},
        {"fit frame", {MakeRing({{0, 0}, {60, 0}, {60, 60}, {0, 60}}),
                       {MakeRing({{20, 20}, {20, 40}, {40, 40}, {40, 20}})}}},
        {"placed L", {Moved(MakeRing({{0, 0}, {80, 0}, {80, 20}, {20, 20}, {20, 70}, {0, 70}}), 137.25, -48.5),
                      {}}},
    };
}

std::vector<Shape> MovingShapes() {
    // The first vertex of "square16" is off the origin, which shows whether positions refer to
    // that vertex or to the origin of the mover's frame.
    return {
        {"square20", {MakeRing({{0, 0}, {20, 0}, {20, 20}, {0, 20}}), {}}},
        {"square16", {MakeRing({{5.5, -3.25}, {21.5, -3.25}, {21.5, 12.75}, {5.5, 12.75}}), {}}},
        {"rect", {MakeRing({{0, 0}, {30, 0}, {30, 12}, {0, 12}}), {}}},
        {"slot fit", {MakeRing({{0, 0}, {40, 0}, {40, 10}, {0, 10}}), {}}},
        {"tri", {MakeRing({{0, 0}, {25, 0}, {10, 18}}), {}}},
        {"small L", {MakeRing({{0, 0}, {24, 0}, {24, 8}, {8, 8}, {8, 24}, {0, 24}}), {}}},
        {"tee", {MakeRing({{0, 0}, {8, 0}, {8, 14}, {18, 14}, {18, 20}, {-10, 20}, {-10, 14}, {0, 14}}), {}}},
    };
}

// One tally is passed through all the CheckPair calls. A pair is counted before its orbit starts,
// so pairs includes the failures.
struct Tally {
    int pairs = 0;
    int failures = 0;
    double maxAreaError = 0.0;  // relative
    int feasibleRegions = 0;
    int missedRegions = 0;
};

bool InsideForbidden(const OracleRegion& region, double x, double y) {
    const ClipperLib::IntPoint p(std::llround(x * kUnitsPerMm), std::llround(y * kUnitsPerMm));
    bool inOuter = false;
    for (const ClipperLib::Path& path : region.outers)
        if (ClipperLib::PointInPolygon(p, path) == 1) inOuter = true;
    if (!inOuter) return false;
    for (const ClipperLib::Path& path : region.holes)
        if (ClipperLib::PointInPolygon(p, path) != 0) return false;
    return true;
}

// Builds the rings for one pair and compares them with the oracle in three steps: the area of ring
// 0, the placement at each ring vertex, and the enclosed regions that should have been reached. A
// failed ASSERT leaves only this function, so the remaining pairs still run.
void CheckPair(const std::string& label, const NfpPolygon& A, const NfpRing& B, Tally& tally) {
    SCOPED_TRACE(label);
    ++tally.pairs;
    NfpResult result;
    try {
        result = BuildNfp(A, NfpPolygon{B, {}});
    } catch (const NfpError& e) {
        ++tally.failures;
        ADD_FAILURE() << "orbit failed: " << e.what();
        return;
    }
    ASSERT_FALSE(result.empty());
    const OracleRegion oracle = Oracle(A, B);
    // Both shapes are connected, and so is their Minkowski sum; it therefore has a single outer
    // outline.
    ASSERT_EQ(oracle.outers.size(), 1u);

    // Rounding to 1 um moves each oracle vertex by under 1 um, so its area is good to about that
    // much times its perimeter.
    const double expected = oracle.OuterArea();
    const double error = std::fabs(std::fabs(RingArea(result[0])) - expected);
    EXPECT_LE(error, 1e-3 * oracle.OuterPerimeter()) << "ring 0 area " << RingArea(result[0]) << " vs " << expected;
    tally.maxAreaError = std::max(tally.maxAreaError, error / expected);

    // Scales the overlap allowed below to a depth of 1 um along the whole outline of B: a 20 mm
    // square has a perimeter of 80 mm and may overlap by 0.08 mm^2.
    double perimeterB = 0.0;
    for (std::size_t i = 1; i < B.size(); ++i) perimeterB += std::hypot(B[i].x - B[i - 1].x, B[i].y - B[i - 1].y);
    for (std::size_t r = 0; r < result.size(); ++r) {
        for (const NfpPoint& q : result[r]) {
            // A ring vertex must be a touching position, so both too much overlap and too wide a
            // gap are errors.
            const Placement placement = PlaceAndMeasure(A, B, q);
            EXPECT_LE(placement.overlapArea, 1e-3 * perimeterB) << "ring " << r << " at " << q.x << "," << q.y;
            EXPECT_LE(placement.gap, 1e-3) << "ring " << r << " at " << q.x << "," << q.y;
            // Exact fits and movers as wide as a slot give feasible regions of no area, which the
            // oracle does not keep; the placement test above covers them.
            if (r > 0 && std::fabs(RingArea(result[r])) > 1e-2 && InsideForbidden(oracle, q.x, q.y)) {
                // A vertex that lies on the border may fall just inside the forbidden region
                // through rounding, so up to 3 um from the nearest outline or hole is accepted.
                EXPECT_LE(std::min(DistanceToPaths(oracle.outers, q.x, q.y), DistanceToPaths(oracle.holes, q.x, q.y)),
                          3e-3)
                    << "ring " << r << " at " << q.x << "," << q.y << " is not in a feasible region";
            }
        }
    }

    // Feasible regions enclosed by the forbidden one: an orbit should have found each.
    for (const ClipperLib::Path& hole : oracle.holes) {
        // Holes run clockwise and have negative area, hence the sign. Regions under 0.01 mm^2 are
        // passed over, the same limit as for the rings above.
        if (-ClipperLib::Area(hole) / (kUnitsPerMm * kUnitsPerMm) < 1e-2) continue;
        ++tally.feasibleRegions;
        bool reached = false;
        // Starts at 1 because ring 0 is the outer boundary. One vertex in the region, on its
        // border or within 2 um of it is enough; the shape of the ring is not compared here.
        for (std::size_t r = 1; r < result.size() && !reached; ++r)
            for (const NfpPoint& q : result[r]) {
                const ClipperLib::IntPoint p(std::llround(q.x * kUnitsPerMm), std::llround(q.y * kUnitsPerMm));
                if (ClipperLib::PointInPolygon(p, hole) != 0 || DistanceToPaths({hole}, q.x, q.y) < 2e-3) {
                    reached = true;
                    break;
                }
            }
        // Only counted here; the test checks the total after all pairs have run.
        if (!reached) ++tally.missedRegions;
    }
}

TEST(NfpOracle, GeneratedPairsMatchTheMinkowskiRegion) {
    Tally tally;
    std::vector<Shape> fixed = FixedShapes();
    // The turned shapes must follow the 12 fixed ones, since the label below marks index 12 and
    // above as turned. Adding a fixed shape means changing that number.
    for (Shape& turned : TurnedShapes()) fixed.push_back(std::move(turned));
    const std::vector<Shape> moving = MovingShapes();
    for (const Shape& a : fixed) {
        std::vector<Shape> movers = moving;
        // The mover is the outline of A itself without its holes, so at turn 0 every edge has a
        // parallel partner of equal length. With it there are 8 movers, and 27 fixed shapes in 4
        // turns make 864 pairs.
        movers.push_back({"identical", {a.polygon.outer, {}}});
        for (const Shape& b : movers)
            for (int turn = 0; turn < 4; ++turn)
                CheckPair(std::string(a.name) + (&a - fixed.data() >= 12 ? " (turned)" : "") + " / " + b.name +
                              " turned " + std::to_string(90 * turn),
                          a.polygon, Turned(b.polygon.outer, turn), tally);
    }
    std::printf("oracle pairs %d, orbit failures %d, max relative area error %.3g, feasible inner regions %d, "
                "missed by the start search %d\n",
                tally.pairs, tally.failures, tally.maxAreaError, tally.feasibleRegions, tally.missedRegions);
    EXPECT_EQ(tally.missedRegions, 0);
}

}  // namespace
}  // namespace libnfporb::testing
