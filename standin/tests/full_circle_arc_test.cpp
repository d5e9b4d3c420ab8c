// An arc whose start and end points coincide is a full circle of its own radius, wherever the two
// points lie: bounds, area and perimeter are those of the circle.
#include "host/access/host2d_geometry.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using namespace standin;

const double kPi = std::acos(-1.0);

class FullCircleArc : public testing::Test {
protected:
    void SetUp() override {
        Host().Reset();
        Host().NewDrawing();
    }
    std::uint32_t Arc(Point centre, Point ends, double radius, bool ccw) {
        auto arc = std::make_unique<ArcObject>();
        arc->centre = centre;
        arc->p1 = arc->p2 = ends;
        arc->radius = radius;
        arc->ccw = ccw;
        return Host().AddObject(std::move(arc));
    }
};

TEST_F(FullCircleArc, CoincidingEndsAnywhereGiveTheWholeCircle) {
    struct Case {
        Point ends;
        bool ccw;
    };
    // Ends at the origin far off the circle (as a drawer gives them), at the centre, and on the circle.
    for (const Case& c : {Case{{0, 0}, true}, Case{{0, 0}, false}, Case{{50, 20}, true}, Case{{60, 20}, true}}) {
        const std::uint32_t ref = Arc({50, 20}, c.ends, 10, c.ccw);
        std::array<double, 4> box{};
        ASSERT_TRUE(Host2D::GetBoundingRect(ref, box.data()));
        const std::array<double, 4> expected{40, 10, 60, 30};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(box[i], expected[i], 1e-9) << c.ends.x << " " << i;
        Host2D::AreaProperties properties{};
        ASSERT_TRUE(Host2D::GetAreaProperties(ref, &properties, 1));
        EXPECT_NEAR(std::fabs(properties.area), kPi * 100, 1e-6) << c.ends.x;
        EXPECT_NEAR(properties.perimeter, 20 * kPi, 1e-6) << c.ends.x;
        EXPECT_NEAR(properties.centreX, 50, 1e-6);
        EXPECT_NEAR(properties.centreY, 20, 1e-6);
    }
}

}  // namespace
