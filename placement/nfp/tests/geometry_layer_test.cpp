// Types and predicates of the orbiting layer: the 1e-8 equality, extreme vertices, the point tests
// on and off edges, overlap of touching rings and segment crossings.
#include "placement/nfp/extreme_indices.h"
#include "placement/nfp/ring_predicates.h"
#include "placement/nfp/tests/nfp_oracle.h"
#include "placement/nfp/vector_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace libnfporb::testing {
namespace {

// Counter-clockwise from the origin: vertices 0 to 3 are the corners and entry 4 repeats vertex 0.
// The index lists expected below refer to this order.
const NfpRing kSquare = MakeRing({{0, 0}, {1, 0}, {1, 1}, {0, 1}});

// The values lie on either side of the border: 5e-9 apart counts as equal, 2e-8 apart does not.
// Less must agree with Equal, so two numbers that count as equal are not less than each other.
TEST(LongDouble, EqualityBorderIsOneHundredMillionth) {
    EXPECT_TRUE(Equal(1.0, 1.0 + 5e-9));
    EXPECT_FALSE(Equal(1.0, 1.0 + 2e-8));
    EXPECT_TRUE(Less(1.0, 1.0 + 2e-8));
    EXPECT_FALSE(Less(1.0, 1.0 + 5e-9));
    EXPECT_TRUE(NfpPoint(1.0, 2.0) == NfpPoint(1.0 + 5e-9, 2.0 - 5e-9));
    EXPECT_TRUE(NfpPoint(1.0, 5.0) < NfpPoint(1.0 + 5e-9, 6.0));  // x ties, y decides
}

// Entry 4 has the same coordinates as vertex 0 but must not be listed. The vectors are compared
// whole, so the ascending order of the indices matters too.
TEST(ExtremeIndices, SquareListsBothTiedVertices) {
    EXPECT_EQ(MinXIndices(kSquare), (std::vector<unsigned>{0, 3}));
    EXPECT_EQ(MaxXIndices(kSquare), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(MaxYIndices(kSquare), (std::vector<unsigned>{2, 3}));
    EXPECT_EQ(MinYIndices(kSquare), (std::vector<unsigned>{0, 1}));
    const NfpRing nearTie = MakeRing({{0, 0}, {1, 5e-9}, {1, 1}, {0, 1}});
    EXPECT_EQ(MinYIndices(nearTie), (std::vector<unsigned>{0, 1}));
    const NfpRing apart = MakeRing({{0, 0}, {1, 2e-8}, {1, 1}, {0, 1}});
    EXPECT_EQ(MinYIndices(apart), (std::vector<unsigned>{0}));
}

TEST(PointTests, PointOnAnEdge) {
    const NfpPoint onBottom{0.5, 0.0}, onTop{0.5, 1.0};
    // The last argument of RingContainsPoint decides whether a point on the border counts as
    // contained, while the angle test counts such a point as outside.
    EXPECT_TRUE(PointOnRing(onBottom, kSquare));
    EXPECT_FALSE(PointInsideRingByAngle(kSquare, onBottom));
    EXPECT_TRUE(RingContainsPoint(onBottom, kSquare, true));
    EXPECT_FALSE(RingContainsPoint(onBottom, kSquare, false));
    // The crossing test is half-open: one of two opposite edges counts as inside.
    EXPECT_NE(PointInRing(onBottom, kSquare), PointInRing(onTop, kSquare));
    EXPECT_TRUE(PointInsideRingByAngle(kSquare, {0.5, 0.5}));
    EXPECT_FALSE(PointInsideRingByAngle(kSquare, {1.5, 0.5}));
}

// The ray test must not depend on the vertex the outline is listed from, nor on its direction.
TEST(PointTests, ContainmentIgnoresStartVertexAndDirection) {
    struct Case {
        const char* name;
        Points outline;
        NfpPoint p;
        bool inside;
    };
    // Each outline has at least one vertex at y = 5, the height of its test point, where a
    // crossing count can go wrong. At (5, 5) the third outline only touches that height and turns
    // back, so it must not count as one crossing.
    const Case cases[] = {
        {"diamond", {{10, 5}, {5, 10}, {0, 5}, {5, 0}}, {5, 5}, true},
        {"run along the ray", {{12, 5}, {12, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 5}}, {2, 5}, true},
        {"vertex touching the ray", {{0, 0}, {4, 0}, {5, 5}, {6, 0}, {10, 0}, {10, 10}, {0, 10}}, {2, 5}, true},
        {"outside beyond a run", {{0, 0}, {10, 0}, {10, 5}, {12, 5}, {12, 10}, {0, 10}}, {-2, 5}, false},
    };
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            // Outlines are kept without the closing repeat, so they can be reversed and rotated
            // freely; MakeRing closes them afterwards. Each start index gives the same edges,
            // listed from another vertex.
            Points outline = c.outline;
            if (reversed) std::reverse(outline.begin(), outline.end());
            for (std::size_t start = 0; start < outline.size(); ++start) {
                Points turned(outline.begin() + static_cast<long>(start), outline.end());
                turned.insert(turned.end(), outline.begin(), outline.begin() + static_cast<long>(start));
                EXPECT_EQ(RingContainsPoint(c.p, MakeRing(turned), false), c.inside)
                    << c.name << " from vertex " << start << (reversed ? " reversed" : "");
            }
        }
    }
}

TEST(PolygonsOverlap, RingsSharingAnEdgeDoNotOverlap) {
    const NfpRing right = MakeRing({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    EXPECT_FALSE(PolygonsOverlap(kSquare, right, false));
    EXPECT_TRUE(PolygonsOverlap(kSquare, right, true));  // the square's left vertices lie outside
    // The left half of the square shares parts of three edges with it. With the flag set, vertices
    // on the border still count as inside, so no overlap is reported.
    const NfpRing inner = MakeRing({{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}});
    EXPECT_FALSE(PolygonsOverlap(inner, kSquare, true));
    // The squares share the strip from x = 0.5 to 1, yet no vertex of one is strictly inside the
    // other and their edges only touch or run along each other. Tests for proper crossings or
    // inner vertices alone would miss this.
    EXPECT_TRUE(PolygonsOverlap(kSquare, MakeRing({{0.5, 0}, {1.5, 0}, {1.5, 1}, {0.5, 1}}), false));
}

TEST(RingCoveredBy, RingFillingASlotIsNotCovered) {
    // The slot runs from x = 2.5 to 6.5 above y = 2. A ring across its mouth has all its vertices
    // on the outline but its area outside the material, so checking vertices is not enough. The
    // ring in the last check has its vertices on the outline as well, but fills the left arm.
    const NfpRing u = MakeRing({{0, 0}, {9, 0}, {9, 7}, {6.5, 7}, {6.5, 2}, {2.5, 2}, {2.5, 7}, {0, 7}});
    const NfpRing inSlot = MakeRing({{2.5, 6}, {6.5, 6}, {6.5, 7}, {2.5, 7}});  // every vertex on u
    EXPECT_FALSE(RingCoveredBy(inSlot, u));
    EXPECT_TRUE(RingCoveredBy(MakeRing({{0, 0}, {2.5, 0}, {2.5, 7}, {0, 7}}), u));
}

TEST(SegmentRingIntersections, SegmentAlongAnEdgeGivesItsEndsOnThatEdge) {
    std::vector<NfpPoint> out;
    EXPECT_TRUE(SegmentRingIntersections(kSquare, {0.25, 0}, {0.75, 0}, out));
    ASSERT_EQ(out.size(), 2u);
    // The two ends may come in either order.
    EXPECT_TRUE(out[0] == NfpPoint(0.25, 0) || out[1] == NfpPoint(0.25, 0));
    EXPECT_TRUE(out[0] == NfpPoint(0.75, 0) || out[1] == NfpPoint(0.75, 0));

    std::vector<NfpPoint> kept{{7, 7}};
    EXPECT_TRUE(SegmentRingIntersections(kSquare, {3, 3}, {4, 4}, kept));  // nothing found: left as it was
    ASSERT_EQ(kept.size(), 1u);
    // The two points from the first call are still in out; a call that finds something replaces
    // them, so only (0.5, 1) remains.
    EXPECT_TRUE(SegmentRingIntersections(kSquare, {0.5, 0.5}, {0.5, 2}, out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0] == NfpPoint(0.5, 1));
}

TEST(VectorMath, ZeroLengthAndAngles) {
    // A vector shorter than the 1e-8 tolerance becomes exactly zero and loses its mark, whereas a
    // longer one keeps it.
    const NfpPoint tiny = NormalizeVector({0, 5e-9, true});
    EXPECT_EQ(tiny.x, 0.0);
    EXPECT_EQ(tiny.y, 0.0);
    EXPECT_FALSE(tiny.marked);
    EXPECT_TRUE(NormalizeVector({0, 5, true}).marked);
    EXPECT_EQ(GetAlignment({0, 0}, {1, 0}, {5, 1e-9}), Alignment::On);
    EXPECT_EQ(GetAlignment({0, 0}, {1, 0}, {5, 1}), Alignment::Left);
    EXPECT_EQ(GetAlignment({0, 0}, {1, 0}, {5, -1}), Alignment::Right);
    // The vectors need not have unit length, and one of nearly zero length gives the angle 0.
    EXPECT_DOUBLE_EQ(InnerAngle({1, 0}, {0, 3}), std::acos(-1.0) / 2);
    EXPECT_EQ(InnerAngle({1, 0}, {0, 5e-9}), 0.0);
}

// Rounding puts the cosine of parallel unit vectors outside [-1, 1]; the angle must stay a number.
TEST(VectorMath, InnerAngleOfParallelVectorsIsNeverNaN) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
    for (int i = 0; i < 20000; ++i) {
        const NfpPoint u = NormalizeVector({coordinate(random), coordinate(random)});
        const double same = InnerAngle(u, u);
        const double opposite = InnerAngle(u, {-u.x, -u.y});
        ASSERT_FALSE(std::isnan(same));
        ASSERT_FALSE(std::isnan(opposite));
        // Near a cosine of 1 the arc cosine magnifies rounding: an error of 1e-16 already gives an
        // angle of about 1.5e-8, hence a tolerance of 1e-7.
        EXPECT_NEAR(same, 0.0, 1e-7);
        EXPECT_NEAR(opposite, std::acos(-1.0), 1e-7);
    }
}

TEST(History, CountNeverLooksAtTheFirstEntry) {
    const TranslationVector v{{1, 0}, {{0, 0}, {1, 0}}, true, "vertex2"};
    const TranslationVector w{{0, 1}, {{0, 0}, {0, 1}}, false, "bona"};
    EXPECT_EQ(count({v, w}, v), 0u);
    // Entries 2 and 3 match; entry 0 matches too but is left out.
    EXPECT_EQ(count({v, w, v, v}, v), 2u);
    TranslationVector renamed = v;
    renamed.name = "other";
    renamed.fromA = false;
    EXPECT_TRUE(renamed == v);  // name and side take no part
    EXPECT_EQ(find({v, w, v}, v, 1), 2);
    // With -1 as the last argument the result is -1, although v is entry 0.
    EXPECT_EQ(find({v, w}, v, -1), -1);
    EXPECT_EQ(find({w}, v, 0), -1);
}

}  // namespace
}  // namespace libnfporb::testing
