// Closing narrow slots that open into an outline, checked against an independent clipping library.
#include "geometry/close_narrow_necks.h"

#include "geometry/constants.h"
#include "geometry/tests/outline_generators.h"

#include <polyclipping/clipper.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace nesting {
namespace {

using Points = std::vector<NPoint>;

NPolygonPtr Make(const Points& points) { return std::make_shared<NPolygon>(NPoint{0, 0}, points); }

double Area(const Points& points) {
    double sum = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        sum += points[j].x * points[i].y - points[i].x * points[j].y;
    return sum / 2;
}

// ---- The slot of the worked example ------------------------------------------------------------------

// A slot 4 wide and 30 deep in the top edge of a 100 x 50 box.
const Points kSlotted = {{0, 0}, {100, 0}, {100, 50}, {52, 50}, {52, 20}, {48, 20}, {48, 50}, {0, 50}};

TEST(CloseNarrowNecks, SlotNarrowerThanTheWidthIsClosed) {
    const NPolygonPtr slotted = Make(kSlotted);
    const NPolygonPtr closed = CloseNarrowNecks(slotted, 5);
    ASSERT_NE(closed, slotted);
    const Points expected = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    ASSERT_EQ(closed->points.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_TRUE(closed->points[k] == expected[k]) << k;
    EXPECT_EQ(closed->origin.x, 0);
    EXPECT_EQ(closed->bounds.maxX, 100);
    EXPECT_EQ(closed->bounds.maxY, 50);
    EXPECT_EQ(slotted->points.size(), 8u) << "the given outline is left as it was";
}

TEST(CloseNarrowNecks, SlotAsWideAsOrWiderThanTheWidthComesBackUnchanged) {
    const NPolygonPtr slotted = Make(kSlotted);
    EXPECT_EQ(CloseNarrowNecks(slotted, 3), slotted);
    EXPECT_EQ(CloseNarrowNecks(slotted, 4), slotted) << "a slot exactly as wide is not narrower";
}

TEST(CloseNarrowNecks, OutlineWithoutSlotComesBackAsTheSameObject) {
    const NPolygonPtr l = Make({{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}});
    EXPECT_EQ(CloseNarrowNecks(l, 5), l);
    const NPolygonPtr triangle = Make({{0, 0}, {4, 0}, {0, 3}});
    EXPECT_EQ(CloseNarrowNecks(triangle, 50), triangle);
    EXPECT_EQ(CloseNarrowNecks(nullptr, 5), nullptr);
    const NPolygonPtr empty = Make({});
    EXPECT_EQ(CloseNarrowNecks(empty, 5), empty);
    const NPolygonPtr two = Make({{0, 0}, {1, 0}});
    EXPECT_EQ(CloseNarrowNecks(two, 5), two);
}

// ---- Generated outlines ------------------------------------------------------------------------------

// A notch in one side of a 200 x 100 box: a slot (into the material) or a tab (out of it), at
// offset along the side's direction of travel (counter-clockwise), width wide and depth deep.
struct Notch {
    int side;  // 0 bottom, 1 right, 2 top, 3 left
    double offset, width, depth;
    bool tab;
};

constexpr double kW = 200, kH = 100;

// The corners of the notch's rectangle (a slot lies inside the box, a tab outside it).
Points NotchBox(const Notch& n) {
    const double d = n.tab ? -n.depth : n.depth;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    switch (n.side) {
    case 0: x0 = n.offset, x1 = n.offset + n.width, y0 = std::min(0.0, d), y1 = std::max(0.0, d); break;
    case 1: y0 = n.offset, y1 = n.offset + n.width, x0 = std::min(kW, kW - d), x1 = std::max(kW, kW - d); break;
    case 2: x1 = kW - n.offset, x0 = kW - n.offset - n.width, y0 = std::min(kH, kH - d), y1 = std::max(kH, kH - d); break;
    default: y1 = kH - n.offset, y0 = kH - n.offset - n.width, x0 = std::min(0.0, d), x1 = std::max(0.0, d); break;
    }
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The box outline counter-clockwise from (0, 0) with the notches cut in or added on; notches of one
// side in ascending offset.
Points NotchedBox(const std::vector<Notch>& notches) {
    Points out;
    const NPoint corners[4] = {{0, 0}, {kW, 0}, {kW, kH}, {0, kH}};
    const NPoint along[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const NPoint inward[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    for (int side = 0; side < 4; ++side) {
        out.push_back(corners[side]);
        for (const Notch& n : notches) {
            if (n.side != side) continue;
            const double d = n.tab ? -n.depth : n.depth;
            const NPoint a = corners[side];
            const NPoint u = along[side], v = inward[side];
            const auto at = [&](double s, double t) { return NPoint{a.x + u.x * s + v.x * t, a.y + u.y * s + v.y * t}; };
            out.push_back(at(n.offset, 0));
            out.push_back(at(n.offset, d));
            out.push_back(at(n.offset + n.width, d));
            out.push_back(at(n.offset + n.width, 0));
        }
    }
    return out;
}

Points Turned(const Points& points, double degrees, std::size_t start) {
    const double c = std::cos(degrees * Pi / 180), s = std::sin(degrees * Pi / 180);
    Points out;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const NPoint& p = points[(k + start) % points.size()];
        out.push_back({p.x * c - p.y * s + 30, p.x * s + p.y * c - 20});
    }
    return out;
}

struct NeckCase {
    std::string name;
    std::vector<Notch> notches;
    double width;
};

void PrintTo(const NeckCase& c, std::ostream* os) { *os << c.name; }

class GeneratedNecks : public ::testing::TestWithParam<NeckCase> {};

// For every start vertex and a few turns of the frame: the result holds the whole input, adds the
// slots narrower than the width and nothing else.
TEST_P(GeneratedNecks, OnlyNarrowSlotsAreClosed) {
    const NeckCase& c = GetParam();
    const Points outline = NotchedBox(c.notches);
    ASSERT_NEAR(testing::ClipperArea(ClipperLib::ctUnion, outline, outline), Area(outline), 1e-3) << "the fixture is simple";
    for (double turn : {0.0, 30.0, 107.0})
        for (std::size_t start = 0; start < outline.size(); ++start) {
            SCOPED_TRACE("turn " + std::to_string(turn) + " start vertex " + std::to_string(start));
            const NPolygonPtr input = Make(Turned(outline, turn, start));
            const NPolygonPtr result = CloseNarrowNecks(input, c.width);
            ASSERT_NE(result, nullptr);
            const Points& r = result->points;
            EXPECT_NEAR(testing::ClipperArea(ClipperLib::ctDifference, input->points, r), 0, 1e-3) << "input minus result";
            double closedArea = 0;
            bool anyClosed = false;
            for (const Notch& n : c.notches) {
                const Points box = Turned(NotchBox(n), turn, 0);
                const double inResult = testing::ClipperArea(ClipperLib::ctIntersection, box, r);
                if (!n.tab && n.width < c.width) {
                    EXPECT_NEAR(inResult, n.width * n.depth, 1e-3) << "slot at side " << n.side << " closed";
                    closedArea += n.width * n.depth;
                    anyClosed = true;
                } else if (!n.tab) {
                    EXPECT_NEAR(inResult, 0, 1e-3) << "slot at side " << n.side << " stays open";
                }
            }
            EXPECT_NEAR(Area(r), Area(input->points) + closedArea, 1e-3) << "nothing else is added";
            if (!anyClosed) {
                EXPECT_EQ(result, input);
            }
            if (HasFailure()) return;
        }
}

INSTANTIATE_TEST_SUITE_P(
    CloseNarrowNecks, GeneratedNecks,
    ::testing::Values(
        NeckCase{"OneSlotPerSide", {{0, 50, 3, 20, false}, {1, 40, 2, 30, false}, {2, 90, 4, 10, false}, {3, 20, 1, 5, false}}, 5},
        NeckCase{"NarrowAndWideOnEverySide",
                 {{0, 30, 3, 20, false}, {0, 120, 8, 20, false}, {1, 20, 6, 50, false}, {1, 60, 2, 50, false},
                  {2, 40, 4.5, 30, false}, {2, 100, 5.5, 30, false}, {3, 10, 3, 60, false}, {3, 50, 12, 60, false}},
                 5},
        NeckCase{"WideSlotsOnly", {{0, 30, 8, 20, false}, {2, 100, 5.5, 40, false}}, 5},
        // A narrow tab is material, not a slot: it stays, and the slot beside it is closed.
        NeckCase{"TabBesideSlot", {{2, 40, 3, 15, true}, {2, 60, 3, 15, false}, {0, 20, 2, 8, true}}, 5},
        NeckCase{"DeepNarrowSlot", {{0, 100, 1, 90, false}}, 2}),
    [](const ::testing::TestParamInfo<NeckCase>& info) { return info.param.name; });

}  // namespace
}  // namespace nesting
