// A whole nesting job through the model on the stand-in host, beside the bare optimiser on the same
// parts: the task (reading the parts from their fragment files with their copies, preparing them,
// turning them to their principal angle and saving them), then the run by outlines with added sheets
// and the 90-degree trial, the checks and the report. Sheets 2000 x 1000, gap 5, edge gap 10.
#include "host/entry/host_connection.h"
#include "model/nesting_model.h"
#include "model/nesting_setting.h"
#include "model/tests/esicup_drawing.h"
#include "resources/library_resources.h"
#include "standin/automation.h"
#include "standin/host_state.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace {

using namespace nesting;
using Clock = std::chrono::steady_clock;

HMODULE const kModule = reinterpret_cast<HMODULE>(0x4e5a4c42);
const char* const kInstances[] = {"dagli", "shirts"};

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void FreshDrawing() {
    standin::Host().Reset();
    RegisterLibraryResources(kModule);
    ModuleInstance = kModule;
    HostApplication = standin::Application();
    standin::Host().NewDrawing();
    static_cast<ConfigParams&>(GlobalNestingSetting) = ConfigParams{};
}

std::vector<PartRecord> Records(const std::string& instance) {
    const auto folder = std::filesystem::temp_directory_path() / ("job-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    FreshDrawing();
    return testing_support::WriteEsicupFragments(instance, folder);
}

// The nesting task on a fresh drawing; the parts end in the parts container, saved.
void Task(const std::vector<PartRecord>& records) {
    NestingModel task;
    task.sheetLength = 2000;
    task.sheetWidth = 1000;
    task.AddSheet();
    for (const PartRecord& record : records) task.AddFigure(record);
    task.MoveFiguresToSystemView();
    task.PrepareFigures();
    task.RotateFiguresToPrincipalAngles();
    task.ArrangeFiguresInContainer(true);
    for (const FigurePtr& part : task.figures) {
        part->keepHostObject = 1;
        part->Save();
    }
    task.sheets.front()->keepHostObject = 1;
    task.SaveModelParams();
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
        FreshDrawing();
        Task(records);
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

        FreshDrawing();
        auto start = Clock::now();
        Task(records);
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
