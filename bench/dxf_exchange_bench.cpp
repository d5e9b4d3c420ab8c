// The DXF exchange on the stand-in host: loading the shirts parts as 99 DXF files (one a part, its
// outline a closed polyline in an outline style with its copies as an attribute text, scaled so that
// the strip is 1000 mm high), and exporting the sheets they were nested on (map, sheet files as
// fragments and DXF, the 3D document). Sheets 2000 x 1000, gap 5, edge gap 10; time per file.
#include "bench/standin_drawing.h"
#include "host/exchange/nesting_export.h"
#include "host/exchange/part_import.h"
#include "model/nesting_model.h"
#include "model/tests/esicup_drawing.h"
#include "model/tests/nesting_task.h"
#include "standin/dxf/dxf_export.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

namespace {

using namespace nesting;

std::filesystem::path Folder(const char* name) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("dxf-bench-" + std::to_string(::getpid())) / name;
    std::filesystem::create_directories(folder);
    return folder;
}

// The host's converters are the stand-in's, next to the benchmark.
void ConnectWithConverters() {
    bench::FreshStandinDrawing();
    standin::Host().folders()[1] = Utf8ToUtf16(NESTING_PROGRAM_DIR);
}

// One DXF file per part copy, written by the stand-in's converter.
std::vector<PartRecord> ShirtDxfFiles() {
    static const std::vector<PartRecord> records = [] {
        ConnectWithConverters();
        const std::filesystem::path folder = Folder("parts");
        std::vector<PartRecord> out;
        int n = 0;
        for (const testing_support::EsicupItem& item : testing_support::ReadEsicupItems("shirts"))
            for (int copy = 0; copy < item.demand; ++copy) {
                standin::Document& drawing = standin::Host().NewDrawing(false);
                auto outline = std::make_unique<standin::PolylineObject>();
                for (const auto& [x, y] : item.ring) outline->vertices.push_back({x, y});
                outline->closed = true;
                outline->style = drawing.UserLineStyle(kPartOutlineStyles[2]);
                standin::Host().AddObjectTo(drawing, 0, 0, std::move(outline));
                auto copies = std::make_unique<standin::TextObject>();
                copies->lines = {{standin::TextItem{u"[Q]1", 5}}};
                standin::Host().AddObjectTo(drawing, 0, 0, std::move(copies));
                const std::u16string path = (folder / ("shirt" + std::to_string(n++) + ".dxf")).u16string();
                standin::dxf::ExportDxf(drawing, path);
                standin::Host().CloseDocument(drawing.id);
                out.push_back(PartRecord{path, u"", 1, 0.0});
            }
        return out;
    }();
    return records;
}

void PerFile(benchmark::State& state, std::size_t files) {
    state.counters["files"] = static_cast<double>(files);
    state.counters["per_file"] =
        benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ImportShirtFiles(benchmark::State& state) {
    const std::vector<PartRecord> files = ShirtDxfFiles();
    std::size_t parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ConnectWithConverters();
        NestingModel model;
        std::vector<PartRecord> records = files;
        state.ResumeTiming();
        ImportPartFiles(model, records);
        parts = records.size();
    }
    state.counters["parts"] = static_cast<double>(parts);
    PerFile(state, files.size());
}

void BM_ExportNestedShirts(benchmark::State& state) {
    std::vector<PartRecord> records = ShirtDxfFiles();
    ConnectWithConverters();
    {
        NestingModel loading;
        ImportPartFiles(loading, records);
    }
    testing_support::CommitNestingTask(records, 2000, 1000, 10);
    NestingModel model;
    model.ReadSheetsFromDocument();
    model.ReadFiguresFromDocument(nullptr);
    model.addSheets = 1;
    model.PrepareOptimization();
    model.RunOptimizer(PlacementMode::Optimize);
    const std::filesystem::path out = Folder("export");
    std::size_t files = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        standin::Host().messageBoxes().clear();
        state.ResumeTiming();
        ExportNesting(model, out.u16string(), true, true, false, true, false, false, ExportFormat::DxfAndFragment);
        state.PauseTiming();
        files = static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(out), {}));
        state.ResumeTiming();
    }
    state.counters["sheets"] = static_cast<double>(model.sheets.size());
    PerFile(state, files);
}

BENCHMARK(BM_ImportShirtFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportNestedShirts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
