// Rectangle no-fit regions: corners, clipping by inner and outer regions, candidate positions.
#include "placement/hodograph_rect.h"

#include "standin/host_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace nesting {
namespace {

// Puts both coordinates into a failure message, so that a mismatch shows where the point landed
// and not only that it differed.
std::string Text(const NPoint& p) {
    std::ostringstream out;
    out << '(' << p.x << ", " << p.y << ')';
    return out.str();
}

// One expected side. The code is also the travel direction in these tests: 1 runs towards +x, 2
// towards +y, 3 towards -x and 4 towards -y, so start and end cannot be swapped without changing
// the meaning. Code 0 stands for a side of no such kind.
struct Piece {
    int code;
    NPoint start, end;
};

// Compares each coordinate on its own to 1e-9. This is deliberately much finer than the 1e-4 scale
// of the candidate tests below, so a clipped end that is slightly off still fails.
bool Same(const NPoint& a, const NPoint& b) { return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9; }

// The sides of a region as (code, start, end), a removed side as nullopt.
std::vector<std::optional<Piece>> PiecesOf(const HodographRect& r) {
    // Removed sides keep their place in the list, so index k here is index k in r.sides, and a
    // test can tell a removed side from one that was never there.
    std::vector<std::optional<Piece>> out;
    for (const NSegmentPtr& s : r.sides) {
        if (s) out.push_back(Piece{s->side, s->start, s->end});
        else out.push_back(std::nullopt);
    }
    return out;
}

// Compares sides by position, so the order of the pieces is checked as well as their ends. The
// ASSERT lines leave only this helper: the calling test runs on after a failure here and must not
// rely on the sizes having matched.
void ExpectPieces(const HodographRect& r, const std::vector<std::optional<Piece>>& expected) {
    const auto actual = PiecesOf(r);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) {
        // Both must be present or both removed before either is dereferenced below; a pair of
        // removed sides is a match and has nothing more to compare.
        ASSERT_EQ(actual[k].has_value(), expected[k].has_value()) << "side " << k;
        if (!actual[k]) continue;
        EXPECT_EQ(actual[k]->code, expected[k]->code) << "side " << k;
        EXPECT_TRUE(Same(actual[k]->start, expected[k]->start))
            << "side " << k << " start " << Text(actual[k]->start) << " expected "
            << Text(expected[k]->start);
        EXPECT_TRUE(Same(actual[k]->end, expected[k]->end))
            << "side " << k << " end " << Text(actual[k]->end) << " expected "
            << Text(expected[k]->end);
    }
}

// Takes the lower-left corner first and then the upper-right one; the arguments are not sorted, so
// a swapped pair would give an inverted rectangle.
NRect Box(double minX, double minY, double maxX, double maxY) { return NRect{minX, minY, maxX, maxY}; }

// ---- Corners --------------------------------------------------------------------------------------

struct CornerCase {
    // The name becomes part of the generated test name, so it must be unique within the suite and
    // hold only letters and digits (or underscores).
    std::string name;
    NRect fixed, moving;
    NPoint reference;
    double gap;
    bool inner;
    NPoint p1, p2, p3, p4;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of a dump of
// the bytes of the struct.
void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }

class Corners : public testing::TestWithParam<CornerCase> {};

// Builds the same rectangle in two ways, as a region with four sides and as a polygon, and holds
// both to the same four corners, so the two constructions cannot drift apart.
TEST_P(Corners, RegionAndPolygon) {
    const CornerCase& c = GetParam();
    const HodographRect r(c.fixed, c.moving, c.reference, c.gap, c.inner);
    EXPECT_EQ(r.inner, c.inner);
    // The sides form a closed loop: each one starts where the one before it ends, and side 4
    // returns to p1.
    ExpectPieces(r, {Piece{1, c.p1, c.p2}, Piece{2, c.p2, c.p3}, Piece{3, c.p3, c.p4}, Piece{4, c.p4, c.p1}});
    EXPECT_TRUE(Same(r.p1, c.p1) && Same(r.p2, c.p2) && Same(r.p3, c.p3) && Same(r.p4, c.p4));

    // The reference point comes first here, while the constructor above takes it third.
    const NPolygonPtr polygon = MakeRectHodograph(c.reference, c.fixed, c.moving, c.gap, c.inner);
    ASSERT_NE(polygon, nullptr);
    ASSERT_EQ(polygon->points.size(), 4u);
    EXPECT_TRUE(Same(polygon->points[0], c.p1) && Same(polygon->points[1], c.p2) &&
                Same(polygon->points[2], c.p3) && Same(polygon->points[3], c.p4));
    EXPECT_TRUE(Same(polygon->origin, {0, 0}));
    // p1 is the lower-left and p3 the upper-right corner, so these two alone give the bounds.
    EXPECT_DOUBLE_EQ(polygon->bounds.minX, c.p1.x);
    EXPECT_DOUBLE_EQ(polygon->bounds.minY, c.p1.y);
    EXPECT_DOUBLE_EQ(polygon->bounds.maxX, c.p3.x);
    EXPECT_DOUBLE_EQ(polygon->bounds.maxY, c.p3.y);
}

// An inner region shrinks the fixed box by the reference's distance to the moving box's own edge
// on each side; an outer one grows it by the distance to the opposite edge. In the off-centre
// cases the distances are 1 left, 2 below, 3 right and 4 above: inner minX is 10 + 1 = 11 and maxX
// 110 - 3 = 107, while outer minX is 10 - 3 = 7 and maxX 110 + 1 = 111. A gap adds to each
// distance, as in 10 + 2 = 12.
INSTANTIATE_TEST_SUITE_P(
    HodographRect, Corners,
    testing::Values(
        CornerCase{"SheetInnerLowerLeftReference", Box(0, 0, 1000, 500), Box(0, 0, 100, 50), {0, 0}, 0, true,
                   {0, 0}, {900, 0}, {900, 450}, {0, 450}},
        CornerCase{"PlacedOuterLowerLeftReference", Box(100, 100, 200, 200), Box(0, 0, 50, 50), {0, 0}, 0, false,
                   {50, 50}, {200, 50}, {200, 200}, {50, 200}},
        // d = 12, e = 7, f = 12, g = 7: a centred reference with gap 2
        CornerCase{"InnerCentredReferenceWithGap", Box(0, 0, 100, 50), Box(-10, -5, 10, 5), {0, 0}, 2, true,
                   {12, 7}, {88, 7}, {88, 43}, {12, 43}},
        CornerCase{"OuterCentredReferenceWithGap", Box(0, 0, 100, 50), Box(-10, -5, 10, 5), {0, 0}, 2, false,
                   {-12, -7}, {112, -7}, {112, 57}, {-12, 57}},
        // d = 1, e = 2, f = 3, g = 4: the reference off-centre tells the four distances apart
        CornerCase{"InnerOffCentreReference", Box(10, 20, 110, 70), Box(5, 5, 9, 11), {6, 7}, 0, true,
                   {11, 22}, {107, 22}, {107, 66}, {11, 66}},
        CornerCase{"OuterOffCentreReference", Box(10, 20, 110, 70), Box(5, 5, 9, 11), {6, 7}, 0, false,
                   {7, 16}, {111, 16}, {111, 72}, {7, 72}}),
    [](const testing::TestParamInfo<CornerCase>& info) { return info.param.name; });

// ---- Clipping one side ----------------------------------------------------------------------------

// A region whose clipping box is exactly the given box: a point-sized moving box at gap 0.
HodographRect RegionOver(const NRect& box, bool inner) { return HodographRect(box, Box(0, 0, 0, 0), {0, 0}, 0, inner); }

// One side, the kind of region that clips it and what must be left: one piece, two pieces after a
// split, or nullopt for a side that is removed.
struct ClipCase {
    std::string name;
    bool otherInner;  // the clipping region's kind; its box is (0,0)-(10,10)
    Piece side;
    std::vector<std::optional<Piece>> expected;
};

// Same purpose as the printer for the corner cases: failures show the name of the case.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class ClipSide : public testing::TestWithParam<ClipCase> {};

// Runs a single side through Clip, so each rule is seen without the effect of the region's other
// sides.
TEST_P(ClipSide, ByBox0To10) {
    const ClipCase& c = GetParam();
    HodographRect r = RegionOver(Box(-100, -100, 100, 100), false);
    // Replaces the four sides made by the constructor; the large box before it only serves to
    // obtain a region object.
    r.sides = {std::make_shared<NSegment>(c.side.start, c.side.end, c.side.code)};
    r.Clip(RegionOver(Box(0, 0, 10, 10), c.otherInner));
    ExpectPieces(r, c.expected);
}

// Named values let the tables below read as the kind of region instead of a bare true or false.
constexpr bool kInner = true;
constexpr bool kOuter = false;

// An inner region keeps what lies within its box. Only the coordinate along the side moves:
// EndOut3 runs left from x = 8 to x = -5 and stops at x = 0 with y still 5. Since sides 3 and 4
// run backwards, their start is clamped to the upper limit and their end to the lower one, which
// is why each code has its own case. A side with no part in the box becomes nullopt, and code 0
// passes through unclipped.
INSTANTIATE_TEST_SUITE_P(
    InnerKeepsInside, ClipSide,
    testing::Values(
        ClipCase{"BothInside", kInner, {1, {2, 5}, {8, 5}}, {Piece{1, {2, 5}, {8, 5}}}},
        ClipCase{"EndOut1", kInner, {1, {2, 5}, {15, 5}}, {Piece{1, {2, 5}, {10, 5}}}},
        ClipCase{"EndOut2", kInner, {2, {5, 2}, {5, 15}}, {Piece{2, {5, 2}, {5, 10}}}},
        ClipCase{"EndOut3", kInner, {3, {8, 5}, {-5, 5}}, {Piece{3, {8, 5}, {0, 5}}}},
        ClipCase{"EndOut4", kInner, {4, {5, 8}, {5, -5}}, {Piece{4, {5, 8}, {5, 0}}}},
        ClipCase{"StartOut1", kInner, {1, {-5, 5}, {8, 5}}, {Piece{1, {0, 5}, {8, 5}}}},
        ClipCase{"StartOut2", kInner, {2, {5, -5}, {5, 8}}, {Piece{2, {5, 0}, {5, 8}}}},
        ClipCase{"StartOut3", kInner, {3, {15, 5}, {2, 5}}, {Piece{3, {10, 5}, {2, 5}}}},
        ClipCase{"StartOut4", kInner, {4, {5, 15}, {5, 2}}, {Piece{4, {5, 10}, {5, 2}}}},
        ClipCase{"Spans1", kInner, {1, {-5, 5}, {15, 5}}, {Piece{1, {0, 5}, {10, 5}}}},
        ClipCase{"Spans2", kInner, {2, {5, -5}, {5, 15}}, {Piece{2, {5, 0}, {5, 10}}}},
        ClipCase{"Spans3", kInner, {3, {15, 5}, {-5, 5}}, {Piece{3, {10, 5}, {0, 5}}}},
        ClipCase{"Spans4", kInner, {4, {5, 15}, {5, -5}}, {Piece{4, {5, 10}, {5, 0}}}},
        ClipCase{"PassesAbove", kInner, {1, {-5, 20}, {15, 20}}, {std::nullopt}},
        ClipCase{"OnBorderLineOutside", kInner, {2, {10.5, -5}, {10.5, 15}}, {std::nullopt}},
        // Wholly before the box: nothing of it lies inside, so it goes instead of being stretched over the box.
        ClipCase{"WhollyBeforeBox", kInner, {1, {-8, 5}, {-3, 5}}, {std::nullopt}},
        ClipCase{"WhollyBeyondBox", kInner, {4, {5, -3}, {5, -8}}, {std::nullopt}},
        ClipCase{"OtherCodeUntouched", kInner, {0, {-5, 5}, {15, 5}}, {Piece{0, {-5, 5}, {15, 5}}}}),
    [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

// An outer region removes what lies within its box. A side lying on the border that faces the same
// way is cut only halfway: EntersOnBorder1 ends at x = 4 and the entry line is x = 0, so the end
// goes to (4 + 0) / 2 = 2; LeavesOnBorder1 starts at 6 with the exit line at 10, so the start goes
// to 8. A side that spans the whole box is split at the full limits even on a border line, as
// CrossesOnBorderLine shows.
INSTANTIATE_TEST_SUITE_P(
    OuterRemovesInside, ClipSide,
    testing::Values(
        ClipCase{"Enters1", kOuter, {1, {-5, 5}, {5, 5}}, {Piece{1, {-5, 5}, {0, 5}}}},
        ClipCase{"Enters2", kOuter, {2, {5, -5}, {5, 5}}, {Piece{2, {5, -5}, {5, 0}}}},
        ClipCase{"Enters3", kOuter, {3, {15, 5}, {5, 5}}, {Piece{3, {15, 5}, {10, 5}}}},
        ClipCase{"Enters4", kOuter, {4, {5, 15}, {5, 5}}, {Piece{4, {5, 15}, {5, 10}}}},
        // On the box border facing the same way the end moves halfway to the entry line.
        ClipCase{"EntersOnBorder1", kOuter, {1, {-6, 0}, {4, 0}}, {Piece{1, {-6, 0}, {2, 0}}}},
        ClipCase{"EntersOnBorder2", kOuter, {2, {10, -6}, {10, 4}}, {Piece{2, {10, -6}, {10, 2}}}},
        ClipCase{"EntersOnBorder3", kOuter, {3, {16, 10}, {6, 10}}, {Piece{3, {16, 10}, {8, 10}}}},
        ClipCase{"EntersOnBorder4", kOuter, {4, {0, 16}, {0, 6}}, {Piece{4, {0, 16}, {0, 8}}}},
        // On the opposite border the clamp is the full one.
        ClipCase{"EntersOnFarBorder1", kOuter, {1, {-6, 10}, {4, 10}}, {Piece{1, {-6, 10}, {0, 10}}}},
        ClipCase{"Leaves1", kOuter, {1, {5, 5}, {15, 5}}, {Piece{1, {10, 5}, {15, 5}}}},
        ClipCase{"Leaves2", kOuter, {2, {5, 5}, {5, 15}}, {Piece{2, {5, 10}, {5, 15}}}},
        ClipCase{"Leaves3", kOuter, {3, {5, 5}, {-5, 5}}, {Piece{3, {0, 5}, {-5, 5}}}},
        ClipCase{"Leaves4", kOuter, {4, {5, 5}, {5, -5}}, {Piece{4, {5, 0}, {5, -5}}}},
        ClipCase{"LeavesOnBorder1", kOuter, {1, {6, 0}, {16, 0}}, {Piece{1, {8, 0}, {16, 0}}}},
        ClipCase{"LeavesOnBorder2", kOuter, {2, {10, 6}, {10, 16}}, {Piece{2, {10, 8}, {10, 16}}}},
        ClipCase{"LeavesOnBorder3", kOuter, {3, {4, 10}, {-6, 10}}, {Piece{3, {2, 10}, {-6, 10}}}},
        ClipCase{"LeavesOnBorder4", kOuter, {4, {0, 4}, {0, -6}}, {Piece{4, {0, 2}, {0, -6}}}},
        // Crossing the box: split, the new piece (start to entry) first, the side itself from the exit on.
        ClipCase{"Crosses1", kOuter, {1, {-5, 5}, {15, 5}}, {Piece{1, {-5, 5}, {0, 5}}, Piece{1, {10, 5}, {15, 5}}}},
        ClipCase{"Crosses2", kOuter, {2, {5, -5}, {5, 15}}, {Piece{2, {5, -5}, {5, 0}}, Piece{2, {5, 10}, {5, 15}}}},
        ClipCase{"Crosses3", kOuter, {3, {15, 5}, {-5, 5}}, {Piece{3, {15, 5}, {10, 5}}, Piece{3, {0, 5}, {-5, 5}}}},
        ClipCase{"Crosses4", kOuter, {4, {5, 15}, {5, -5}}, {Piece{4, {5, 15}, {5, 10}}, Piece{4, {5, 0}, {5, -5}}}},
        ClipCase{"CrossesOnBorderLine", kOuter, {1, {-5, 10}, {15, 10}},
                 {Piece{1, {-5, 10}, {0, 10}}, Piece{1, {10, 10}, {15, 10}}}},
        ClipCase{"PassesAbove", kOuter, {1, {-5, 20}, {15, 20}}, {Piece{1, {-5, 20}, {15, 20}}}},
        ClipCase{"WhollyBeforeBox", kOuter, {1, {-8, 5}, {-3, 5}}, {Piece{1, {-8, 5}, {-3, 5}}}},
        ClipCase{"BothInside", kOuter, {3, {8, 5}, {2, 5}}, {std::nullopt}},
        ClipCase{"OtherCodeUntouched", kOuter, {0, {2, 5}, {8, 5}}, {Piece{0, {2, 5}, {8, 5}}}}),
    [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

// Clipping by itself has to be harmless because the row test below clips every region by the whole
// list, the region itself included.
TEST(HodographRectClip, NullSidesStayNullAndClippingByItselfDoesNothing) {
    HodographRect r(Box(0, 0, 10, 10), Box(0, 0, 0, 0), {0, 0}, 0, false);
    r.sides[1].reset();
    r.Clip(r);
    ExpectPieces(r, {Piece{1, {0, 0}, {10, 0}}, std::nullopt, Piece{3, {10, 10}, {0, 10}}, Piece{4, {0, 10}, {0, 0}}});
    // This box encloses all the remaining sides, so each is removed, yet the list keeps its four
    // entries.
    r.Clip(RegionOver(Box(-1, -1, 11, 11), kOuter));
    ExpectPieces(r, {std::nullopt, std::nullopt, std::nullopt, std::nullopt});
}

// ---- Regions clipped by one another ---------------------------------------------------------------

const NRect kSheet = Box(0, 0, 1000, 500);
// With the reference at (0, 0), its lower-left corner, this part may stand anywhere from (0, 0) to
// (1000 - 100, 500 - 50) = (900, 450), the sheet region used in the tests below.
const NRect kPart = Box(0, 0, 100, 50);

// The forbidden box (50, 50)-(200, 200) lies wholly inside the sheet region. No sheet side enters
// it and no forbidden side leaves the sheet, so clipping in both directions must change nothing.
TEST(HodographRectClip, SheetRegionAndForbiddenRegionClearOfEachOther) {
    HodographRect sheet(kSheet, kPart, {0, 0}, 0, true);
    HodographRect placed(Box(100, 100, 200, 200), Box(0, 0, 50, 50), {0, 0}, 0, false);
    sheet.Clip(placed);
    ExpectPieces(sheet, {Piece{1, {0, 0}, {900, 0}}, Piece{2, {900, 0}, {900, 450}}, Piece{3, {900, 450}, {0, 450}},
                         Piece{4, {0, 450}, {0, 0}}});
    placed.Clip(sheet);
    ExpectPieces(placed, {Piece{1, {50, 50}, {200, 50}}, Piece{2, {200, 50}, {200, 200}},
                          Piece{3, {200, 200}, {50, 200}}, Piece{4, {50, 200}, {50, 50}}});

    std::vector<NPoint> candidates;
    sheet.GetVertices(candidates);
    // GetVertices adds to the list instead of replacing it, so the sheet's corners come first and
    // those of the placed part follow.
    placed.GetVertices(candidates);
    const std::vector<NPoint> expected = {{0, 0},    {900, 0},   {900, 450}, {0, 450},
                                          {50, 50},  {200, 50},  {200, 200}, {50, 200}};
    ASSERT_EQ(candidates.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_TRUE(Same(candidates[k], expected[k])) << k;
}

TEST(HodographRectClip, ForbiddenBoxAcrossTheSheetSideSplitsIt) {
    // A part on the bottom edge: its forbidden box (200,-50)-(400,100) crosses the sheet region's bottom side.
    HodographRect sheet(kSheet, kPart, {0, 0}, 0, true);
    const HodographRect placed(Box(300, 0, 400, 100), kPart, {0, 0}, 0, false);
    sheet.Clip(placed);
    // The bottom side at y = 0 runs between the box's limits -50 and 100, not on a border, so it
    // is cut at exactly x = 200 and x = 400. The split adds an entry, and the other sides move one
    // index up.
    ExpectPieces(sheet, {Piece{1, {0, 0}, {200, 0}}, Piece{1, {400, 0}, {900, 0}}, Piece{2, {900, 0}, {900, 450}},
                         Piece{3, {900, 450}, {0, 450}}, Piece{4, {0, 450}, {0, 0}}});
}

TEST(HodographRectClip, SideOnTheForbiddenBorderStopsHalfway) {
    // Forbidden box (750,0)-(950,100): its bottom border is the line of the sheet region's bottom side.
    HodographRect sheet(kSheet, kPart, {0, 0}, 0, true);
    const HodographRect placed(Box(850, 50, 950, 100), kPart, {0, 0}, 0, false);
    sheet.Clip(placed);
    // The bottom side ends at 900, inside 750 to 950 and on the border, so its end goes halfway to
    // the entry line: (900 + 750) / 2 = 825. The right side at x = 900 runs through the interior
    // and gets the full cut, so it starts at y = 100.
    ExpectPieces(sheet, {Piece{1, {0, 0}, {825, 0}}, Piece{2, {900, 100}, {900, 450}}, Piece{3, {900, 450}, {0, 450}},
                         Piece{4, {0, 450}, {0, 0}}});
}

TEST(HodographRectVertices, NoTwoCandidatesWithinTheTolerance) {
    HodographRect r(Box(0, 0, 10, 10), Box(0, 0, 0, 0), {0, 0}, 0, false);
    r.sides = {std::make_shared<NSegment>(NPoint{0, 0}, NPoint{5, 0}, 1),
               std::make_shared<NSegment>(NPoint{5.00005, 0.00009}, NPoint{7, 0}, 1), nullptr,
               std::make_shared<NSegment>(NPoint{7.00011, 0}, NPoint{9, 0}, 1)};
    // A list that already holds a point: the check for near-duplicates must cover what earlier
    // regions added, not just this region's own ends.
    std::vector<NPoint> out = {{9.00009, -0.00009}};  // already collected from another region
    r.GetVertices(out);
    // (5.00005, 0.00009) is dropped as a repeat of (5, 0), and (9, 0) as a repeat of the point
    // already in the list. (7.00011, 0) stays, being 0.00011 from (7, 0) and so just beyond the
    // tolerance.
    const std::vector<NPoint> expected = {{9.00009, -0.00009}, {0, 0}, {5, 0}, {7, 0}, {7.00011, 0}};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_TRUE(Same(out[k], expected[k])) << k;
    for (std::size_t a = 0; a < out.size(); ++a)
        for (std::size_t b = a + 1; b < out.size(); ++b) EXPECT_FALSE(out[a] == out[b]) << a << " " << b;

    // GetSides leaves out the removed side, so four entries give three, and the last of them is
    // r.sides[3] at index 2.
    std::vector<NSegmentPtr> sides;
    r.GetSides(sides);
    ASSERT_EQ(sides.size(), 3u);
    // Compares pointers, not coordinates: a change made through this list is also seen by the
    // region.
    EXPECT_EQ(sides[0], r.sides[0]) << "shared, not copied";
    EXPECT_EQ(sides[2], r.sides[3]);
}

// A row of identical placed parts along the bottom of a sheet, every region clipped by every other
// one as the placement does: every candidate is a free position and the corner positions survive.
TEST(HodographRectClip, RowOfIdenticalPartsLeavesOnlyFreeCandidates) {
    const std::vector<NRect> placed = {Box(0, 0, 100, 50), Box(100, 0, 200, 50), Box(200, 0, 300, 50),
                                       Box(0, 50, 100, 100)};
    // The sheet's region comes first and is the only inner one; each placed box adds an outer
    // region that forbids the positions where the part would overlap it.
    std::vector<HodographRect> regions = {HodographRect(kSheet, kPart, {0, 0}, 0, true)};
    for (const NRect& box : placed) regions.emplace_back(box, kPart, NPoint{0, 0}, 0, false);
    // Clips in place, so later regions are clipped by ones whose own sides have already been cut.
    // The inner loop also meets r itself, which changes nothing.
    for (HodographRect& r : regions)
        for (const HodographRect& other : regions) r.Clip(other);

    std::vector<NPoint> candidates;
    for (const HodographRect& r : regions) r.GetVertices(candidates);
    ASSERT_FALSE(candidates.empty());
    for (const NPoint& c : candidates) {
        // The reference is the part's lower-left corner, so a candidate is directly the minimum
        // corner of the part placed there.
        const NRect at = Box(c.x, c.y, c.x + kPart.Width(), c.y + kPart.Height());
        EXPECT_TRUE(at.minX > -1e-4 && at.minY > -1e-4 && at.maxX < 1000 + 1e-4 && at.maxY < 500 + 1e-4)
            << Text(c) << " leaves the sheet";
        for (const NRect& p : placed) {
            // Width and height of the common rectangle, negative when the boxes are apart.
            // Touching is allowed: at (300, 0) next to the box ending at x = 300, w is min(400,
            // 300) - max(300, 200) = 0. An overlap needs both extents above the tolerance.
            const double w = std::min(at.maxX, p.maxX) - std::max(at.minX, p.minX);
            const double h = std::min(at.maxY, p.maxY) - std::max(at.minY, p.minY);
            EXPECT_FALSE(w > 1e-4 && h > 1e-4) << Text(c) << " overlaps a placed part";
        }
    }
    // Searches with the point type's own equality instead of Same, so the order of the candidates
    // does not matter.
    const auto has = [&candidates](const NPoint& p) {
        for (const NPoint& c : candidates)
            if (c == p) return true;
        return false;
    };
    EXPECT_TRUE(has({0, 100})) << "leftmost-lowest position on top of the stack";
    EXPECT_TRUE(has({300, 0})) << "lowest position right of the row";
    // This point is where the top of the row's regions, y = 50, meets the right edge, x = 100, of
    // the region of the stacked box.
    EXPECT_TRUE(has({100, 50})) << "the step on top of the row";
}

// ---- The other region operations ------------------------------------------------------------------

TEST(HodographRectSides, TranslateAndTakeSides) {
    HodographRect a(Box(0, 0, 10, 10), Box(0, 0, 0, 0), {0, 0}, 0, false);
    HodographRect b(Box(20, 0, 30, 10), Box(0, 0, 0, 0), {0, 0}, 0, false);
    b.sides[2].reset();
    a.Translate({1, 2});
    // All four sides move by the same vector, both ends together, so the loop stays closed.
    ExpectPieces(a, {Piece{1, {1, 2}, {11, 2}}, Piece{2, {11, 2}, {11, 12}}, Piece{3, {11, 12}, {1, 12}},
                     Piece{4, {1, 12}, {1, 2}}});
    // Keeps the pointer before b is emptied, to show below that the very same side object ends up
    // in a.
    const NSegmentPtr moved = b.sides[0];
    // Unlike GetSides, this carries removed sides along: b's four entries follow a's four, so
    // b.sides[0] is found at index 4 and the empty b.sides[2] at index 6.
    a.TakeSides(b);
    EXPECT_TRUE(b.sides.empty());
    ASSERT_EQ(a.sides.size(), 8u);
    EXPECT_EQ(a.sides[4], moved);
    EXPECT_EQ(a.sides[6], nullptr);
}

TEST(HodographRectSides, DrawAndEraseTemporaryLines) {
    // Starts from a clean host and then opens a drawing, in this order, so the object counts below
    // include only what Draw creates.
    standin::Host().Reset();
    standin::Host().NewDrawing();
    HodographRect r(kSheet, kPart, {0, 0}, 0, true);
    // With one side removed, Draw and Erase must both pass over the empty entry, and three objects
    // are expected instead of four.
    r.sides[3].reset();
    r.Draw();
    for (std::size_t k = 0; k < 3; ++k) ASSERT_NE(standin::Host().FindObject(r.sides[k]->curveRef), nullptr);
    EXPECT_EQ(standin::Host().ActiveDocument()->objects.size(), 3u);
    r.Erase();
    EXPECT_TRUE(standin::Host().ActiveDocument()->objects.empty());
    // The references go back to 0 as well, so no side still points to an object that has left the
    // drawing.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(r.sides[k]->curveRef, 0u);
}

}  // namespace
}  // namespace nesting
