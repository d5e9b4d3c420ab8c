/*
 * Checks the conversion of a contour into a closed ring. Four distinct corners give five entries,
 * and a contour whose last point is already within 1e-4 of its first still gives five. Contours
 * too short to enclose an area come out with fewer than three entries.
 */
#include "placement/contour_to_nfp_ring.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

TEST(ContourToNfpRing, ClosesTheRingOnce) {
    struct Case {
        const char* name;
        std::vector<NPoint> points;
        std::size_t size;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 5},
        {"already closed within 1e-4", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.00005, 0}}, 5},
        {"two points", {{0, 0}, {1, 0}}, 1},
        {"one point", {{3, 4}}, 0},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        NPolygon polygon;
        polygon.points = c.points;
        libnfporb::NfpRing ring;
        ContourToNfpRing(polygon, ring);
        ASSERT_EQ(ring.size(), c.size) << c.name;
        for (const libnfporb::NfpPoint& p : ring) EXPECT_FALSE(p.marked);
        // Guards the back() and front() calls, which are undefined on the empty rings that the
        // last two cases expect.
        if (c.size >= 3) {
            EXPECT_NEAR(ring.back().x, ring.front().x, 1e-4) << c.name;
            EXPECT_NEAR(ring.back().y, ring.front().y, 1e-4) << c.name;
            EXPECT_EQ(ring[1].x, c.points[1].x);
        }
        if (c.size == 1) {
            EXPECT_EQ(ring[0].x, c.points[0].x);
        }
    }
}

}  // namespace
}  // namespace nesting
