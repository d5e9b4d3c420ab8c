// Candidate regions of the builder: dispatch per pair, the sheet region, holes, the cache.
#include "placement/hodograph_builder.h"
#include "placement/tests/placement_fixtures.h"

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

namespace nesting {
namespace {

using namespace placement_testing;

class HodographBuilderTest : public PlacementFixture {
protected:
    void SetUp() override {
        PlacementFixture::SetUp();
        builder.Init(5.0, 10.0, NestingMethod::ByContours, false);
    }
    std::vector<NPolygonPtr> Shapes(const FigurePtr& part, const std::vector<FigurePtr>& placed, bool useHoles = true) {
        std::vector<NPolygonPtr> out;
        const NPoint p = Placement(*part);
        builder.ShapeHodographs(p.x, p.y, placed, *part, *sheet, out, useHoles);
        return out;
    }
    HodographBuilder builder;
    SheetPtr sheet = MakeSheet(1000, 500);
};

TEST_F(HodographBuilderTest, EmptySheetGivesTheInnerRegionWhoseCornerKeepsTheEdgeGap) {
    FigurePtr part = MakePart(Box(0, 0, 100, 50));
    const std::vector<NPolygonPtr> out = Shapes(part, {});
    ASSERT_EQ(out.size(), 1u);
    // Reference at the box centre: the true outline 10 from the left and bottom edges.
    EXPECT_NEAR(out[0]->BoundingBox().minX, 60.0, 0.05);
    EXPECT_NEAR(out[0]->BoundingBox().minY, 35.0, 0.05);
    EXPECT_NEAR(out[0]->BoundingBox().maxX, 940.0, 0.05);
}

struct FitCase {
    const char* name;
    double width, height;  // of the true outline
    bool fits;
};

class SheetFit : public HodographBuilderTest, public ::testing::WithParamInterface<FitCase> {};

// The region exists only while the outline fits the sheet less the edge gap on both sides; a box
// between L - 2g and L used to give a crossed region that put the part over the edge.
TEST_P(SheetFit, RegionOnlyWhenThePartFitsInsideTheEdgeGap) {
    const FitCase& c = GetParam();
    FigurePtr part = MakePart(Box(0, 0, c.width, c.height));
    const NPoint p = Placement(*part);
    EXPECT_EQ(Shapes(part, {}).empty(), !c.fits);
    std::vector<HodographRectPtr> rects;
    builder.BoxHodographs(p.x, p.y, {}, *part, *sheet, rects);
    EXPECT_EQ(rects.empty(), !c.fits);
    EXPECT_EQ(builder.SheetRegion(p.x, p.y, *part, *sheet) == nullptr, !c.fits);
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetFit,
                         ::testing::Values(FitCase{"Small", 100, 50, true}, FitCase{"ExactLength", 980, 50, true},
                                           FitCase{"OverLengthLessGaps", 985, 50, false},
                                           FitCase{"AsLongAsTheSheet", 995, 50, false},
                                           FitCase{"ExactWidth", 100, 480, true},
                                           FitCase{"OverWidthLessGaps", 100, 490, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HodographBuilderTest, ConvexPairGivesTheHullOfVertexDifferences) {
    auto a = std::make_shared<NPolygon>(NPoint{}, Box(0, 0, 10, 10));
    auto b = std::make_shared<NPolygon>(NPoint{}, std::vector<NPoint>{{0, 0}, {4, 0}, {0, 3}});
    std::vector<NPolygonPtr> out;
    HodographBuilder::ConvexNfp(*a, *b, out);
    ASSERT_EQ(out.size(), 1u);
    const std::vector<NPoint> expected{{-4, 0}, {0, -3}, {10, -3}, {10, 10}, {-4, 10}};
    ASSERT_EQ(out[0]->points.size(), expected.size());
    for (const NPoint& e : expected) {
        bool found = false;
        for (const NPoint& q : out[0]->points) found = found || q == e;
        EXPECT_TRUE(found) << e.x << " " << e.y;
    }
}

TEST_F(HodographBuilderTest, MethodByBoxesUsesTheBoxRegionForEveryPair) {
    builder.Init(5.0, 10.0, NestingMethod::ByBoundingBoxes, false);
    FigurePtr placed = MakePart({{0, 0}, {200, 0}, {100, 150}});
    FigurePtr part = MakePart(Box(0, 0, 40, 40));
    placed->sheet = sheet;
    const std::vector<NPolygonPtr> out = Shapes(part, {placed});
    EXPECT_EQ(builder.CacheSize(), 1u);
    // No candidate lies over the triangle's box grown by the gap.
    for (const NPolygonPtr& r : out)
        for (const NPoint& q : r->points) {
            const bool insideBox = q.x > -22.4 && q.x < 222.4 && q.y > -22.4 && q.y < 172.4;
            EXPECT_FALSE(insideBox) << q.x << " " << q.y;
        }
}

TEST_F(HodographBuilderTest, OrbitRingsArePositionsOfTheReferencePointWhateverItsOffset) {
    // An L-shaped placed part and a square whose reference point is far from its first vertex.
    FigurePtr placed = MakePart({{0, 0}, {300, 0}, {300, 100}, {100, 100}, {100, 300}, {0, 300}});
    FigurePtr part = MakePart(Box(0, 0, 50, 50));
    std::vector<NPolygonPtr> out;
    const NPoint p = Placement(*part);
    builder.ShapeHodographs(p.x, p.y, {placed}, *part, *sheet, out, true);
    ASSERT_FALSE(out.empty());
    // In the inner corner of the L the square touches both arms: its centre at (130, 130).
    bool corner = false;
    for (const NPolygonPtr& r : out)
        for (const NPoint& q : r->points) corner = corner || (std::fabs(q.x - 130) < 0.6 && std::fabs(q.y - 130) < 0.6);
    EXPECT_TRUE(corner);
}

TEST_F(HodographBuilderTest, HolesOfAPlacedPartHoldCandidatesOnlyWhenUsed) {
    FigurePtr frame = MakePart(Box(100, 100, 400, 400), {HoleBox(150, 150, 350, 350)});
    FigurePtr part = MakePart(Box(0, 0, 50, 50));
    frame->sheet = sheet;
    auto insideHole = [](const std::vector<NPolygonPtr>& regions) {
        for (const NPolygonPtr& r : regions)
            for (const NPoint& q : r->points)
                if (q.x > 150 && q.x < 350 && q.y > 150 && q.y < 350) return true;
        return false;
    };
    EXPECT_TRUE(insideHole(Shapes(part, {frame}, true)));
    EXPECT_FALSE(insideHole(Shapes(part, {frame}, false)));
}

TEST_F(HodographBuilderTest, CacheHitForAMovedPairGivesTheMovedRegions) {
    FigurePtr placed = MakePart({{0, 0}, {200, 0}, {200, 60}, {60, 60}, {60, 200}, {0, 200}});
    FigurePtr part = MakePart({{0, 0}, {80, 0}, {0, 80}});
    const std::vector<NPolygonPtr> first = Shapes(part, {placed});
    ASSERT_EQ(builder.CacheSize(), 1u);
    placed->Transform(300, 100, 0, false);
    const std::vector<NPolygonPtr> cached = Shapes(part, {placed});
    EXPECT_EQ(builder.CacheSize(), 1u) << "a hit adds no entry";
    builder.ClearCache();
    const std::vector<NPolygonPtr> fresh = Shapes(part, {placed});
    ASSERT_EQ(cached.size(), fresh.size());
    for (std::size_t i = 0; i < cached.size(); ++i) {
        ASSERT_EQ(cached[i]->points.size(), fresh[i]->points.size());
        for (std::size_t k = 0; k < cached[i]->points.size(); ++k) EXPECT_TRUE(cached[i]->points[k] == fresh[i]->points[k]);
    }
}

// Two parts of the same outline whose reference points sit differently on it (the box of their
// objects differs) share cache entries; the stored regions must follow each part's own point.
TEST_F(HodographBuilderTest, CacheHitFollowsThePartsOwnReferenceOffset) {
    FigurePtr placed = MakePart({{0, 0}, {200, 0}, {200, 60}, {60, 60}, {60, 200}, {0, 200}});
    FigurePtr first = MakePart({{0, 0}, {80, 0}, {0, 80}});
    FigurePtr second = MakePart({{0, 0}, {80, 0}, {0, 80}});
    auto twin = std::static_pointer_cast<testing_support::FakeMacroObject>(second->GetMacroObject());
    twin->x += 25;  // the same outline, the reference point 25 further right
    AlignOrigins(*second);
    Shapes(first, {placed});
    const std::vector<NPolygonPtr> cached = Shapes(second, {placed});
    builder.ClearCache();
    const std::vector<NPolygonPtr> fresh = Shapes(second, {placed});
    ASSERT_EQ(cached.size(), fresh.size());
    for (std::size_t i = 0; i < cached.size(); ++i) {
        ASSERT_EQ(cached[i]->points.size(), fresh[i]->points.size());
        for (std::size_t k = 0; k < cached[i]->points.size(); ++k)
            EXPECT_TRUE(cached[i]->points[k] == fresh[i]->points[k]) << i << " " << k;
    }
}

TEST_F(HodographBuilderTest, PartWithoutOffsetOutlineGetsNothing) {
    FigurePtr part = MakePart(Box(0, 0, 50, 50));
    part->offsetContours.clear();
    EXPECT_TRUE(Shapes(part, {}).empty());
}

TEST_F(HodographBuilderTest, GroupOverlappingCases) {
    auto square = [](double x0, double y0, double x1, double y1) {
        return std::make_shared<NPolygon>(NPoint{}, Box(x0, y0, x1, y1));
    };
    std::vector<NPolygonPtr> out;
    HodographBuilder::GroupOverlapping(square(0, 0, 100, 100), {}, out);
    EXPECT_TRUE(out.empty()) << "empty list: not even the region";

    out.clear();
    HodographBuilder::GroupOverlapping(square(0, 0, 100, 100), {square(20, 20, 40, 40)}, out);
    EXPECT_EQ(out.size(), 2u) << "a contained polygon and the region";

    out.clear();
    HodographBuilder::GroupOverlapping(square(0, 0, 100, 100), {square(-10, -10, 110, 110)}, out);
    EXPECT_TRUE(out.empty()) << "wholly forbidden";

    out.clear();
    HodographBuilder::GroupOverlapping(square(0, 0, 100, 100), {square(50, -10, 150, 110)}, out);
    ASSERT_EQ(out.size(), 1u) << "crossing: the region with the polygon cut away";
    EXPECT_NEAR(out[0]->BoundingBox().maxX, 50, 1e-6);

    out.clear();
    HodographBuilder::GroupOverlapping(square(0, 0, 100, 100), {square(40, -10, 60, 110)}, out);
    EXPECT_EQ(out.size(), 2u) << "split in two";
}

// The orbit's hole rings are positions of the part's first vertex; moved by box centring they would
// land off the reachable area whenever that is not centred in the hole, as in a triangle.
TEST_F(HodographBuilderTest, HoleRingCandidatesKeepThePartInsideANonRectangularHole) {
    const Ring hole{{50, 50}, {50, 350}, {350, 50}};
    FigurePtr frame = MakeHandPart(Box(0, 0, 400, 400), Box(-2.5, -2.5, 402.5, 402.5), {hole});
    FigurePtr part = MakeHandPart(Box(0, 0, 40, 40), Box(-2.5, -2.5, 42.5, 42.5));
    const NPoint ref = Placement(*part);
    const std::vector<NPolygonPtr> out = Shapes(part, {frame});
    auto path = [](const std::vector<NPoint>& ring, const NPoint& shift) {
        ClipperLib::Path p;
        for (const NPoint& q : ring) p.push_back({std::llround((q.x + shift.x) * 1000), std::llround((q.y + shift.y) * 1000)});
        return p;
    };
    int inHole = 0;
    for (const NPolygonPtr& r : out)
        for (const NPoint& c : r->points) {
            if (!(c.x > 50 && c.x < 350 && c.y > 50 && c.y < 350 && c.x + c.y < 400)) continue;
            ++inHole;
            // The part's offset outline at the candidate, less the hole: nothing may stick out.
            ClipperLib::Clipper clipper;
            clipper.AddPath(path(part->offsetContours[0]->points, c - ref), ClipperLib::ptSubject, true);
            ClipperLib::Path h = path(hole, {});
            clipper.AddPath(h, ClipperLib::ptClip, true);
            ClipperLib::Paths rest;
            clipper.Execute(ClipperLib::ctDifference, rest, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            double area = 0;
            for (const ClipperLib::Path& q : rest) area += std::fabs(ClipperLib::Area(q));
            EXPECT_LT(area / 1e6, 1e-2) << "candidate " << c.x << " " << c.y;
        }
    EXPECT_GE(inHole, 3);
}

// Exact rectangles take the box region, but not when the placed one has a hole the part fits in.
TEST_F(HodographBuilderTest, RectangleShortcutOnlyForPlacedPartsWithoutHoles) {
    FigurePtr frame = MakeHandPart(Box(100, 100, 400, 400), Box(97.5, 97.5, 402.5, 402.5), {HoleBox(152.5, 152.5, 347.5, 347.5)});
    FigurePtr part = MakeHandPart(Box(0, 0, 50, 50), Box(-2.5, -2.5, 52.5, 52.5));
    bool inHole = false;
    for (const NPolygonPtr& r : Shapes(part, {frame}))
        for (const NPoint& q : r->points) inHole = inHole || (q.x > 150 && q.x < 350 && q.y > 150 && q.y < 350);
    EXPECT_TRUE(inHole);
}

TEST_F(HodographBuilderTest, CandidatesOutsideTheSheetRegionAreDropped) {
    auto region = std::make_shared<NPolygon>(NPoint{}, Box(0, 0, 100, 100));
    auto crossing = std::make_shared<NPolygon>(NPoint{}, Box(-20, 40, 30, 60));
    std::vector<NPoint> out;
    HodographBuilder::CandidatesInRegion({crossing, region}, *region, out);
    ASSERT_EQ(out.size(), 6u);
    for (const NPoint& p : out) EXPECT_GE(p.x, 0.0);
}

}  // namespace
}  // namespace nesting
