#pragma once
// The remnant the drawing tests cut: the part of a 3000 x 1500 sheet right of a line at x = 1000.
#include "model/waste.h"

#include <gtest/gtest.h>

namespace nesting::testing_support {

inline void ExpectRightOfTheLine(const Waste& remnant) {
    ASSERT_EQ(remnant.contours.size(), 1u);
    EXPECT_NEAR(remnant.box.minX, 1000, 1e-6);
    EXPECT_NEAR(remnant.box.minY, 0, 1e-6);
    EXPECT_NEAR(remnant.box.maxX, 3000, 1e-6);
    EXPECT_NEAR(remnant.box.maxY, 1500, 1e-6);
    EXPECT_EQ(remnant.hasSize, 1);
    EXPECT_NEAR(remnant.remnantLength, 2000, 1e-6);
    EXPECT_NEAR(remnant.remnantWidth, 1500, 1e-6);
}

}  // namespace nesting::testing_support
