// The indexes behind the polygon union answer as a look at every item would.
#include "geometry/box_grid.h"
#include "geometry/edge_bands.h"
#include "geometry/point_in_polygon.h"
#include "geometry/near_point_set.h"
#include "outline_generators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

namespace nesting {
namespace {

// Borders count as inside, and the margin widens the box on all four sides. A coordinate that is
// not a number fails every comparison, so it is never held.
bool Holds(const NRect& r, double margin, const NPoint& p) {
    return r.minX - margin <= p.x && p.x <= r.maxX + margin && r.minY - margin <= p.y && p.y <= r.maxY + margin;
}

// Only r is widened, as the margin belongs to the stored box and not to the query. Boxes that
// merely touch do meet.
bool Meet(const NRect& r, double margin, const NRect& q) {
    return r.minX - margin <= q.maxX && q.minX <= r.maxX + margin && r.minY - margin <= q.maxY && q.minY <= r.maxY + margin;
}

// The grid may return more boxes than needed, so extra indices are not an error here; a missing
// one is. The plain loops over all boxes give the reference answer.
TEST(BoxGrid, QueriesFindEveryBoxThatHoldsThePointOrMeetsTheBox) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> at(-100, 300), size(0, 60);
    for (std::size_t count : {std::size_t{1}, std::size_t{7}, std::size_t{120}}) {
        std::vector<NRect> boxes;
        for (std::size_t i = 0; i < count; ++i) {
            const double x = at(rng), y = at(rng);
            // Every fifth box has no height, like the box of a horizontal edge. Box 0 is one of
            // them, so with a count of 1 all the boxes together are flat as well.
            boxes.push_back({x, y, x + size(rng), y + (i % 5 == 0 ? 0.0 : size(rng))});
        }
        const BoxGrid grid(boxes, 0.01);
        std::vector<std::uint32_t> found;
        for (int q = 0; q < 500; ++q) {
            const NPoint p{at(rng), at(rng)};
            const auto near = grid.Near(p);
            EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
            for (std::size_t i = 0; i < count; ++i) {
                if (Holds(boxes[i], 0.01, p)) {
                    EXPECT_TRUE(std::find(near.begin(), near.end(), i) != near.end()) << "box " << i;
                }
            }
            const NRect r{p.x, p.y, p.x + size(rng), p.y + size(rng)};
            // The same vector serves all queries, so the call has to replace its contents;
            // leftovers would upset the order and uniqueness checked next.
            grid.Near(r, found);
            EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
            // A large box can reach over several cells of the grid but must be listed once.
            EXPECT_TRUE(std::adjacent_find(found.begin(), found.end()) == found.end());
            for (std::size_t i = 0; i < count; ++i) {
                if (Meet(boxes[i], 0.01, r)) {
                    EXPECT_TRUE(std::find(found.begin(), found.end(), i) != found.end()) << "box " << i;
                }
            }
        }
        // Boxes at the very edge of the grid are found too.
        EXPECT_FALSE(grid.Near(NPoint{boxes[0].maxX, boxes[0].maxY}).empty());
    }
    const BoxGrid empty({}, 0.01);
    EXPECT_TRUE(empty.Near(NPoint{0, 0}).empty());
}

// The set has to agree with the == of NPoint, which std::find applies to each kept point in turn.
// A match may lie in a neighbouring cell, so looking only in the cell of the asked point would
// miss some.
TEST(NearPointSet, ContainsAnswersAsTheEqualityOfPoints) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> at(-5, 5);
    std::vector<NPoint> kept;
    NearPointSet set;
    for (int i = 0; i < 300; ++i) {
        // Whole-grid values put points right at cell borders.
        const NPoint p = i % 3 == 0 ? NPoint{std::round(at(rng) * 100) / 100, std::round(at(rng) * 100) / 100}
                                    : NPoint{at(rng), at(rng)};
        kept.push_back(p);
        set.Insert(p);
    }
    // Shifts of up to one and a half tolerances per axis give points on both sides of the limit
    // for equality.
    std::uniform_real_distribution<double> nudge(-1.5 * GeometryTolerance, 1.5 * GeometryTolerance);
    for (int q = 0; q < 3000; ++q) {
        const NPoint& base = kept[static_cast<std::size_t>(q) % kept.size()];
        const NPoint p = q % 4 == 0 ? NPoint{at(rng), at(rng)} : NPoint{base.x + nudge(rng), base.y + nudge(rng)};
        EXPECT_EQ(set.Contains(p), std::find(kept.begin(), kept.end(), p) != kept.end()) << p.x << ", " << p.y;
    }
}

// Coordinates that are not numbers or not finite are answered without a crash (the sanitizer build
// checks the conversions to cell numbers).
TEST(SpatialIndexes, CoordinatesOutOfRangeAreHandled) {
    // Converting such a value to an integer cell number is undefined behaviour in C++, so the
    // indexes must deal with it before any conversion.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const std::vector<NPoint> outline{{0, 0}, {10, 0}, {10, nan}, {5, 1e300}, {0, 10}};
    const EdgeBands bands(outline);
    for (const NPoint& q : {NPoint{5, 5}, NPoint{nan, 5}, NPoint{5, nan}, NPoint{5, inf}, NPoint{5, -1e300}}) {
        (void)IsPointInPolygon(outline, bands, q, false);
        (void)IsPointOnBoundary(outline, bands, q);
    }
    const EdgeBands infinite({{0, -inf}, {1, inf}, {2, 0}});
    EXPECT_TRUE(infinite.Near(0).empty());
    const BoxGrid grid({{0, 0, 1, 1}, {nan, 0, 1, 1}, {-1e300, -1e300, 1e300, 1e300}, {0, 0, inf, 1}}, 0.01);
    std::vector<std::uint32_t> found;
    grid.Near(NRect{0, 0, 2, 2}, found);
    EXPECT_FALSE(found.empty());
    EXPECT_EQ(grid.Near(NPoint{0.5, 0.5}).size(), 3u);  // all but the box without a number
    EXPECT_TRUE(grid.Near(NPoint{nan, 0}).empty());
    // The vector still holds the boxes of the query before, so this also shows that a query
    // without an answer empties it.
    grid.Near(NRect{nan, 0, 1, 1}, found);
    EXPECT_TRUE(found.empty());
    NearPointSet set;
    set.Insert({nan, 0});
    set.Insert({1e300, -1e300});
    // A value that is not a number equals nothing, itself included, so the inserted point is not
    // found again.
    EXPECT_FALSE(set.Contains({nan, 0}));
    EXPECT_TRUE(set.Contains({1e300, -1e300}));
}

}  // namespace
}  // namespace nesting
