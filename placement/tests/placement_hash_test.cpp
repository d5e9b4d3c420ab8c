// The fast path of the region builder (indexed cache look-up, failed orbits kept as box regions)
// must give the very placements of the plain path: a hash of every placement compared per job.
#include "placement/nesting_optimizer.h"
#include "placement/tests/generated_parts.h"
#include "placement/tests/placement_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace nesting {
namespace {

using namespace placement_testing;

std::uint64_t Mix(std::uint64_t h, std::int64_t v) {
    h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Placement point, angle and sheet of every part, to a micrometre.
std::uint64_t RunAndHash(unsigned seed, bool plainPath, NestingMethod method, std::size_t& placedCount,
                         std::size_t& skippedTrials) {
    std::mt19937 rng(seed);
    std::vector<FigurePtr> parts;
    for (int i = 0; i < 16; ++i) {
        const Shape s = RandomShape(rng);
        // Copies of each shape, so that the cache is used.
        for (int copy = 0; copy < 2; ++copy) {
            FigurePtr p = MakePart(s.outline, s.holes);
            if (!p->offsetContours.empty()) parts.push_back(p);
        }
    }
    std::stable_sort(parts.begin(), parts.end(), [](const FigurePtr& a, const FigurePtr& b) { return a->boxArea > b->boxArea; });
    const std::vector<SheetPtr> sheets{MakeSheet(600, 400), MakeSheet(600, 400)};
    NestingOptimizer optimizer;
    optimizer.SetMethod(method);
    optimizer.SetRotation(true);
    optimizer.builder.plainPath = plainPath;
    optimizer.SetObjects(parts, sheets);
    optimizer.Run(PlacementMode::Optimize);
    skippedTrials = optimizer.SkippedTrials();
    std::uint64_t h = 0;
    placedCount = 0;
    for (const FigurePtr& p : parts) {
        double x = 0, y = 0, a = 0;
        p->GetPlacement(x, y, a);
        h = Mix(h, std::llround(x * 1000));
        h = Mix(h, std::llround(y * 1000));
        h = Mix(h, std::llround(a * 1000));
        h = Mix(h, p->sheet == sheets[0] ? 1 : p->sheet == sheets[1] ? 2 : 0);
        if (p->sheet) ++placedCount;
    }
    return h;
}

class FastPathHash : public PlacementFixture, public ::testing::WithParamInterface<unsigned> {};

TEST_P(FastPathHash, SamePlacementsAsThePlainPath) {
    for (NestingMethod method : {NestingMethod::ByContours, NestingMethod::ByBoundingBoxes}) {
        std::size_t placedFast = 0, placedPlain = 0, skippedFast = 0, skippedPlain = 0;
        const std::uint64_t fast = RunAndHash(GetParam(), false, method, placedFast, skippedFast);
        const std::uint64_t plain = RunAndHash(GetParam(), true, method, placedPlain, skippedPlain);
        EXPECT_EQ(fast, plain);
        EXPECT_EQ(placedFast, placedPlain);
        EXPECT_GT(placedFast, 6u);
        // The jobs fill the first sheet, so the fast path skips copies that found no place there.
        EXPECT_GT(skippedFast, 0u);
        EXPECT_EQ(skippedPlain, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FastPathHash, ::testing::Range(11u, 17u));

}  // namespace
}  // namespace nesting
