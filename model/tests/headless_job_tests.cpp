// A whole nesting job on the stand-in host, as the nesting task and the optimisation leave it: a
// public instance's parts loaded from their fragment files with their copies, prepared and saved;
// then a new model reads the drawing, runs by outlines with added sheets and the 90-degree trial,
// checks the parts and writes the report. The result is judged on the drawing alone.
#include "host/access/views.h"
#include "model/tests/esicup_drawing.h"
#include "model/tests/layout_checks.h"
#include "model/tests/model_fixture.h"
#include "model/tests/nesting_task.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing_support::BoxOf;
using testing_support::CommitNestingTask;
using testing_support::HostOutlines;
using testing_support::KeepsMargin;
using testing_support::ModelFixture;
using testing_support::OverlapArea;
using testing_support::WriteEsicupFragments;

class HeadlessJob : public ModelFixture {
protected:
    static constexpr double kLength = 1000, kWidth = 1000;
};

TEST_F(HeadlessJob, DagliIsNestedByOutlinesOnAddedSheetsAndReported) {
    const std::size_t parts = CommitNestingTask(WriteEsicupFragments("dagli", folder_), kLength, kWidth, 10);
    ASSERT_EQ(parts, 30u);

    NestingModel run;
    run.SetNestingMethod(NestingMethod::ByContours);
    run.ReadSheetsFromDocument();
    run.ReadFiguresFromDocument(nullptr);
    run.ReadRemnantsFromDocument();
    run.LoadSettings();
    run.addSheets = 1;
    run.SetRotateWhilePlacing(true);
    run.SortFiguresByAreaDescending();
    ASSERT_EQ(run.figures.size(), parts);
    const std::vector<FigurePtr> order = run.figures;
    run.PrepareOptimization();
    run.RunOptimizer(PlacementMode::Optimize);
    run.CheckFigures();
    const std::vector<SheetReportRow> rows = run.BuildReport();

    EXPECT_EQ(run.figures, order);
    ASSERT_GE(run.sheets.size(), 2u) << "one 1000 x 1000 sheet does not hold dagli";
    ASSERT_EQ(rows.size(), run.sheets.size());
    EXPECT_TRUE(Boxes().empty()) << "every part fits the sheets' thickness and material";

    std::size_t placed = 0;
    double partsArea = 0.0;
    for (std::size_t s = 0; s < run.sheets.size(); ++s) {
        const SheetPtr& sheet = run.sheets[s];
        EXPECT_NEAR(sheet->GetLength(), kLength, 1e-9);
        EXPECT_NEAR(sheet->GetWidth(), kWidth, 1e-9);
        EXPECT_EQ(sheet->closed, 0);
        const ViewPlacement view = *GetViewPlacement(sheet->GetViewNumber());
        const NRect area = BoxOf(HostOutlines(*sheet));
        const double margin = (GlobalNestingSetting.to_sheet - 0.2) * view.scale;
        std::vector<std::vector<NPolygonPtr>> outlines;
        double sheetParts = 0.0;
        for (const FigurePtr& part : run.figures) {
            if (part->sheet != sheet) continue;
            ++placed;
            EXPECT_EQ(part->valid, 1);
            sheetParts += part->area;
            outlines.push_back(HostOutlines(*part));
            EXPECT_TRUE(KeepsMargin(BoxOf(outlines.back()), area, margin));
        }
        EXPECT_FALSE(outlines.empty()) << "no sheet stays empty";
        for (std::size_t i = 0; i < outlines.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) EXPECT_LT(OverlapArea(outlines[i], outlines[j]), 1e-9);
        EXPECT_NEAR(rows[s].partsArea, sheetParts, 1e-6);
        EXPECT_NEAR(rows[s].efficiency, sheetParts * 100 / (kLength * kWidth), 1e-9);
        partsArea += sheetParts;
        EXPECT_EQ(Working().layoutSheets.at(s).cells.at(1101), u"1000x1000x10");
    }
    EXPECT_EQ(placed, parts) << "every part of dagli fits a sheet";
    EXPECT_GT(partsArea, 0.0);
}

}  // namespace
}  // namespace nesting
