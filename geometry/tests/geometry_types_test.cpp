// Value types and shared constants of the geometry kernel.
#include "geometry/constants.h"
#include "geometry/ncontour.h"

#include "standin/host_state.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

struct EqualityCase {
    NPoint a, b;
    bool equal;
};

class PointEquality : public testing::TestWithParam<EqualityCase> {};

TEST_P(PointEquality, StrictTolerance) { EXPECT_EQ(GetParam().a == GetParam().b, GetParam().equal); }

INSTANTIATE_TEST_SUITE_P(Points, PointEquality,
                         testing::Values(EqualityCase{{0, 0}, {0.0001, 0}, false},
                                         EqualityCase{{0, 0}, {0.00009, 0.00009}, true},
                                         EqualityCase{{5, 5}, {5, 5.00011}, false},
                                         EqualityCase{{-1, 2}, {-1.00005, 2.00005}, true}));

TEST(Point, ArithmeticInPlaceAndByValue) {
    NPoint p{1, 2};
    EXPECT_EQ((p + NPoint{1, 1}).x, 2);
    EXPECT_EQ((p - NPoint{1, 1}).y, 1);
    (p += NPoint{1, 1}) *= 2;
    EXPECT_EQ(p.x, 4);
    p /= 4;
    EXPECT_EQ(p.y, 1.5);
    EXPECT_TRUE(p.IsNear({1.05, 1.55}, 0.1));
    EXPECT_FALSE(p.IsNear({1.1, 1.5}, 0.1)) << "strict";
}

TEST(Segment, EqualityAndReversal) {
    NSegment a({0, 0}, {1, 0});
    const NSegment b({1, 0}, {0, 0});
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(a.IsEqual(NSegment({0, 0}, {1, 0.001})));
    EXPECT_TRUE(a.Reverse());
    EXPECT_FALSE(a.Reverse());
    EXPECT_EQ(a.start.x, 0);
    EXPECT_EQ(a.end.x, 1);
    EXPECT_EQ(a.curveRef, 0u);
    EXPECT_EQ(a.side, 0);
}

NContour Triangle() {
    NContour c;
    c.Append(std::make_shared<NSegment>(NPoint{0, 0}, NPoint{4, 0}));
    c.Append(std::make_shared<NSegment>(NPoint{4, 0}, NPoint{0, 3}));
    c.Append(std::make_shared<NSegment>(NPoint{0, 3}, NPoint{0, 0}));
    return c;
}

TEST(Contour, ToPolygon) {
    EXPECT_EQ(NContour{}.ToPolygon(), nullptr);
    const NPolygonPtr p = Triangle().ToPolygon();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->points.size(), 3u);
    EXPECT_EQ(p->bounds.minX, 0);
    EXPECT_EQ(p->bounds.maxX, 4);
    EXPECT_EQ(p->bounds.maxY, 3);
    EXPECT_EQ(p->origin.x, 0);
    EXPECT_FALSE(p->merged);
}

TEST(Contour, ReverseRunsTheOtherWay) {
    NContour c = Triangle();
    c.Reverse();
    const std::vector<NPoint> starts = c.StartPoints();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_TRUE(starts[0] == (NPoint{0, 0}));
    EXPECT_TRUE(starts[1] == (NPoint{0, 3}));
    EXPECT_TRUE(starts[2] == (NPoint{4, 0}));
    EXPECT_TRUE(c.segments[0]->reversed);
}

TEST(Contour, AssignSharesSegments) {
    const NContour c = Triangle();
    NContour d;
    d.Assign(c);
    d.Assign(d);
    ASSERT_EQ(d.segments.size(), 3u);
    d.Translate({1, 1});
    EXPECT_EQ(c.segments[0]->start.x, 1) << "the segments are shared, not copied";
}

TEST(Contour, InsertAppendsPastTheEnd) {
    NContour c;
    c.Insert(5, std::make_shared<NSegment>(NPoint{0, 0}, NPoint{1, 0}));
    c.Insert(0, std::make_shared<NSegment>(NPoint{2, 0}, NPoint{3, 0}));
    ASSERT_EQ(c.segments.size(), 2u);
    EXPECT_EQ(c.segments[0]->start.x, 2);
}

TEST(Contour, DrawAndEraseTemporaryLines) {
    standin::Host().Reset();
    standin::Host().NewDrawing();
    NContour c = Triangle();
    c.Draw();
    for (const NSegmentPtr& s : c.segments) ASSERT_NE(standin::Host().FindObject(s->curveRef), nullptr);
    EXPECT_EQ(standin::Host().ActiveDocument()->objects.size(), 3u);
    c.Erase();
    EXPECT_TRUE(standin::Host().ActiveDocument()->objects.empty());
    for (const NSegmentPtr& s : c.segments) EXPECT_EQ(s->curveRef, 0u);
}

TEST(Rect, EmptyBoxValues) {
    const NPolygon p;
    EXPECT_EQ(p.bounds.minX, 2147483647.0);
    EXPECT_EQ(p.bounds.minY, 2147483647.0);
    EXPECT_EQ(p.bounds.maxX, -2147483648.0);
    EXPECT_EQ(p.bounds.maxY, -2147483648.0);
}

TEST(Constants, AnglesAndScales) {
    EXPECT_DOUBLE_EQ(Pi, 3.141592653589793);
    EXPECT_DOUBLE_EQ(DegToRad * 180, Pi);
    EXPECT_DOUBLE_EQ(RadToDeg * Pi, 180);
    EXPECT_EQ(GeometryTolerance, 1e-4);
    ASSERT_EQ(StandardScales.size(), 22u);
    EXPECT_EQ(StandardScales.front().factor, 0.01);
    EXPECT_EQ(StandardScales.back().factor, 100.0);
    for (std::size_t i = 1; i < StandardScales.size(); ++i)
        EXPECT_LT(StandardScales[i - 1].factor, StandardScales[i].factor) << StandardScales[i].factor;
}

}  // namespace
}  // namespace nesting
