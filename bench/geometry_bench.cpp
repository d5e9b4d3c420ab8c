// The geometry kernel's hot operations and how their cost grows: point in polygon and crossings
// with the vertex count, the merge with the number of overlapping polygons.
#include "geometry/merge_polygons.h"
#include "geometry/npolygon.h"
#include "geometry/point_in_polygon.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using nesting::NPoint;
using nesting::NPolygon;
using nesting::NPolygonPtr;

// A star-shaped outline of the given vertex count around a centre (simple, counter-clockwise).
std::vector<NPoint> Star(std::mt19937& rng, NPoint centre, int vertices, double minRadius, double maxRadius) {
    std::uniform_real_distribution<double> jitter(0.15, 0.85), radius(minRadius, maxRadius);
    std::vector<NPoint> points;
    const double step = 2 * std::acos(-1.0) / vertices;
    for (int i = 0; i < vertices; ++i) {
        const double a = (i + jitter(rng)) * step;
        const double r = radius(rng);
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return points;
}

void BM_PointInPolygon(benchmark::State& state) {
    std::mt19937 rng(1);
    const NPolygon polygon({}, Star(rng, {0, 0}, static_cast<int>(state.range(0)), 50, 100));
    std::uniform_real_distribution<double> u(-100, 100);
    std::vector<NPoint> queries(256);
    for (NPoint& q : queries) q = {u(rng), u(rng)};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(polygon.ContainsPoint(queries[i++ % queries.size()], false));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PointInPolygon)->RangeMultiplier(4)->Range(8, 8192)->Complexity();

// Crossings of two overlapping outlines of n vertices each: every edge against every edge.
void BM_IntersectPolygon(benchmark::State& state) {
    std::mt19937 rng(2);
    const int n = static_cast<int>(state.range(0));
    const NPolygon a({}, Star(rng, {0, 0}, n, 50, 100)), b({}, Star(rng, {40, 10}, n, 50, 100));
    std::vector<nesting::IntersectionPoint> crossings;
    for (auto _ : state) {
        crossings.clear();
        benchmark::DoNotOptimize(a.IntersectPolygon(b, crossings));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_IntersectPolygon)->RangeMultiplier(2)->Range(8, 1024)->Complexity(benchmark::oNSquared);

// The overlap test of placement: crossings plus the test points of the stretches between them.
void BM_Overlaps(benchmark::State& state) {
    std::mt19937 rng(3);
    const int n = static_cast<int>(state.range(0));
    const NPolygon a({}, Star(rng, {0, 0}, n, 50, 100)), b({}, Star(rng, {40, 10}, n, 50, 100));
    for (auto _ : state) benchmark::DoNotOptimize(a.Overlaps(b, false));
    state.SetComplexityN(n);
}
BENCHMARK(BM_Overlaps)->RangeMultiplier(2)->Range(8, 512)->Complexity(benchmark::oNSquared);

// Union of n overlapping outlines of 24 vertices in a row, each overlapping its neighbours.
void BM_MergeOverlappingPolygons(benchmark::State& state) {
    std::mt19937 rng(4);
    const int count = static_cast<int>(state.range(0));
    std::vector<NPolygonPtr> polygons;
    for (int i = 0; i < count; ++i)
        polygons.push_back(std::make_shared<NPolygon>(NPoint{}, Star(rng, {i * 60.0, (i % 3) * 20.0}, 24, 40, 60)));
    for (auto _ : state) {
        std::vector<NPolygonPtr> out;
        benchmark::DoNotOptimize(nesting::MergePolygons(polygons, nesting::MergeUnion, out));
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_MergeOverlappingPolygons)->RangeMultiplier(2)->Range(2, 32)->Complexity();

// Union of n outlines of 24 vertices that all overlap one another: every pair crosses.
void BM_MergeClusteredPolygons(benchmark::State& state) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> shift(-30, 30);
    const int count = static_cast<int>(state.range(0));
    std::vector<NPolygonPtr> polygons;
    for (int i = 0; i < count; ++i)
        polygons.push_back(std::make_shared<NPolygon>(NPoint{}, Star(rng, {shift(rng), shift(rng)}, 24, 40, 60)));
    for (auto _ : state) {
        std::vector<NPolygonPtr> out;
        benchmark::DoNotOptimize(nesting::MergePolygons(polygons, nesting::MergeUnion, out));
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_MergeClusteredPolygons)->RangeMultiplier(2)->Range(2, 32)->Complexity(benchmark::oNSquared);

// Union of two overlapping outlines as their vertex count grows.
void BM_MergeByVertices(benchmark::State& state) {
    std::mt19937 rng(5);
    const int n = static_cast<int>(state.range(0));
    const std::vector<NPolygonPtr> polygons{std::make_shared<NPolygon>(NPoint{}, Star(rng, {0, 0}, n, 50, 100)),
                                            std::make_shared<NPolygon>(NPoint{}, Star(rng, {40, 10}, n, 50, 100))};
    for (auto _ : state) {
        std::vector<NPolygonPtr> out;
        benchmark::DoNotOptimize(nesting::MergePolygons(polygons, nesting::MergeUnion, out));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_MergeByVertices)->RangeMultiplier(2)->Range(8, 256)->Complexity();

// Sliding one outline against another until they touch (the push command).
void BM_SlideDistance(benchmark::State& state) {
    std::mt19937 rng(6);
    const int n = static_cast<int>(state.range(0));
    const NPolygon fixed({}, Star(rng, {0, 0}, n, 40, 50)), moving({}, Star(rng, {-200, 5}, n, 30, 40));
    for (auto _ : state) benchmark::DoNotOptimize(NPolygon::SlideDistance(fixed, moving, {1, 0}, 0));
    state.SetComplexityN(n);
}
BENCHMARK(BM_SlideDistance)->RangeMultiplier(2)->Range(8, 256)->Complexity();

}  // namespace

BENCHMARK_MAIN();
