// The orbit: start position, closure, shifts, holes, pockets, exact fits, parts with two holes, pockets
// behind a narrow neck, degenerate and clockwise input.
#include "placement/nfp/build_nfp.h"
#include "placement/nfp/feasible_vectors.h"
#include "placement/nfp/remove_repeated_runs.h"
#include "placement/nfp/ring_predicates.h"
#include "placement/nfp/tests/nfp_oracle.h"
#include "placement/nfp/touching_points.h"
#include "placement/nfp/translation_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace libnfporb::testing {
namespace {

// Corners run counter-clockwise from the lower left one, so B's first vertex, whose positions a
// result ring records, is its lower left corner.
NfpPolygon Square(double x, double y, double side) {
    return {MakeRing({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}), {}};
}

// The box of a ring's points.
struct Box {
    double minX, minY, maxX, maxY;
};
Box BoxOf(const NfpRing& ring) {
    // The box starts inverted, so the first point replaces all four bounds. A ring without points
    // keeps the inverted box and fails every ExpectBox.
    Box b{1e300, 1e300, -1e300, -1e300};
    for (const NfpPoint& p : ring) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

// Compares only the extent, to 1e-9. A ring with a corner cut off would still pass, which is why
// several tests check the area as well.
void ExpectBox(const NfpRing& ring, double minX, double minY, double maxX, double maxY) {
    const Box b = BoxOf(ring);
    EXPECT_NEAR(b.minX, minX, 1e-9);
    EXPECT_NEAR(b.minY, minY, 1e-9);
    EXPECT_NEAR(b.maxX, maxX, 1e-9);
    EXPECT_NEAR(b.maxY, maxY, 1e-9);
}

TEST(BuildNfp, TwoSquaresStartBelowTheLowestVertexAndClose) {
    const NfpResult result = BuildNfp(Square(0, 0, 10), Square(0, 0, 4));
    ASSERT_EQ(result.size(), 1u);
    // B's leftmost highest vertex (0, 4) sits on A's rightmost lowest vertex (10, 0).
    EXPECT_TRUE(result[0].front() == NfpPoint(10, -4));
    // B's first vertex can be at most 4 to the left of or below A and at most 10 to the right or
    // above, so the ring is a square of side 10 + 4 = 14.
    ExpectBox(result[0], -4, -4, 10, 10);
    EXPECT_NEAR(RingArea(result[0]), 14.0 * 14.0, 1e-9);
    EXPECT_FALSE(result[0].back() == result[0].front());  // the closing position is not repeated
}

// A and B are moved by different amounts, so that B's own offset showing up in the result would be
// noticed. With dx = -500 B moves by -250: a result holding shifts of B instead of positions of
// its first vertex would be off by 250.
TEST(BuildNfp, ResultComesBackInTheGivenCoordinates) {
    const NfpPolygon A{MakeRing({{0, 0}, {80, 0}, {80, 20}, {20, 20}, {20, 70}, {0, 70}}), {}};
    const NfpRing B = MakeRing({{0, 0}, {25, 0}, {10, 18}});
    const NfpResult here = BuildNfp(A, {B, {}});
    for (auto [dx, dy] : {std::pair{-500.0, -700.0}, std::pair{-500.0, 300.0}, std::pair{1234.5, -0.25}}) {
        const NfpResult there = BuildNfp(Moved(A, dx, dy), {Moved(B, dx / 2, dy / 3), {}});
        // The counts are compared before any point, both to keep the indexing below in range and
        // because the orbit has to take the same steps wherever the parts lie.
        ASSERT_EQ(there.size(), here.size());
        ASSERT_EQ(there[0].size(), here[0].size());
        for (std::size_t i = 0; i < here[0].size(); ++i) {
            // B's first vertex moved by (dx / 2, dy / 3): the positions move with A.
            EXPECT_NEAR(there[0][i].x, here[0][i].x + dx, 1e-7);
            EXPECT_NEAR(there[0][i].y, here[0][i].y + dy, 1e-7);
        }
    }
}

// The orbit needs A's outline and B counter-clockwise and A's holes clockwise; BuildNfp turns them so.
TEST(BuildNfp, ClockwiseInputGivesTheSameRegion) {
    const NfpRing l = MakeRing({{0, 0}, {80, 0}, {80, 20}, {20, 20}, {20, 70}, {0, 70}});
    NfpRing lClockwise = l;
    // The ring's first and last entries are the same point and stay in place, so only the
    // direction changes. For B this also keeps the reference vertex (0, 0), without which the
    // positions would shift.
    std::reverse(lClockwise.begin() + 1, lClockwise.end() - 1);
    const NfpRing b = MakeRing({{0, 0}, {25, 0}, {10, 18}});
    NfpRing bClockwise = b;
    std::reverse(bClockwise.begin() + 1, bClockwise.end() - 1);
    // This is the wrong direction for a hole, so the frame case covers turning holes as well as
    // turning B.
    NfpRing holeCounterClockwise = MakeRing({{30, 30}, {70, 30}, {70, 70}, {30, 70}});
    NfpRing frame = MakeRing({{0, 0}, {100, 0}, {100, 100}, {0, 100}});

    // Areas are compared instead of points: the region must be the same, while the vertex at which
    // the ring begins is left open.
    const double expected = RingArea(BuildNfp({l, {}}, {b, {}})[0]);
    EXPECT_NEAR(RingArea(BuildNfp({lClockwise, {}}, {bClockwise, {}})[0]), expected, 1e-9);
    const NfpResult withHole = BuildNfp({frame, {holeCounterClockwise}}, {bClockwise, {}});
    ASSERT_GE(withHole.size(), 2u);
    // In an upright rectangular hole only B's bounding box, 25 by 18, limits its positions, so the
    // triangle's region is a plain rectangle of 15 x 22 = 330. The absolute value leaves the
    // ring's direction out of the comparison.
    EXPECT_NEAR(std::fabs(RingArea(withHole[1])), 15.0 * 22.0, 1e-6);  // (40 - 25) x (40 - 18)
}

TEST(BuildNfp, DegenerateOutlinesRaise) {
    const NfpPolygon square = Square(0, 0, 10);
    const NfpPolygon cases[] = {
        {{}, {}},
        {MakeRing({{1, 1}}), {}},
        {MakeRing({{0, 0}, {5, 0}}), {}},
        {MakeRing({{0, 0}, {5, 0}, {10, 0}}), {}},           // no area
        {MakeRing({{0, 0}, {5, 0}, {5, 0}, {5.00001, 0}}), {}},  // repeated points
    };
    // Each bad outline is tried in both roles, since either one alone must be enough to raise.
    for (const NfpPolygon& bad : cases) {
        EXPECT_THROW(BuildNfp(bad, square), NfpError);
        EXPECT_THROW(BuildNfp(square, bad), NfpError);
    }
    // NaN makes every ordered comparison false, so tolerance tests cannot be relied on to stop it,
    // and subtracting equal infinities gives NaN again. Both kinds of coordinate must therefore
    // end in an NfpError, whichever part has them.
    const double nan = std::nan("");
    EXPECT_THROW(BuildNfp({MakeRing({{0, 0}, {5, 0}, {5, nan}}), {}}, square), NfpError);
    EXPECT_THROW(BuildNfp(square, {MakeRing({{0, 0}, {std::numeric_limits<double>::infinity(), 0}, {5, 5}}), {}}), NfpError);
    // A hole without area is no hole.
    NfpPolygon withFlatHole = square;
    withFlatHole.holes.push_back(MakeRing({{2, 2}, {4, 2}, {6, 2}}));
    // Unlike a flat outline, a flat hole must not raise: it is passed over, and the orbit around
    // the outline remains as the only ring.
    EXPECT_EQ(BuildNfp(withFlatHole, Square(0, 0, 1)).size(), 1u);
}

TEST(BuildNfp, HoleOrbitAndExactFit) {
    const NfpPolygon frame{MakeRing({{0, 0}, {100, 0}, {100, 100}, {0, 100}}),
                           {MakeRing({{20, 20}, {20, 80}, {80, 80}, {80, 20}})}};
    const NfpResult larger = BuildNfp(frame, Square(0, 0, 10));
    ASSERT_EQ(larger.size(), 2u);
    // B's lower left corner can go from the hole's edge at 20 up to 80 - 10 = 70 in both
    // directions.
    ExpectBox(larger[1], 20, 20, 70, 70);
    EXPECT_NEAR(std::fabs(RingArea(larger[1])), 50.0 * 50.0, 1e-9);

    const NfpPolygon fit{frame.outer, {MakeRing({{20, 20}, {20, 80}, {80, 80}, {80, 20}})}};
    // B is exactly as wide as the hole, 60, and starts at (5, 5) instead of the origin. The single
    // position expected is that of its first vertex, (20, 20), and not the shift (15, 15) that
    // takes it there.
    const NfpResult exact = BuildNfp(fit, Square(5, 5, 60));
    ASSERT_EQ(exact.size(), 2u);
    ASSERT_EQ(exact[1].size(), 1u);
    EXPECT_TRUE(exact[1][0] == NfpPoint(20, 20));
}

// With two holes, B orbiting one hole lies outside the other; only the orbited hole is checked.
TEST(BuildNfp, EveryHoleOfAPartWithTwoHolesIsOrbited) {
    const NfpPolygon A{MakeRing({{0, 0}, {120, 0}, {120, 60}, {0, 60}}),
                       {MakeRing({{10, 10}, {10, 50}, {50, 50}, {50, 10}}),
                        MakeRing({{70, 10}, {70, 50}, {110, 50}, {110, 10}})}};
    const NfpResult result = BuildNfp(A, Square(0, 0, 10));
    // One ring for the outline, then one for each hole in the order in which A lists them; the
    // index checks below depend on that order.
    ASSERT_EQ(result.size(), 3u);
    // Each hole is 40 wide and B is 10, which leaves 30 of travel: 10 to 40 in the first hole and
    // 70 to 100 in the second.
    ExpectBox(result[1], 10, 10, 40, 40);
    ExpectBox(result[2], 70, 10, 100, 40);
}

// A chamber behind a neck narrower than B: the chamber orbit stays in the chamber, outside A's material.
TEST(BuildNfp, InterlockingPocketOrbitStaysOutsideTheMaterial) {
    // The chamber spans 10 to 20 both ways and opens upwards through a neck from x = 14 to 16.
    // That is 2 wide against B's 4, so the outer orbit cannot get in and the chamber needs a start
    // of its own.
    const NfpRing bottle = MakeRing({{0, 0}, {30, 0}, {30, 30}, {16, 30}, {16, 20}, {20, 20}, {20, 10}, {10, 10},
                                     {10, 20}, {14, 20}, {14, 30}, {0, 30}});
    // The second pass gives A a hole while the chamber still belongs to the outline. Slide chooses
    // between its inside and outside checks by the ring it is given, so the mere presence of a
    // hole must not change the chamber orbit.
    for (bool withHole : {false, true}) {
        NfpPolygon A{bottle, {}};
        if (withHole) A.holes.push_back(MakeRing({{2, 2}, {2, 5}, {5, 5}, {5, 2}}));  // too small for B
        const NfpResult result = BuildNfp(A, Square(0, 0, 4));
        // The count is the same in both passes because the 3 x 3 hole cannot take B and adds no
        // ring.
        ASSERT_EQ(result.size(), 2u) << (withHole ? "with a hole" : "");
        ExpectBox(result[1], 10, 10, 16, 16);
        EXPECT_NEAR(std::fabs(RingArea(result[1])), 36.0, 1e-9);
    }
}

// A placed outline with a pocket, a hole larger than B and a hole B fits exactly: every kind of ring,
// each position a touching placement.
TEST(BuildNfp, PlacedOutlineWithPocketAndHoles) {
    // Both offsets are exact in binary, so adding them to whole coordinates brings in no rounding
    // and the exact fit can be compared with ==.
    const double dx = 250.5, dy = 80.25;
    const NfpPolygon A = Moved(
        NfpPolygon{MakeRing({{0, 0}, {100, 0}, {100, 30}, {86, 30}, {86, 20}, {90, 20}, {90, 10}, {80, 10},
                             {80, 20}, {84, 20}, {84, 30}, {0, 30}}),
                   {MakeRing({{10, 10}, {10, 20}, {40, 20}, {40, 10}}), MakeRing({{50, 10}, {50, 14}, {54, 14}, {54, 10}})}},
        dx, dy);
    const NfpRing B = MakeRing({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const NfpResult result = BuildNfp(A, {B, {}});
    // The order is outline, pocket, then the holes as listed. The indices below rely on it.
    ASSERT_EQ(result.size(), 4u);
    ExpectBox(result[1], dx + 80, dy + 10, dx + 86, dy + 16);  // the pocket
    ExpectBox(result[2], dx + 10, dy + 10, dx + 36, dy + 16);  // the larger hole
    ASSERT_EQ(result[3].size(), 1u);                            // the exact fit
    EXPECT_TRUE(result[3][0] == NfpPoint(dx + 50, dy + 10));
    for (const NfpRing& ring : result)
        for (const NfpPoint& q : ring) {
            // The two bounds work against each other: the overlap shows a position too deep in A,
            // the gap one too far away. This also catches a wrong vertex inside the expected box,
            // which ExpectBox would miss.
            const Placement placement = PlaceAndMeasure(A, B, q);
            EXPECT_LE(placement.overlapArea, 1e-6);
            EXPECT_LE(placement.gap, 1e-6);
        }
}

TEST(Sliding, NoFeasibleVectorRaisesOnlyWhenAsked) {
    NfpRing hole = MakeRing({{20, 20}, {20, 40}, {40, 40}, {40, 20}});  // clockwise, as holes are orbited
    const NfpRing fitting = Square(20, 20, 20).outer;                      // B fills the hole: no move left
    const std::vector<TouchingPoint> touching = CollectTouchingPoints(hole, fitting);
    ASSERT_FALSE(touching.empty());
    EXPECT_TRUE(Find_feasible_translation_vectors(hole, fitting, touching, false, true).empty());
    // A try block is used instead of EXPECT_THROW because the message is compared too; ADD_FAILURE
    // catches the case where the call returns normally.
    try {
        Find_feasible_translation_vectors(hole, fitting, touching, true, true);
        ADD_FAILURE() << "no error raised";
    } catch (const NfpError& e) {
        EXPECT_STREQ(e.what(), "Error in Find_feasible_translation_vectors: 1");
    }
    // FindStartTranslation skips marked vertices, so these marks keep later searches from starting
    // again at corners already touched. The last entry only repeats the first and is left out.
    EXPECT_TRUE(std::all_of(hole.begin(), hole.end() - 1, [](const NfpPoint& p) { return p.marked; }));
}

// The candidates and touching-edge pairs of all contacts are gathered before filtering: a move
// allowed by its own contact but blocked at another one is dropped.
TEST(Sliding, FeasibleMovesNeverEnterA) {
    const NfpPolygon A{MakeRing({{0, 0}, {90, 0}, {90, 70}, {65, 70}, {65, 20}, {25, 20}, {25, 70}, {0, 70}}), {}};
    const NfpRing B = MakeRing({{0, 0}, {40, 0}, {40, 10}, {0, 10}});
    // The slot is 40 wide, exactly like B. The four positions are B on the slot's floor, B level
    // with the top of the slot, B resting on both rims just above it, and B touching A's upper
    // left corner with one corner.
    for (const NfpPoint& at : {NfpPoint{25, 20}, NfpPoint{25, 60}, NfpPoint{25, 70}, NfpPoint{-40, 70}}) {
        // A fresh copy for each position, so that vertex marks set at one do not carry over to the
        // next.
        NfpRing rA = A.outer;
        const NfpRing rB = Moved(B, at.x, at.y);
        const std::vector<TouchingPoint> touching = CollectTouchingPoints(rA, rB);
        const std::vector<TranslationVector> moves = Find_feasible_translation_vectors(rA, rB, touching, true, false);
        ASSERT_FALSE(moves.empty()) << at.x << "," << at.y;
        for (const TranslationVector& v : moves) {
            const TranslationVector w = ShortenTranslationVector(rA, rB, v);
            // The points on the way are tested as well as the end, since a move could cut through
            // material and still end clear of it.
            for (double f : {0.25, 0.5, 1.0}) {
                const NfpPoint q{at.x + f * w.vector.x, at.y + f * w.vector.y};
                EXPECT_LE(PlaceAndMeasure(A, B, q).overlapArea, 1e-6) << v.name << " from " << at.x << "," << at.y;
            }
        }
    }
}

TEST(Sliding, TwoCandidatesAndOneHistoryEntryTakeTheLonger) {
    const NfpRing rA = Square(0, 0, 10).outer;
    const NfpRing rB = Moved(Square(0, 0, 4).outer, 10, -4);
    // From (10, -4) this move leads back to (10, -7), which the result already holds. It must win
    // all the same, being 3 long against 2, and it is listed second so that simply taking the
    // first candidate would fail.
    const TranslationVector back{{0, -3}, {{10, 0}, {10, -3}}, true, "vertex2"};
    const TranslationVector on{{0, 2}, {{10, 0}, {10, 2}}, true, "vertex2"};
    const NfpResult result{{{10, -7}, {10, -4}}};
    EXPECT_TRUE(ChooseTranslationVector(result, rA, rB, {on, back}, {on}) == back);
    EXPECT_TRUE(LongestTranslationVector({on, back}) == back);
    // With nothing to choose from, the answer is the invalid point, the same value that makes
    // Slide stop with NoTranslation.
    EXPECT_TRUE(LongestTranslationVector({}).vector == InvalidNfpPoint);
}

TEST(RemoveRepeatedRuns, Examples) {
    struct Case {
        Points ring;
        Points expected;
    };
    const NfpPoint P{0, 0}, Q{1, 0}, R{1, 1}, X{2, 2}, Y{3, 2}, Z{3, 3}, W{2, 3};
    auto points = [](std::initializer_list<NfpPoint> list) {
        Points out;
        for (const NfpPoint& p : list) out.push_back({p.x, p.y});
        return out;
    };
    // Three or more equal points in a row shrink to two, except where the run ends the ring, as in
    // the second case. A block of three points that is repeated at once is kept a single time.
    const Case cases[] = {
        {points({P, P, P, Q, R}), points({P, P, Q, R})},
        {points({Q, R, P, P, P}), points({Q, R, P, P, P})},
        {points({X, Y, Z, X, Y, Z, W}), points({X, Y, Z, W})},
        {points({P, Q, P, Q, R}), points({P, Q, P, Q, R})},  // periods 1 and 2 remove nothing
        {points({P, P, P, P, Q, Q, Q, R}), points({P, P, Q, Q, R})},
    };
    for (const Case& c : cases) {
        NfpRing ring;
        for (auto [x, y] : c.ring) ring.push_back({x, y});
        // A call returns true as long as it removed something, and one call need not remove
        // everything, so it is repeated until the ring no longer changes.
        while (RemoveRepeatedRuns(ring)) {
        }
        ASSERT_EQ(ring.size(), c.expected.size());
        for (std::size_t i = 0; i < ring.size(); ++i) EXPECT_TRUE(ring[i] == NfpPoint(c.expected[i].first, c.expected[i].second));
    }
    // A ring without repeats must report false, or loops like the one above would never end.
    NfpRing unchanged{P, Q, R};
    EXPECT_FALSE(RemoveRepeatedRuns(unchanged));
}

}  // namespace
}  // namespace libnfporb::testing
