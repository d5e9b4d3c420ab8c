// A whole nesting job on the stand-in host, headless, as the nesting task, the optimisation, the
// remnant and the export processes drive the model: the stock sheet's size from sheet.dxf, every
// other DXF file of the parts folder loaded as a part (its "[Q]", "[T]" and "[M]" texts giving
// copies, thickness and material), the parts nested by their outlines with added sheets and the
// 90-degree trial, usable remnants as free rectangles, and the result exported. The output folder
// receives the exported files, the drawing (result.zdg), its picture (layout.svg) and the report.
//
//     nesting-example PARTS_FOLDER OUTPUT_FOLDER
#include "host/entry/host_connection.h"
#include "model/api/nesting_model_interface.h"
#include "model/api/tests/interface_job_steps.h"
#include "platform/text.h"
#include "resources/library_resources.h"
#include "standin/automation.h"
#include "standin/drawing_file.h"
#include "standin/drawing_picture.h"
#include "standin/host_state.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

using namespace nesting;
namespace fs = std::filesystem;

constexpr char kSheetFile[] = "sheet.dxf";
constexpr double kSheetThickness = 10.0;
constexpr double kRemnantMinSide = 100.0;

std::u16string U16(const fs::path& path) { return path.u16string(); }

// The stand-in host with one new drawing and the library connected to it; the converters are found
// beside this program.
void StartHost(const fs::path& program) {
    static HMODULE const module = reinterpret_cast<HMODULE>(0x4e5a4c42);
    standin::Host().Reset();
    standin::Host().folders()[1] = U16(fs::absolute(program).parent_path());
    RegisterLibraryResources(module);
    ModuleInstance = module;
    HostApplication = standin::Application();
    standin::Host().NewDrawing();
}

// The nesting task: sheet size and parts, prepared, paired, turned and laid out, then committed.
std::size_t DefineTask(const fs::path& parts) {
    ComPtr<INestingModel> task = CreateNestingModelApi();
    task->ReadSheetsFromDocument();
    task->LoadSettings();
    if (task->GetSheetCount() == 0) task->AddSheet();
    if (!task->LoadSheetFromFile(U16(parts / kSheetFile))) throw std::runtime_error("sheet.dxf holds no rectangle");
    task->SetSheetLength(task->GetSheetLength());
    task->SetSheetWidth(task->GetSheetWidth());
    task->SetSheetThickness(kSheetThickness);
    std::vector<PartRecord> records;
    for (const fs::directory_entry& entry : fs::directory_iterator(parts))
        if (entry.path().extension() == ".dxf" && entry.path().filename() != kSheetFile)
            records.push_back(PartRecord{U16(entry.path()), u"", 1, 0.0});
    std::sort(records.begin(), records.end(),
              [](const PartRecord& a, const PartRecord& b) { return a.sourceDrawing < b.sourceDrawing; });
    task->ImportPartFiles(&records);
    task->StopProgress();
    for (const PartRecord& record : records) task->AddFigure(&record);
    if (task->GetFigureCount() > 0) {
        InterfaceList<INObject> parts;
        task->GetFigures(&parts);
        ComPtr<IFigure> first(parts.front());
        std::u16string material;
        first->GetMaterial(&material);
        task->SetSheetMaterial(material);
    }
    testing_support::CommitLoadedParts(*task);
    return task->GetFigureCount();
}

std::size_t MakeRemnants() {
    ComPtr<INestingModel> remnants = CreateNestingModelApi();
    remnants->ReadSheetsFromDocument();
    remnants->ReadFiguresFromDocument();
    remnants->ReadRemnantsFromDocument();
    remnants->LoadSettings();
    remnants->SetRemnantMinSide(kRemnantMinSide);
    remnants->BuildRectangularRemnants();
    remnants->SaveModelParams();
    return remnants->GetRemnantCount();
}

std::string Report(const std::vector<SheetReportRow>& rows, std::size_t parts, std::size_t remnants, double seconds) {
    std::ostringstream out;
    char line[160];
    out << "Parts: " << parts << ", sheets: " << rows.size() << ", usable remnants: " << remnants << "\n";
    out << "sheet  sheet area, m2  parts area, m2  cut length, mm  efficiency, %\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::snprintf(line, sizeof line, "%5zu  %14.3f  %14.3f  %14.3f  %13.2f\n", i + 1, rows[i].sheetArea * 1e-6,
                      rows[i].partsArea * 1e-6, rows[i].cutLength, rows[i].efficiency);
        out << line;
    }
    out << "Title blocks:";
    for (const standin::LayoutSheet& sheet : standin::Host().ActiveDocument()->layoutSheets) {
        const auto cell = [&](int n) {
            const auto it = sheet.cells.find(n);
            return it == sheet.cells.end() ? std::string() : Utf16ToUtf8(it->second);
        };
        out << "  [" << cell(1101) << " | " << cell(1103) << " | " << cell(1104) << "]";
    }
    out << "\nMessages:";
    for (const standin::MessageBoxRecord& box : standin::Host().messageBoxes()) out << "\n  " << Utf16ToUtf8(box.text);
    std::snprintf(line, sizeof line, "\nTime: %.2f s\n", seconds);
    out << line;
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: nesting-example PARTS_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const fs::path output = fs::absolute(argv[2]);
        const fs::path parts = output / "parts", exported = output / "export";
        fs::create_directories(parts);
        fs::create_directories(exported);
        // The import writes a fragment beside each DXF file: it works on copies in the output folder.
        for (const fs::directory_entry& entry : fs::directory_iterator(argv[1]))
            if (entry.path().extension() == ".dxf")
                fs::copy_file(entry.path(), parts / entry.path().filename(), fs::copy_options::overwrite_existing);

        StartHost(argv[0]);
        const auto start = std::chrono::steady_clock::now();
        const std::size_t count = DefineTask(parts);
        const std::vector<SheetReportRow> rows = testing_support::OptimiseThroughInterface();
        const std::size_t remnants = MakeRemnants();
        testing_support::ExportThroughInterface(U16(exported));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        standin::Document& drawing = *standin::Host().ActiveDocument();
        if (!standin::SaveDocumentFile(drawing, U16(output / "result.zdg")) ||
            !standin::WriteDrawingPicture(drawing, U16(output / "layout.svg")))
            throw std::runtime_error("the output folder cannot be written");
        const std::string report = Report(rows, count, remnants, seconds);
        std::ofstream(output / "report.txt") << report;
        std::cout << report << "Written to " << output.string() << ": export/, result.zdg, layout.svg, report.txt\n";
        HostApplication = nullptr;
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "nesting-example: " << error.what() << "\n";
        return 1;
    }
}
