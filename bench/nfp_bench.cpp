// Orbiting no-fit polygons against the Clipper Minkowski region on the same pairs: per pair on the
// public instances, and growth with the vertex count.
#include "placement/nfp/build_nfp.h"
#include "placement/nfp/tests/esicup_instances.h"
#include "placement/nfp/tests/nfp_oracle.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace libnfporb;
using namespace libnfporb::testing;

struct Pair {
    NfpPolygon A;
    NfpPolygon B;
};

// Every pair of item types of one instance, B turned by 0, 90, 180 and 270 degrees.
const std::vector<Pair>& InstancePairs(std::size_t index) {
    static const std::vector<std::vector<Pair>> all = [] {
        std::vector<std::vector<Pair>> out;
        for (const EsicupInstance& instance : LoadEsicupInstances(NESTING_DATA_DIR "/esicup")) {
            std::vector<Pair> pairs;
            for (const NfpRing& a : instance.items)
                for (const NfpRing& b : instance.items)
                    for (int turn = 0; turn < 4; ++turn) pairs.push_back({{a, {}}, {Turned(b, turn), {}}});
            out.push_back(std::move(pairs));
        }
        return out;
    }();
    return all.at(index);
}

const char* const kInstances[] = {"dagli", "shapes0", "shirts", "swim", "trousers"};

void PerPair(benchmark::State& state, std::size_t pairCount) {
    state.counters["time_per_pair"] =
        benchmark::Counter(static_cast<double>(pairCount), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

void BM_OrbitInstance(benchmark::State& state) {
    const std::vector<Pair>& pairs = InstancePairs(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        for (const Pair& p : pairs) benchmark::DoNotOptimize(BuildNfp(p.A, p.B));
    state.SetLabel(kInstances[state.range(0)]);
    PerPair(state, pairs.size());
}

void BM_ClipperInstance(benchmark::State& state) {
    const std::vector<Pair>& pairs = InstancePairs(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        for (const Pair& p : pairs) benchmark::DoNotOptimize(Oracle(p.A, p.B.outer));
    state.SetLabel(kInstances[state.range(0)]);
    PerPair(state, pairs.size());
}

// A star of n vertices (alternating radii), non-convex from 6 vertices on.
NfpRing Star(int n, double outer, double inner, double turn) {
    Points points;
    for (int k = 0; k < n; ++k) {
        const double angle = turn + 2.0 * std::numbers::pi * k / n;
        const double r = k % 2 == 0 ? outer : inner;
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return MakeRing(points);
}

// Growth with the vertex count n: two convex n-gons, and a star of n vertices (non-convex) with a
// small square. (Two stars give no-fit polygons of about n * n / 8 vertices, beyond the orbit's step
// limit from 32 vertices on.)
Pair GrowthPair(int n, bool star) {
    if (star) return {{Star(n, 100.0, 90.0, 0.0), {}}, {Star(4, 10.0, 10.0, 0.3), {}}};
    return {{Star(n, 100.0, 100.0, 0.0), {}}, {Star(n, 30.0, 30.0, 0.1), {}}};
}

void BM_OrbitByVertexCount(benchmark::State& state) {
    const Pair pair = GrowthPair(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(BuildNfp(pair.A, pair.B));
    state.SetLabel(state.range(1) != 0 ? "star and square" : "convex n-gons");
}

void BM_ClipperByVertexCount(benchmark::State& state) {
    const Pair pair = GrowthPair(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(Oracle(pair.A, pair.B.outer));
    state.SetLabel(state.range(1) != 0 ? "star and square" : "convex n-gons");
}

BENCHMARK(BM_OrbitInstance)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipperInstance)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrbitByVertexCount)->ArgsProduct({{8, 16, 32, 64, 128, 256}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClipperByVertexCount)->ArgsProduct({{8, 16, 32, 64, 128, 256}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
