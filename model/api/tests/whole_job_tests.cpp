// A whole nesting job driven through the model interface alone, as the processes drive it: the task
// (the sheet size from a file, parts from fragments and a DXF file, prepared, laid out in the
// container, committed), the optimisation run with its report, the usable remnants and the export,
// each with a model of its own that is released at the end. Afterwards no wrapper and no model is
// left, the drawing holds the result and the folder the exported files.
#include "host/access/views.h"
#include "host/exchange/tests/exchange_fixture.h"
#include "model/api/napi_model.h"
#include "model/api/napi_object.h"
#include "model/api/tests/interface_job_steps.h"
#include "host/exchange/nesting_export.h"
#include "model/tests/layout_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace nesting {
namespace {

using testing_support::BoxOf;
using testing_support::CommitLoadedParts;
using testing_support::HostOutlines;
using testing_support::ExchangeFixture;
using testing_support::ExportThroughInterface;
using testing_support::KeepsMargin;
using testing_support::OptimiseThroughInterface;
using testing_support::OverlapArea;

class WholeJob : public ExchangeFixture {
protected:
    std::vector<PartRecord> Records() {
        std::vector<PartRecord> records{BoxRecord("plate.zdg", 300, 200, 3), BoxRecord("bar.zdg", 400, 60, 2),
                                        TriangleRecord("gusset.zdg", 200, 150, 2)};
        records.push_back(Record("washer.zdg", [](Fragment& f) { f.Circle(0, 0, 60); }, 2));
        // A flange from a DXF file, its copies and thickness given by attribute texts.
        const nlohmann::json outline = {{"linetype", "Continuous"}, {"color", 7}, {"lineweight", 25}};
        records.push_back({Dxf({{"version", "R2000"},
                                {"entities",
                                 {testing_support::Rectangle(0, 0, 150, 90, outline),
                                  testing_support::Text("[Q]2", 10, 10), testing_support::Text("[T]8", 10, 30)}}},
                               "flange.dxf"),
                           u"", 1, 0.0});
        for (PartRecord& record : records)
            if (record.thickness == 0.0 && !IsDxfPath(record)) record.thickness = 8;
        return records;
    }
    static bool IsDxfPath(const PartRecord& record) {
        return record.sourceDrawing.size() > 4 && record.sourceDrawing.substr(record.sourceDrawing.size() - 4) == u".dxf";
    }

    // The nesting task: the sheet and the parts, prepared and committed.
    void DefineTask() {
        ComPtr<INestingModel> task = CreateNestingModelApi();
        task->ReadSheetsFromDocument();
        task->LoadSettings();
        if (task->GetSheetCount() == 0) {
            task->AddSheet();
            task->BuildReport();
        }
        task->ArrangeSheets();
        task->ReadFiguresFromDocument();
        task->ReadRemnantsFromDocument();
        task->LayoutSheets();
        // The sheet size from a rectangle file of 1000.7 x 500.2.
        ASSERT_TRUE(task->LoadSheetFromFile(
            Dxf({{"version", "R2000"}, {"entities", {testing_support::Rectangle(0, 0, 1000.7, 500.2)}}}, "sheet.dxf")));
        task->SetSheetLength(task->GetSheetLength());
        task->SetSheetWidth(task->GetSheetWidth());
        task->SetSheetThickness(8);
        std::vector<PartRecord> records = Records();
        task->ImportPartFiles(&records);
        task->StopProgress();
        ASSERT_EQ(records.size(), 5u);
        EXPECT_EQ(records.back().copies, 2) << "the attribute texts complete the record";
        EXPECT_EQ(records.back().thickness, 8);
        for (const PartRecord& record : records) {
            ComPtr<IFigure> part = task->AddFigure(&record);
            ASSERT_TRUE(part);
        }
        CommitLoadedParts(*task);
    }

    // The usable remnants: free rectangles of every sheet, labelled and kept.
    void MakeRemnants() {
        ComPtr<INestingModel> remnants = CreateNestingModelApi();
        remnants->ReadSheetsFromDocument();
        remnants->ReadFiguresFromDocument();
        remnants->ReadRemnantsFromDocument();
        remnants->LoadSettings();
        remnants->SetRemnantMinSide(50);
        remnants->BuildRectangularRemnants();
        InterfaceList<INObject> usable;
        remnants->GetUsableRemnants(&usable);
        usableRemnants = usable.size();
        for (const ComPtr<INObject>& remnant : usable) {
            ComPtr<IWaste> waste(remnant);
            ASSERT_TRUE(waste);
            EXPECT_EQ(waste->SetFillColor(0x00CCFFCC), S_OK);
        }
        remnants->ApplyRemnantLayerVisibility();
        remnants->SaveModelParams();
    }

    std::vector<SheetReportRow> rows;
    std::size_t usableRemnants = 0;
    std::size_t exported = 0;
};

TEST_F(WholeJob, RunsThroughTheInterfaceAloneAndLeavesNoWrapperNorModel) {
    const int wrappers = NAPIObject::LiveCount();
    const int models = NAPIModel::LiveCount();

    std::filesystem::create_directories(folder_ / "out");
    DefineTask();
    rows = OptimiseThroughInterface();
    MakeRemnants();
    exported = ExportThroughInterface((folder_ / "out").u16string());

    EXPECT_EQ(NAPIObject::LiveCount(), wrappers);
    EXPECT_EQ(NAPIModel::LiveCount(), models);
    // Every part fits the sheet's thickness and material: the only messages are the export's.
    const std::vector<std::u16string> shown = MessageTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), u"Экспорт карты выполнен");
    EXPECT_EQ(shown.back(), u"Экспорт документов завершен");
    for (const std::u16string& text : shown) EXPECT_EQ(text.find(u"Толщина или материал"), std::u16string::npos);

    // The drawing, read by a model of the library's own, holds the nested parts and the remnants.
    NestingModel reader;
    reader.ReadSheetsFromDocument();
    reader.ReadFiguresFromDocument(nullptr);
    reader.ReadRemnantsFromDocument();
    ASSERT_FALSE(reader.sheets.empty());
    ASSERT_EQ(rows.size(), reader.sheets.size());
    EXPECT_GT(usableRemnants, 0u);
    EXPECT_GE(reader.remnants.size(), usableRemnants);
    std::size_t placed = 0;
    for (std::size_t s = 0; s < reader.sheets.size(); ++s) {
        const SheetPtr& sheet = reader.sheets[s];
        const NRect area = BoxOf(HostOutlines(*sheet));
        // The washer's circle is placed by its chords within the curve tolerance, so its outline as
        // the host reads it may come that much nearer the edge.
        const double margin = (GlobalNestingSetting.to_sheet - GlobalNestingSetting.tolerance - 0.2) *
                              GetViewPlacement(sheet->GetViewNumber())->scale;
        std::vector<std::vector<NPolygonPtr>> outlines;
        for (const FigurePtr& part : reader.figures) {
            if (part->sheet != sheet) continue;
            ++placed;
            outlines.push_back(HostOutlines(*part));
            EXPECT_TRUE(KeepsMargin(BoxOf(outlines.back()), area, margin));
        }
        for (std::size_t i = 0; i < outlines.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) EXPECT_LT(OverlapArea(outlines[i], outlines[j]), 1e-9);
        EXPECT_GT(rows[s].efficiency, 0.0);
        EXPECT_EQ(Working().layoutSheets.at(s).cells.at(1101), u"1000x500x8");
    }
    EXPECT_EQ(placed, reader.figures.size()) << "every part found a place";
    EXPECT_EQ(reader.figures.size(), 10u) << "the two gussets are paired into one compound";

    const std::filesystem::path out = folder_ / "out";
    for (const char* file : {"card.dxf", "sheet1.zdg", "sheet1.dxf", "sheets.zpt"})
        EXPECT_TRUE(std::filesystem::exists(out / file)) << file;
    std::size_t remnantFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out))
        if (entry.path().filename().string().rfind("waste", 0) == 0 && entry.path().extension() == ".dxf") ++remnantFiles;
    EXPECT_EQ(remnantFiles, exported);
    EXPECT_EQ(Working().path, std::u16string()) << "the user's drawing is still the active one";
}

}  // namespace
}  // namespace nesting
