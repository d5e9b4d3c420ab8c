// The nesting model on the stand-in host: reading the parts of a public instance from their fragment
// files (one part macro object per copy) and preparing them for placement (offset and hull outlines
// through the host's equidistant, once per distinct outline). Shirts has 99 parts of 8 outlines; the
// growth runs spread 25 to 200 copies over the same 8 outlines.
#include "bench/standin_drawing.h"
#include "model/nesting_model.h"
#include "model/tests/esicup_drawing.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

namespace {

using namespace nesting;

std::filesystem::path FragmentFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("model-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::vector<PartRecord> ShirtRecords(int total) {
    bench::FreshStandinDrawing();
    return testing_support::WriteEsicupFragments("shirts", FragmentFolder(), total);
}

void Report(benchmark::State& state, const NestingModel& model, int equidistants) {
    const double parts = static_cast<double>(model.figures.size());
    state.counters["parts"] = parts;
    state.counters["equidistants"] = equidistants;
    state.counters["per_part"] =
        benchmark::Counter(parts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A model on a fresh drawing holding the parts of the records.
std::unique_ptr<NestingModel> ModelWithParts(const std::vector<PartRecord>& records) {
    bench::FreshStandinDrawing();
    auto model = std::make_unique<NestingModel>();
    for (const PartRecord& record : records) model->AddFigure(record);
    return model;
}

// range(0): the number of parts, 0 for the instance's own demand.
void BM_ReadParts(benchmark::State& state) {
    const std::vector<PartRecord> records = ShirtRecords(static_cast<int>(state.range(0)));
    std::unique_ptr<NestingModel> model;
    for (auto _ : state) {
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
        model = ModelWithParts(records);
    }
    Report(state, *model, 0);
}

void BM_PrepareParts(benchmark::State& state) {
    const std::vector<PartRecord> records = ShirtRecords(static_cast<int>(state.range(0)));
    int equidistants = 0;
    std::unique_ptr<NestingModel> model;
    for (auto _ : state) {
        state.PauseTiming();
        model.reset();
        model = ModelWithParts(records);
        standin::Host().faults().Clear();
        state.ResumeTiming();
        model->PrepareFigures();
        state.PauseTiming();
        equidistants = standin::Host().faults().Calls("BuildEquidistant");
        state.ResumeTiming();
    }
    Report(state, *model, equidistants);
}

BENCHMARK(BM_ReadParts)->Arg(0)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareParts)->Arg(0)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
