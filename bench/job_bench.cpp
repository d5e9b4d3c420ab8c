// A whole nesting job through the model on the stand-in host, beside the bare optimiser on the same
// parts: the task (reading the parts from their fragment files with their copies, preparing them,
// turning them to their principal angle and saving them), then the run by outlines with added sheets
// and the 90-degree trial, the checks and the report. Sheets 2000 x 1000, gap 5, edge gap 10.
#include "bench/standin_drawing.h"
#include "model/nesting_model.h"
#include "model/tests/esicup_drawing.h"
#include "model/tests/nesting_task.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace {

using namespace nesting;
using Clock = std::chrono::steady_clock;

const char* const kInstances[] = {"dagli", "shirts"};

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }


std::vector<PartRecord> Records(const std::string& instance) {
    const auto folder = std::filesystem::temp_directory_path() / ("job-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    bench::FreshStandinDrawing();
    return testing_support::WriteEsicupFragments(instance, folder);
}

void ReadJob(NestingModel& model) {
    model.SetNestingMethod(NestingMethod::ByContours);
    model.ReadSheetsFromDocument();
    model.ReadFiguresFromDocument(nullptr);
    model.addSheets = 1;
    model.SetRotateWhilePlacing(true);
    model.SortFiguresByAreaDescending();
}

void BM_WholeJob(benchmark::State& state) {
    const std::vector<PartRecord> records = Records(kInstances[state.range(0)]);
    double task = 0, run = 0, report = 0, bare = 0;
    std::size_t placed = 0, sheets = 0;
    for (auto _ : state) {
        // The bare optimiser on the parts the task prepared, on as many sheets as the job uses.
        bench::FreshStandinDrawing();
        testing_support::CommitNestingTask(records, 2000, 1000, 10);
        {
            NestingModel probe;
            ReadJob(probe);
            while (probe.sheets.size() < std::max<std::size_t>(sheets, 1)) probe.AddSheet();
            NestingOptimizer optimizer;
            optimizer.SetMethod(NestingMethod::ByContours);
            optimizer.SetRotation(true);
            optimizer.SetObjects(probe.figures, probe.sheets);
            const auto start = Clock::now();
            optimizer.Run(PlacementMode::Optimize);
            bare = Seconds(start);
        }

        bench::FreshStandinDrawing();
        auto start = Clock::now();
        testing_support::CommitNestingTask(records, 2000, 1000, 10);
        task = Seconds(start);
        NestingModel model;
        start = Clock::now();
        ReadJob(model);
        model.PrepareOptimization();
        model.RunOptimizer(PlacementMode::Optimize);
        run = Seconds(start);
        start = Clock::now();
        model.CheckFigures();
        model.BuildReport();
        report = Seconds(start);
        placed = static_cast<std::size_t>(
            std::count_if(model.figures.begin(), model.figures.end(), [](const FigurePtr& f) { return f->sheet; }));
        sheets = model.sheets.size();
        state.SetIterationTime(task + run + report);
    }
    state.SetLabel(kInstances[state.range(0)]);
    state.counters["bare_optimiser_ms"] = bare * 1e3;
    state.counters["task_ms"] = task * 1e3;
    state.counters["run_ms"] = run * 1e3;
    state.counters["checks_report_ms"] = report * 1e3;
    state.counters["model_adds_pct"] = (task + run + report - bare) / bare * 100.0;
    state.counters["placed"] = static_cast<double>(placed);
    state.counters["sheets"] = static_cast<double>(sheets);
}

BENCHMARK(BM_WholeJob)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
