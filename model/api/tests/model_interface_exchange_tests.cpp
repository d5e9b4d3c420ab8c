// The model interface's file exchange slots reach the sheet file, the part import and the export.
#include "host/exchange/nesting_export.h"
#include "host/exchange/tests/exchange_fixture.h"
#include "model/api/napi_model.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace nesting {
namespace {

using testing_support::ExchangeFixture;
using testing_support::Rectangle;
using testing_support::Text;

class ModelInterfaceExchange : public ExchangeFixture {
protected:
    // A member initialiser, so the model exists before SetUp runs and is released only after
    // TearDown.
    ComPtr<INestingModel> model = CreateNestingModelApi();
};

TEST_F(ModelInterfaceExchange, TheSheetSizeComesFromARectangleFile) {
    model->AddSheet();
    // The fractions are dropped: an 800.9 x 400.1 rectangle is expected as a sheet of 800 x 400.
    EXPECT_TRUE(model->LoadSheetFromFile(Dxf({{"version", "R12"}, {"entities", {Rectangle(0, 0, 800.9, 400.1)}}}, "s.dxf")));
    EXPECT_EQ(model->GetSheetLength(), 800);
    EXPECT_EQ(model->GetSheetWidth(), 400);
    EXPECT_FALSE(model->LoadSheetFromFile(u"a.dx"));
}

TEST_F(ModelInterfaceExchange, PartFilesAreImportedIntoFragmentsAndANullListDoesNothing) {
    // There is no result to look at here; the call only has to return.
    model->ImportPartFiles(nullptr);
    const nlohmann::json outline = {{"linetype", "Continuous"}, {"color", 7}, {"lineweight", 25}};
    std::vector<PartRecord> records{
        {Dxf({{"version", "R2018"}, {"entities", {Rectangle(0, 0, 100, 50, outline), Text("[M]Ст3", 5, 5)}}}, "p.dxf"),
         u"", 1, 0.0}};
    model->ImportPartFiles(&records);
    // Records that fail to import are removed from the list, so the size must hold before
    // records[0] is read.
    ASSERT_EQ(records.size(), 1u);
    // The record now names the fragment, p.zdg, in place of the p.dxf it came in with. Its
    // material is the drawing's text Ст3 without the [M] in front.
    EXPECT_EQ(records[0].sourceDrawing, Path("p.zdg"));
    EXPECT_EQ(records[0].material, u"Ст3");
    EXPECT_TRUE(std::filesystem::exists(folder_ / "p.zdg"));
}

TEST_F(ModelInterfaceExchange, TheExportWritesTheChosenFilesInTheChosenFormat) {
    model->AddSheet();
    // The export copies a part's closed curves.
    PartRecord disc = Record("disc.zdg", [](Fragment& f) { f.Circle(0, 0, 40); });
    ASSERT_TRUE(model->AddFigure(&disc));
    model->PrepareFigures();
    model->RunOptimizer(static_cast<int>(PlacementMode::Optimize));
    const std::filesystem::path out = folder_ / "out";
    // Made beforehand, so the test does not depend on the export creating its folder.
    std::filesystem::create_directories(out);
    // Of the flags only the sheets are on. With map at 0 and a fragment-only format, neither of
    // the two DXF files checked below may appear.
    model->ExportNesting(out.u16string(), 0, 1, 0, 0, 0, 0, static_cast<int>(ExportFormat::FragmentOnly));
    EXPECT_TRUE(std::filesystem::exists(out / "sheet1.zdg"));

    EXPECT_FALSE(std::filesystem::exists(out / "sheet1.dxf"));
    EXPECT_FALSE(std::filesystem::exists(out / "card.dxf"));
}

}  // namespace
}  // namespace nesting
