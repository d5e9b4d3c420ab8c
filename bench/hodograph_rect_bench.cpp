// Candidate positions of the box placement: a sheet region and the forbidden regions of n placed
// boxes, every region clipped by every other one, then the de-duplicated corners. Cost grows with
// the square of the placed count (clipping) and of the candidate count (de-duplication).
#include "placement/hodograph_rect.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using nesting::HodographRect;
using nesting::NPoint;
using nesting::NRect;

void BM_BoxCandidates(benchmark::State& state) {
    const int placed = static_cast<int>(state.range(0));
    const NRect sheet{0, 0, 3000, 1500};
    const NRect part{0, 0, 60, 40};
    // Boxes of mixed sizes in rows along the bottom of the sheet, 5 apart.
    std::vector<NRect> boxes;
    double x = 0, y = 0, rowHeight = 0;
    for (int i = 0; i < placed; ++i) {
        const double w = 40 + (i * 37) % 90, h = 30 + (i * 53) % 70;
        if (x + w > sheet.maxX) x = 0, y += rowHeight + 5, rowHeight = 0;
        boxes.push_back({x, y, x + w, y + h});
        x += w + 5;
        if (h > rowHeight) rowHeight = h;
    }
    std::size_t candidates = 0;
    for (auto _ : state) {
        std::vector<HodographRect> regions;
        regions.reserve(boxes.size() + 1);
        regions.emplace_back(sheet, part, NPoint{0, 0}, 2.5, true);
        for (const NRect& b : boxes) regions.emplace_back(b, part, NPoint{0, 0}, 2.5, false);
        for (HodographRect& r : regions)
            for (const HodographRect& other : regions) r.Clip(other);
        std::vector<NPoint> points;
        for (const HodographRect& r : regions) r.GetVertices(points);
        candidates = points.size();
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["candidates"] = static_cast<double>(candidates);
    state.SetComplexityN(placed);
}
BENCHMARK(BM_BoxCandidates)->RangeMultiplier(4)->Range(4, 256)->Complexity();

}  // namespace

BENCHMARK_MAIN();
