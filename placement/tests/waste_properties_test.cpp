// Remnants of generated nested sheets, checked with Clipper: free regions (with and without opening)
// and free rectangles never reach into a part's material, never overlap each other and stay on
// their sheet.
#include "host/access/curve_read_tolerance.h"
#include "placement/nesting_optimizer.h"
#include "placement/tests/clipper_oracle.h"
#include "placement/tests/generated_parts.h"
#include "placement/tests/waste_fixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace nesting {
namespace {

using namespace placement_testing;

// Square millimetres allowed for rounding in the micrometre paths.
constexpr double kAreaSlack = 1e-2;

struct Job {
    unsigned seed;
    int parts;
};

void PrintTo(const Job& job, std::ostream* os) { *os << "seed " << job.seed; }

class GeneratedRemnants : public PlacementFixture, public ::testing::WithParamInterface<Job> {
protected:
    void SetUp() override {
        PlacementFixture::SetUp();
        CurveReadTolerance = kDefaultCurveReadTolerance;
        std::mt19937 rng(GetParam().seed);
        std::vector<FigurePtr> parts;
        for (int i = 0; i < GetParam().parts; ++i) {
            const Shape s = RandomShape(rng);
            FigurePtr p = MakePart(s.outline, s.holes);
            if (!p->offsetContours.empty()) parts.push_back(p);
        }
        std::stable_sort(parts.begin(), parts.end(),
                         [](const FigurePtr& a, const FigurePtr& b) { return a->boxArea > b->boxArea; });
        sheet = MakeSheet(800, 500);
        NestingOptimizer optimizer;
        optimizer.SetMethod(NestingMethod::ByContours);
        optimizer.SetObjects(parts, {sheet});
        optimizer.Run(PlacementMode::Optimize);
        for (const FigurePtr& p : parts)
            if (p->sheet == sheet) placed.push_back(p);
        ASSERT_GE(placed.size(), 3u);
    }

    // Every remnant (as the region it covers) clear of the parts, of the others and of the off-sheet.
    void ExpectClear(const std::vector<ClipperLib::Paths>& remnants) {
        const ClipperLib::Paths sheetPaths = ToPaths({sheet->outline});
        for (std::size_t i = 0; i < remnants.size(); ++i) {
            EXPECT_LT(ClippedArea(remnants[i], sheetPaths, ClipperLib::ctDifference), kAreaSlack) << "remnant " << i;
            for (std::size_t k = 0; k < placed.size(); ++k)
                EXPECT_LT(ClippedArea(remnants[i], ToPaths(placed[k]->outerContours), ClipperLib::ctIntersection),
                          kAreaSlack)
                    << "remnant " << i << " over part " << k;
            for (std::size_t k = i + 1; k < remnants.size(); ++k)
                EXPECT_LT(ClippedArea(remnants[i], remnants[k], ClipperLib::ctIntersection), kAreaSlack)
                    << "remnants " << i << " and " << k;
        }
    }

    SheetPtr sheet;
    std::vector<FigurePtr> placed;
};

TEST_P(GeneratedRemnants, FreeRegionsAreClear) {
    for (const double simplification : {0.0, 15.0}) {
        SCOPED_TRACE(simplification);
        WasteBuilder builder;
        std::vector<WastePtr> remnants;
        builder.BuildByContours(sheet, placed, simplification, remnants);
        ASSERT_FALSE(remnants.empty());
        std::vector<ClipperLib::Paths> regions;
        for (const WastePtr& remnant : remnants) {
            remnant->ReadFromHost(true);
            regions.push_back(ToPaths(remnant->contours));
        }
        ExpectClear(regions);
    }
}

TEST_P(GeneratedRemnants, FreeRectanglesAreClear) {
    for (const double minSide : {40.0, 120.0}) {
        SCOPED_TRACE(minSide);
        WasteBuilder builder;
        std::vector<NPolygonPtr> found;
        builder.FindRectangles(sheet, placed, minSide, found);
        ASSERT_FALSE(found.empty());
        std::vector<ClipperLib::Paths> rectangles;
        for (const NPolygonPtr& r : found) rectangles.push_back(ToPaths({r}));
        ExpectClear(rectangles);
    }
}

std::vector<Job> Jobs() {
    std::vector<Job> jobs;
    for (unsigned seed = 1; seed <= 6; ++seed) jobs.push_back({seed, 6 + 2 * static_cast<int>(seed)});
    return jobs;
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedRemnants, ::testing::ValuesIn(Jobs()),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

}  // namespace
}  // namespace nesting
