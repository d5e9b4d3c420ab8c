// The clearance the offset outlines keep: placement keeps offset outlines apart, so every point of a
// part's true outline must lie half the gap inside its offset outline, also at sharp tips where the
// host's equidistant runs round in an arc.
#include "placement/tests/placement_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace nesting {
namespace {

using namespace placement_testing;

double DistanceToSegment(const NPoint& p, const NPoint& a, const NPoint& b) {
    const NPoint ab = b - a, ap = p - a;
    const double len2 = ab.x * ab.x + ab.y * ab.y;
    const double t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * ab.x), p.y - (a.y + t * ab.y));
}

double DistanceToOutline(const NPoint& p, const NPolygon& outline) {
    double best = 1e300;
    for (std::size_t i = 0; i < outline.points.size(); ++i)
        best = std::min(best, DistanceToSegment(p, outline.points[i ? i - 1 : outline.points.size() - 1], outline.points[i]));
    return best;
}

struct TipCase {
    const char* name;
    Ring outline;
    double gap = 5.0;
};

class OffsetClearance : public PlacementFixture, public ::testing::WithParamInterface<TipCase> {};

TEST_P(OffsetClearance, TrueOutlineLiesHalfTheGapInside) {
    const TipCase& c = GetParam();
    FigurePtr part = MakePart(c.outline, {}, c.gap);
    ASSERT_FALSE(part->offsetContours.empty());
    for (const NPoint& p : part->outerContours.front()->points)
        EXPECT_GE(DistanceToOutline(p, *part->offsetContours.front()), c.gap * 0.5 - 0.05) << p.x << " " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Cases, OffsetClearance,
                         ::testing::Values(TipCase{"Square", Box(0, 0, 100, 100)},
                                           TipCase{"RightTriangle", {{0, 0}, {100, 0}, {0, 100}}},
                                           TipCase{"NeedleTip", {{0, 0}, {200, 10}, {0, 20}}},
                                           // A small gap gives arcs so short that thinning the offset
                                           // outline would cut across them.
                                           TipCase{"SquareSmallGap", Box(0, 0, 100, 100), 0.5},
                                           TipCase{"NeedleTipSmallGap", {{0, 0}, {200, 10}, {0, 20}}, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nesting
