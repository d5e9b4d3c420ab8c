// Loading parts from DXF files written by ezdxf: the records of a loading converted and completed,
// the files without an outline dropped and counted, and the import's mended faults.
#include "host/exchange/part_import.h"
#include "host/exchange/tests/exchange_fixture.h"
#include "standin/drawing_file.h"

#include <fstream>

namespace nesting {
namespace {

using nlohmann::json;
using standin::Host;
using testing_support::ClosedPolyline;
using testing_support::ExchangeFixture;
using testing_support::Rectangle;
using testing_support::Text;

class PartImport : public ExchangeFixture {
protected:
    // A part in style 3 of the outline styles, with its copies as an attribute text.
    std::u16string OutlinedDxf(const std::string& name, int copies) {
        const json style = {{"linetype", "Continuous"}, {"color", 7}, {"lineweight", 25}};
        return Dxf({{"version", "R2000"}, {"entities", {Rectangle(0, 0, 100, 50, style), Text("[Q]" + std::to_string(copies), 10, 10)}}},
                   name);
    }
    // Open lines and a closed polyline in the host's own style: no outline.
    std::u16string UnoutlinedDxf(const std::string& name) {
        return Dxf({{"version", "R2000"},
                    {"entities", {{{"type", "line"}, {"start", {0, 0}}, {"end", {10, 0}}}, Rectangle(0, 0, 100, 50)}}},
                   name);
    }
    static std::vector<long> ProgressValues() {
        std::vector<long> values;
        for (const standin::ProgressCall& call : Host().progressCalls())
            if (call.kind == standin::ProgressCall::Kind::Set) values.push_back(call.value);
        return values;
    }

    NestingModel model;
};

TEST_F(PartImport, DxfRecordsBecomeFragmentsAndThoseWithoutAnOutlineAreDropped) {
    std::vector<PartRecord> records = {{OutlinedDxf("a.dxf", 2), u"", 1, 0.0},
                                       BoxRecord("b.zdg", 40, 40, 5),
                                       {UnoutlinedDxf("c.dxf"), u"", 1, 0.0}};
    ImportPartFiles(model, records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].sourceDrawing, Path("a.zdg"));
    EXPECT_EQ(records[0].copies, 2);
    EXPECT_EQ(records[1].sourceDrawing, Path("b.zdg"));
    EXPECT_EQ(records[1].copies, 5);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "a.zdg"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "c.zdg"));
    EXPECT_EQ(MessageTexts(), std::vector<std::u16string>{u"Не удалось загрузить 1 деталей. Не обнаружен внешний контур."});
    EXPECT_TRUE(AllWarnings());
    EXPECT_EQ(ProgressValues(), (std::vector<long>{33, 66})) << "only DXF records advance, by all three";
    EXPECT_EQ(Host().Documents().size(), 1u);
    EXPECT_EQ(Host().ActiveDocument(), working_);
}

struct StyledPart {
    const char* name;
    std::string version;
    json style;
    // The first two styles count for polylines only, and circles carry no polyline width.
    bool circlesAreOutlines = true;
};

class OutlineStyles : public PartImport, public ::testing::WithParamInterface<StyledPart> {};

// A plate with a rounded corner, a hole and a bolt hole inserted as a block, all in one of the
// outline styles, and its attribute texts with a Cyrillic material (1251 before R2007, UTF-8 after).
TEST_P(OutlineStyles, MakePartsWithTheirAttributes) {
    const StyledPart& c = GetParam();
    json hole = {{"type", "circle"}, {"center", {70, 25}}, {"radius", 8}};
    hole.update(c.style);
    json bolt = {{"type", "circle"}, {"center", {0, 0}}, {"radius", 3}};
    bolt.update(c.style);
    const json spec = {{"version", c.version},
                       {"encoding", "cp1251"},
                       {"linetypes", {"Z5LT_BASIC"}},
                       {"blocks", {{"BOLT", {{"entities", {bolt}}}}}},
                       {"entities",
                        {ClosedPolyline({{0, 0, 0.3}, {120, 0}, {120, 60}, {0, 60}}, c.style), hole,
                         {{"type", "insert"}, {"name", "BOLT"}, {"insert", {20, 30}}}, Text("[Q]3", 5, 5),
                         Text("[T]2.5", 5, 10), Text("[M]Ст3пс", 5, 15), Text("Плита 1", 5, 20)}}};
    std::vector<PartRecord> records = {{Dxf(spec, "Плита.dxf"), u"", 1, 0.0}};
    ImportPartFiles(model, records);
    ASSERT_EQ(records.size(), 1u) << Utf16ToUtf8(MessageTexts().empty() ? u"" : MessageTexts()[0]);
    const PartRecord& record = records[0];
    EXPECT_EQ(record.sourceDrawing, Path("Плита.zdg"));
    EXPECT_EQ(record.copies, 3);
    EXPECT_DOUBLE_EQ(record.thickness, 2.5);
    EXPECT_EQ(record.material, u"Ст3пс");
    EXPECT_TRUE(Boxes().empty());

    standin::Document* fragment = standin::OpenDocumentFile(record.sourceDrawing, false);
    ASSERT_NE(fragment, nullptr);
    const auto& layers = fragment->views[0].layers;
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].name, u"Системный слой");
    EXPECT_EQ(layers[1].name, u"Обозначение");
    EXPECT_EQ(layers[2].name, u"Притыкания");
    std::size_t curves = 0, texts = 0;
    for (standin::Object* object : fragment->ViewObjects(0)) {
        if (object->Type() == standin::kTypeText) {
            ++texts;
            EXPECT_EQ(object->layer, 1);
            continue;
        }
        ++curves;
        const bool outline = object->Type() == standin::kTypePolyline || c.circlesAreOutlines;
        EXPECT_EQ(object->layer, outline ? 0 : 2);
        EXPECT_EQ(object->style, outline ? 1 : 2);
    }
    EXPECT_EQ(curves, 3u);
    EXPECT_EQ(texts, 1u) << "the attribute texts are gone, the name stays";
    Host().CloseDocument(fragment->id);
    Host().SetActiveDocument(working_);

    // The fragment makes the part: its outline with both holes.
    FigurePtr part = model.AddFigure(record);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->outerContours.size(), c.circlesAreOutlines ? 3u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, OutlineStyles,
    ::testing::Values(
        StyledPart{"Green", "R2000", {{"linetype", "CONTINUOUS"}, {"color", 3}, {"lineweight", 18}}, false},
        StyledPart{"GreenPolyline", "R12", {{"color", 3}, {"width", 0.18}}, false},
        StyledPart{"Black", "R2000", {{"linetype", "Continuous"}, {"color", 7}, {"lineweight", 25}}},
        StyledPart{"Blue", "R2018", {{"linetype", "Z5LT_BASIC"}, {"true_color", 0x0080FF}, {"lineweight", 60}}},
        StyledPart{"Magenta", "R2000", {{"linetype", "Continuous"}, {"color", 6}, {"lineweight", 18}}},
        StyledPart{"MagentaPolyline", "R12", {{"color", 6}, {"width", 0.18}}, false},
        StyledPart{"MagentaThick", "R2018", {{"linetype", "Continuous"}, {"color", 6}, {"lineweight", 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first two styles count only for polylines; the circles of those styles are closed curves of
// another style.
TEST_F(PartImport, PolylineStylesMakeNoOutlineOfACircle) {
    const json green = {{"linetype", "CONTINUOUS"}, {"color", 3}, {"lineweight", 18}};
    json circle = {{"type", "circle"}, {"center", {50, 25}}, {"radius", 8}};
    circle.update(green);
    std::vector<PartRecord> records = {{Dxf({{"version", "R2000"}, {"entities", {circle}}}, "round.dxf"), u"", 1, 0.0}};
    ImportPartFiles(model, records);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(MessageTexts(), std::vector<std::u16string>{u"Не удалось загрузить 1 деталей. Не обнаружен внешний контур."});
}

TEST_F(PartImport, WithoutTheConverterEveryDxfRecordFails) {
    WithoutConverters();
    std::vector<PartRecord> records = {{OutlinedDxf("a.dxf", 2), u"", 1, 0.0}, {OutlinedDxf("b.dxf", 2), u"", 1, 0.0}};
    ImportPartFiles(model, records);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(MessageTexts(), (std::vector<std::u16string>{u"Не найден конвертер DXF",
                                                           u"Не удалось загрузить 2 деталей. Не обнаружен внешний контур."}));
    EXPECT_EQ(Host().Documents().size(), 1u);
}

// The record removed for a failed file is that file's own, not a record of another file whose
// name becomes the same (the user's a.zdg picked together with a.dxf).
TEST_F(PartImport, AFailedFileRemovesItsOwnRecord) {
    PartRecord users = BoxRecord("a.zdg", 40, 40, 7);
    users.material = u"users";
    std::vector<PartRecord> records = {users, {UnoutlinedDxf("a.dxf"), u"", 1, 0.0}};
    ImportPartFiles(model, records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].material, u"users");
    EXPECT_EQ(records[0].copies, 7);
}

TEST_F(PartImport, ADrawingTheHostDoesNotGiveFailsItsRecord) {
    std::vector<PartRecord> records = {{OutlinedDxf("a.dxf", 2), u"", 1, 0.0}, {OutlinedDxf("b.dxf", 4), u"", 1, 0.0}};
    Host().faults().GiveNothing("IHostDocuments::Add");
    ImportPartFiles(model, records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].sourceDrawing, Path("b.zdg"));
    EXPECT_EQ(MessageTexts(), std::vector<std::u16string>{u"Не удалось загрузить 1 деталей. Не обнаружен внешний контур."});
}

TEST_F(PartImport, AHostErrorClosesTheHiddenDrawingAndGoesOn) {
    std::vector<PartRecord> records = {{OutlinedDxf("a.dxf", 2), u"", 1, 0.0}};
    Host().faults().Fail("IHostDocument::SaveAs", E_FAIL);
    EXPECT_THROW(ImportPartFiles(model, records), ComError);
    EXPECT_EQ(Host().Documents().size(), 1u);
    EXPECT_EQ(Host().ActiveDocument(), working_);
}

}  // namespace
}  // namespace nesting
