// The rectangle search of one 3000 x 1500 sheet whose left part holds n round parts of v vertices in
// rows, gap 5: the grid test of every cell dominates, and grows with the number of grid lines (the
// parts' distinct coordinates) and of parts.
#include "model/figure.h"
#include "model/nesting_setting.h"
#include "model/sheet.h"
#include "model/tests/fake_macro_object.h"
#include "placement/waste_builder.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace nesting;
using testing_support::FakeMacroObject;

constexpr double kRadius = 40.0;
constexpr double kPitch = 90.0;  // between the centres of neighbouring parts
constexpr int kPerRow = 20;

FigurePtr RoundPart(NPoint centre, int vertices) {
    std::vector<NPoint> ring;
    for (int i = 0; i < vertices; ++i) {
        const double a = 2 * Pi * i / vertices;
        ring.push_back({centre.x + kRadius * std::cos(a), centre.y + kRadius * std::sin(a)});
    }
    FigurePtr part = MakeFigure(FakeMacroObject::Make());
    part->outerContours = {std::make_shared<NPolygon>(NPoint{}, ring)};
    part->offsetContours = {std::make_shared<NPolygon>(NPoint{}, ring)};
    part->UpdateBox();
    return part;
}

void BM_FindRectangles(benchmark::State& state) {
    GlobalNestingSetting.between_parts = 5.0;
    const int count = static_cast<int>(state.range(0)), vertices = static_cast<int>(state.range(1));
    auto sheet = std::make_shared<Sheet>(FakeMacroObject::Make());
    sheet->outline = std::make_shared<NPolygon>(NPoint{}, std::vector<NPoint>{{0, 0}, {3000, 0}, {3000, 1500}, {0, 1500}});
    sheet->outline->UpdateBoundingBox();
    sheet->UpdateBox();
    std::vector<FigurePtr> parts;
    for (int i = 0; i < count; ++i)
        parts.push_back(RoundPart({50 + kPitch * (i % kPerRow), 50 + kPitch * (i / kPerRow)}, vertices));
    std::size_t found = 0;
    for (auto _ : state) {
        WasteBuilder builder;
        std::vector<NPolygonPtr> rectangles;
        builder.FindRectangles(sheet, parts, 100.0, rectangles);
        found = rectangles.size();
        benchmark::DoNotOptimize(rectangles.data());
    }
    state.counters["rectangles"] = static_cast<double>(found);
}

BENCHMARK(BM_FindRectangles)->ArgsProduct({{10, 60, 200}, {8, 24}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
