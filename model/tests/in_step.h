#pragma once
// Whether a part's contours agree with its twin: a block saved at some earlier placement, loaded
// again at the twin's placement now, must give the contours the part holds in memory.
#include "model/figure.h"
#include "model/tests/fake_macro_object.h"

#include <gtest/gtest.h>

namespace nesting::testing_support {

inline void ExpectSameContours(const std::vector<NPolygonPtr>& a, const std::vector<NPolygonPtr>& b,
                               double tolerance = 1e-9) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i]->points.size(), b[i]->points.size()) << "polygon " << i;
        for (std::size_t k = 0; k < a[i]->points.size(); ++k) {
            EXPECT_NEAR(a[i]->points[k].x, b[i]->points[k].x, tolerance) << "polygon " << i << " point " << k;
            EXPECT_NEAR(a[i]->points[k].y, b[i]->points[k].y, tolerance) << "polygon " << i << " point " << k;
        }
    }
}

inline void ExpectInStep(const std::vector<std::uint8_t>& earlierBlock, const FakeMacroObject& twin,
                         const Figure& part) {
    auto probe = FakeMacroObject::Make();
    probe->blob = earlierBlock;
    probe->x = twin.x;
    probe->y = twin.y;
    probe->angle = twin.angle;
    FigurePtr expected = MakeFigure(probe);
    ASSERT_TRUE(expected->Load());
    ExpectSameContours(part.outerContours, expected->outerContours);
    ExpectSameContours(part.offsetContours, expected->offsetContours);
    ExpectSameContours(part.hullContours, expected->hullContours);
}

}  // namespace nesting::testing_support
