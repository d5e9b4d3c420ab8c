// The sheet size from a file whose only outline is a rectangle: fragments read as they are, DXF
// files through a fragment converted beside them, and only from what this conversion gave.
#include "host/exchange/sheet_file.h"
#include "host/exchange/tests/exchange_fixture.h"

#include <fstream>

namespace nesting {
namespace {

using nlohmann::json;
using standin::Host;
using testing_support::ExchangeFixture;
using testing_support::Rectangle;

class SheetFile : public ExchangeFixture {
protected:
    void SetUp() override {
        ExchangeFixture::SetUp();
        model.sheetLength = 3000;
        model.sheetWidth = 1500;
        model.AddSheet();
    }
    std::u16string RectangleDxf(const std::string& name, double w, double h) {
        return Dxf({{"version", "R2000"}, {"entities", {Rectangle(0, 0, w, h)}}}, name);
    }
    void ExpectSizeUnchanged() const {
        EXPECT_EQ(model.sheetLength, 3000);
        EXPECT_EQ(model.sheetWidth, 1500);
    }

    NestingModel model;
};

TEST_F(SheetFile, ARectangleGivesItsSidesInWholeMillimetresEitherWay) {
    for (const auto& [w, h] : {std::pair{1000.7, 500.2}, std::pair{500.2, 1000.7}}) {
        model.sheetLength = 3000;
        const std::u16string file = RectangleDxf("plate.dxf", w, h);
        EXPECT_TRUE(LoadSheetFromFile(model, file));
        EXPECT_EQ(model.sheetLength, 1000);
        EXPECT_EQ(model.sheetWidth, 500);
        EXPECT_TRUE(std::filesystem::exists(folder_ / "plate.zdg")) << "the fragment stays beside the file";
    }
    EXPECT_TRUE(Boxes().empty());
}

struct PathCase {
    const char* name;
    std::string file;       // written as a rectangle 800 x 400 (DXF or fragment by its name); empty: none
    std::u16string path;    // relative to the test folder unless it is this short
    bool sized;
};

class SheetPaths : public SheetFile, public ::testing::WithParamInterface<PathCase> {};

TEST_P(SheetPaths, AreReadByTheirNames) {
    const PathCase& c = GetParam();
    if (c.file.size() > 4 && c.file.substr(c.file.size() - 3) == "zdg")
        Record(c.file.c_str(), [](Fragment& f) { f.Box(0, 0, 800, 400); });
    else if (!c.file.empty())
        RectangleDxf(c.file, 800, 400);
    const std::u16string path = c.path.size() <= 4 ? c.path : Path(Utf16ToUtf8(c.path));
    EXPECT_EQ(LoadSheetFromFile(model, path), c.sized);
    EXPECT_EQ(model.sheetLength, c.sized ? 800 : 3000);
}

INSTANTIATE_TEST_SUITE_P(Names, SheetPaths,
                         ::testing::Values(PathCase{"UpperCaseDxf", "PART.DXF", u"PART.DXF", true},
                                           PathCase{"Fragment", "part.zdg", u"part.zdg", true},
                                           PathCase{"FiveCharacters", "", u"a.dxf", false},
                                           PathCase{"TooShortForAnything", "", u"dxf", false},
                                           PathCase{"ShortExtension", "a.dx", u"a.dx", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetFile, AnOutlineThatIsNoRectangleIsRefused) {
    const std::u16string file = Dxf({{"version", "R2000"}, {"entities", {testing_support::ClosedPolyline({{0, 0}, {100, 0}, {50, 80}})}}}, "triangle.dxf");
    EXPECT_FALSE(LoadSheetFromFile(model, file));
    ExpectSizeUnchanged();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, u"Контур листа должен быть прямоугольным");
    EXPECT_TRUE(AllWarnings());
}

TEST_F(SheetFile, TwoOutlinesAreRefusedWithoutAMessage) {
    const std::u16string file =
        Dxf({{"version", "R2000"}, {"entities", {Rectangle(0, 0, 100, 50), Rectangle(200, 0, 100, 50)}}}, "two.dxf");
    EXPECT_FALSE(LoadSheetFromFile(model, file));
    ExpectSizeUnchanged();
    EXPECT_TRUE(Boxes().empty());
}

// A fragment of the same name left from an earlier load does not answer for a file that was not
// converted now: without the converter, or when the conversion fails.
TEST_F(SheetFile, AFragmentLeftFromBeforeSetsNoSize) {
    Record("plate.zdg", [](Fragment& f) { f.Box(0, 0, 800, 400); });
    std::ofstream(folder_ / "plate.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n";
    EXPECT_FALSE(LoadSheetFromFile(model, Path("plate.dxf")));
    ExpectSizeUnchanged();
    EXPECT_EQ(Host().errorTexts().size(), 1u) << "the conversion's failure is shown";

    WithoutConverters();
    RectangleDxf("plate.dxf", 1000, 500);
    EXPECT_FALSE(LoadSheetFromFile(model, Path("plate.dxf")));
    ExpectSizeUnchanged();
    EXPECT_EQ(MessageTexts(), std::vector<std::u16string>{u"Не найден конвертер DXF"});
}

}  // namespace
}  // namespace nesting
