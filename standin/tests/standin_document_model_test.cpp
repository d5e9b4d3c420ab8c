// The stand-in's document model: its drawing file saved and opened again unchanged, documents made
// active and closed, macro objects keeping their contents in their own frame, the copy buffer, and
// the layer keys of the automation interfaces.
#include "host/access/host2d_objects.h"
#include "host/access/host_layers.h"
#include "host/access/host_views.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "standin/drawing_file.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using standin::Host;

// Gives a test an empty global host and a scratch folder of its own. Host() is state shared by the
// whole process, so documents, references and the copy buffer would otherwise leak from one test
// into the next.
class DocumentModel : public testing::Test {
protected:
    void SetUp() override {
        Host().Reset();
        // The folder is named after the running test, so two tests don't share files. The name is
        // the same on the next run, which is why leftovers from a run that died before TearDown
        // are removed first.
        folder = std::filesystem::temp_directory_path() /
                 ("nesting-standin-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        Host().Reset();
    }
    std::u16string PathOf(const char* name) const { return Utf8ToUtf16((folder / name).string()); }
    // Reads in binary mode so that line-ending translation can't hide a difference. A file that
    // can't be opened reads as an empty string, so two of them would compare equal; assert the
    // saves before comparing.
    static std::string Contents(const std::u16string& path) {
        std::ifstream in(ToFileSystemPath(path), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Hands the new object to the document and finds it again by its reference, because ownership
    // has moved away. Tests keep the result while adding more objects, so an object must stay at
    // its address until it is deleted. Parent 0 puts it directly in the view; a macro's or
    // contour's reference puts it inside that object.
    template <class T>
    static T& Add(standin::Document& document, int view, std::uint32_t parent = 0) {
        const std::uint32_t ref = Host().AddObjectTo(document, view, parent, std::make_unique<T>());
        return dynamic_cast<T&>(*document.Find(ref));
    }

    std::filesystem::path folder;
};

// A drawing holding one of everything the stand-in keeps.
standin::Document& RichDrawing() {
    standin::Document& d = Host().NewDrawing();
    d.layoutSheets[0].format = 3;
    d.layoutSheets[0].cells[1101] = u"3000x1500x10";
    standin::LayoutSheet& second = Host().AddLayoutSheet(d);
    second.vertical = true;
    second.libraryFile = u"/styles/Оформление.zsl";
    standin::View& view = Host().AddView(d);
    view.name = u"Лист1";
    view.x = 450;
    view.y = 118.5;
    // One fifteenth has no exact binary form, so it comes back equal only if the file keeps enough
    // digits.
    view.scale = 1.0 / 15.0;
    view.layers.push_back({Host().NewReference(), 3, u"Заливка", 0x00E6FFFF, false});
    view.currentLayer = 3;
    // The two properties cover both kinds of value, text and number. The sum 0.1 + 0.2 is
    // 0.30000000000000004, which a writer rounding to 15 digits would turn into 0.3.
    d.properties[9.0] = std::u16string(u"Ст3");
    d.properties[12.5] = 0.1 + 0.2;
    d.lineStyles = {u"CONTINUOUS_RGB_0_255_0_THICK_0.18", u"Штрих"};
    return d;
}

// Saves, opens, saves again and compares the two files byte for byte. Equal bytes alone would not
// show a field that is never written, since it would be missing from both files, so single values
// are checked afterwards.
TEST_F(DocumentModel, DrawingFileOpensAgainUnchanged) {
    standin::Document& d = RichDrawing();
    auto& line = Add<standin::LineObject>(d, 1);
    line.p1 = {0.1, 1e-9};
    line.p2 = {1.0 / 3.0, -2};
    Add<standin::CircleObject>(d, 1).radius = 2.5;
    auto& arc = Add<standin::ArcObject>(d, 0);
    arc.p1 = {10, 0};
    arc.p2 = {0, 10};
    arc.ccw = false;
    Add<standin::RectangleObject>(d, 1).length = 3000;
    auto& polyline = Add<standin::PolylineObject>(d, 1);
    polyline.vertices = {{0, 0}, {1, 0}, {0, 1}};
    polyline.bulges = {0, 0.5, 0};
    polyline.closed = true;
    polyline.sheetFrame = true;
    auto& text = Add<standin::TextObject>(d, 1);
    text.lines = {{{u"Деталь", 5}, {u" 1", 2.5}}, {{u"[Q]4", 3.5}}};
    auto& macro = Add<standin::MacroObject>(d, 1);
    macro.kind = 101;
    macro.libraryName = u"Раскрой";
    macro.name = u"flange";
    macro.x = 5;
    macro.angle = 90;
    // Zero bytes at the start, middle and end catch code that treats the data as a zero-terminated
    // string.
    macro.userData = {0, 1, 0, 255, 0};
    // Passing the macro's reference as parent nests the line in it; the inner macro and its circle
    // then add a second level.
    Add<standin::LineObject>(d, 1, macro.ref).p2 = {7, 7};
    auto& inner = Add<standin::MacroObject>(d, 1, macro.ref);
    inner.kind = 3;
    Add<standin::CircleObject>(d, 1, inner.ref).radius = 1;
    auto& group = Add<standin::GroupObject>(d, 1);
    group.stored = true;
    // The group names its members by reference, so saving has to keep these links meaningful for
    // the opened copies.
    group.members = {line.ref, macro.ref};

    const std::u16string first = PathOf("rich.zdg");
    const std::u16string second = PathOf("again.zdg");
    ASSERT_TRUE(standin::SaveDocumentFile(d, first));
    standin::Document* opened = standin::OpenDocumentFile(first, false);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Host().ActiveDocument(), opened);
    EXPECT_EQ(opened->path, first);
    ASSERT_TRUE(standin::SaveDocumentFile(*opened, second));
    EXPECT_EQ(Contents(first), Contents(second));

    // What came back, seen through its new references.
    ASSERT_EQ(opened->objects.size(), d.objects.size());
    const std::vector<standin::Object*> inView = opened->ViewObjects(1);
    // Seven objects stand directly in view 1, but the group is not counted, nor is what lies
    // inside the macros; the arc is in view 0. That leaves line, circle, rectangle, polyline, text
    // and macro in the order added, so index 3 is the polyline and 5 the macro.
    ASSERT_EQ(inView.size(), 6u);
    const auto* copy = dynamic_cast<standin::MacroObject*>(inView[5]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->userData, (std::vector<std::uint8_t>{0, 1, 0, 255, 0}));
    EXPECT_EQ(opened->lineStyles, d.lineStyles);
    // Only direct contents count: the line and the inner macro, not the circle one level deeper.
    EXPECT_EQ(opened->Members(copy->ref).size(), 2u);
    // Compared exactly on purpose; a tolerance would hide lost digits.
    EXPECT_EQ(std::get<double>(opened->properties.at(12.5)), 0.1 + 0.2);
    EXPECT_EQ(opened->layoutSheets[1].Width(), 297);
    EXPECT_EQ(opened->FindView(1)->scale, 1.0 / 15.0);
    EXPECT_EQ(opened->FindView(1)->FindLayerByNumber(3)->name, u"Заливка");
    const auto* bulged = dynamic_cast<standin::PolylineObject*>(inView[3]);
    ASSERT_NE(bulged, nullptr);
    EXPECT_EQ(bulged->bulges, (std::vector<double>{0, 0.5, 0}));
    EXPECT_TRUE(bulged->sheetFrame);
}

TEST_F(DocumentModel, TemporaryContoursAreNotSaved) {
    standin::Document& d = Host().NewDrawing();
    const std::uint32_t contour = Host().AddObject(std::make_unique<standin::ContourObject>());
    Add<standin::LineObject>(d, 0, contour);
    Add<standin::LineObject>(d, 0);
    ASSERT_TRUE(standin::SaveDocumentFile(d, PathOf("a.zdg")));
    standin::Document* opened = standin::OpenDocumentFile(PathOf("a.zdg"), true);
    ASSERT_NE(opened, nullptr);
    // Of three objects one is left: the contour goes and takes the line inside it along, and only
    // the loose line is saved.
    EXPECT_EQ(opened->objects.size(), 1u);
}

TEST_F(DocumentModel, FilesThatAreNoStandInFilesDoNotOpen) {
    // The format mark is right here and only the views have the wrong type, unlike the next file,
    // which is valid JSON but not an object at all. The temporary stream closes at the end of the
    // statement, so the text is on disk before the file is opened.
    std::ofstream(folder / "bad.zdg") << "{\"format\": \"zdg\", \"views\": 3}";
    std::ofstream(folder / "other.zdg") << "[1, 2]";
    EXPECT_EQ(standin::OpenDocumentFile(PathOf("missing.zdg"), true), nullptr);
    EXPECT_EQ(standin::OpenDocumentFile(PathOf("bad.zdg"), true), nullptr);
    EXPECT_EQ(standin::OpenDocumentFile(PathOf("other.zdg"), true), nullptr);
    EXPECT_TRUE(Host().Documents().empty()) << "a broken file leaves no document behind";
}

TEST_F(DocumentModel, ClosingMakesThePreviousDocumentActive) {
    standin::Document& a = Host().NewDrawing();
    standin::Document& b = Host().NewDrawing();
    standin::Document& c = Host().NewDrawing(false);
    Host().SetActiveDocument(&a);
    Host().CloseDocument(b.id);
    EXPECT_EQ(Host().ActiveDocument(), &a) << "closing another document keeps the active one";
    // Activating c after a makes a the previous document, so closing c must fall back to a, and
    // closing a, the last one, leaves none active.
    Host().SetActiveDocument(&c);
    Host().CloseDocument(c.id);
    EXPECT_EQ(Host().ActiveDocument(), &a);
    Host().CloseDocument(a.id);
    EXPECT_EQ(Host().ActiveDocument(), nullptr);
}

TEST_F(DocumentModel, MacroObjectsKeepTheirContentsInTheirOwnFrame) {
    standin::Document& d = Host().NewDrawing();
    auto& macro = Add<standin::MacroObject>(d, 0);
    auto& line = Add<standin::LineObject>(d, 0, macro.ref);
    line.p2 = {10, 0};
    ASSERT_TRUE(Host2D::MoveObject(macro.ref, 5, 5));
    // The centre is the macro's own position, so the turn changes its angle and leaves x and y
    // alone.
    ASSERT_TRUE(Host2D::RotateObject(macro.ref, 5, 5, 90));
    EXPECT_EQ(line.p2.x, 10) << "the contents stay in the macro's own coordinates";
    EXPECT_NEAR(macro.x, 5, 1e-12);
    EXPECT_NEAR(macro.angle, 90, 1e-12);
    // The end (10, 0) turned by 90 degrees is (0, 10), and the macro's position (5, 5) brings it
    // to (5, 15).
    const standin::Point end = d.ToViewFrame(line).Apply(line.p2);
    EXPECT_NEAR(end.x, 5, 1e-12);
    EXPECT_NEAR(end.y, 15, 1e-12);

    auto& inner = Add<standin::MacroObject>(d, 0, macro.ref);
    inner.x = 1;
    auto& nested = Add<standin::LineObject>(d, 0, inner.ref);
    // The inner macro's (1, 0) is turned by the outer one to (0, 1) and then shifted to (5, 6).
    // Adding the positions without the turn would give (6, 5).
    const standin::Point origin = d.ToViewFrame(nested).Apply({0, 0});
    EXPECT_NEAR(origin.x, 5, 1e-12) << "placements compose";
    EXPECT_NEAR(origin.y, 6, 1e-12);
}

TEST_F(DocumentModel, CopyBufferCarriesContentsAndUserData) {
    standin::Document& a = Host().NewDrawing();
    auto& macro = Add<standin::MacroObject>(a, 0);
    macro.x = 100;
    macro.userData = {9, 0, 9};
    Add<standin::LineObject>(a, 0, macro.ref).p2 = {3, 4};
    auto& loose = Add<standin::LineObject>(a, 0);
    loose.p1 = {100, 0};
    // The last argument is the base point: 100 is taken off the x of the macro and of the loose
    // line, and inserting at (0, 0) adds nothing back.
    Host().CopyToBuffer(a, {macro.ref, loose.ref}, {100, 0});

    standin::Document& b = Host().NewDrawing();
    const std::vector<std::uint32_t> top = Host().InsertFromBuffer(b, {0, 0});
    // Three objects are inserted, but only the two top-level ones are returned, in the order they
    // were copied.
    ASSERT_EQ(top.size(), 2u);
    const auto& copy = dynamic_cast<standin::MacroObject&>(*b.Find(top[0]));
    EXPECT_EQ(copy.x, 0) << "relative to the base point";
    EXPECT_EQ(copy.userData, macro.userData);
    const std::vector<standin::Object*> contents = b.Members(copy.ref);
    ASSERT_EQ(contents.size(), 1u);
    // Shifting the contents as well would move them twice, since they already follow their macro;
    // x would be -97 instead of 3.
    EXPECT_EQ(dynamic_cast<standin::LineObject&>(*contents[0]).p2.x, 3) << "contents keep their own coordinates";
    EXPECT_EQ(dynamic_cast<standin::LineObject&>(*b.Find(top[1])).p1.x, 0);
}

TEST_F(DocumentModel, DeletingAViewTakesItsObjectsAndGroupsOnly) {
    standin::Document& d = Host().NewDrawing();
    auto& elsewhere = Add<standin::LineObject>(d, 0);
    const int number = Host().AddView(d).number;
    auto& macro = Add<standin::MacroObject>(d, number);
    auto& content = Add<standin::LineObject>(d, number, macro.ref);
    auto& group = Add<standin::GroupObject>(d, number);
    group.members = {elsewhere.ref, macro.ref};
    // The references are copied out first because the objects are destroyed with the view, and
    // reading them afterwards would touch freed memory.
    const std::uint32_t macroRef = macro.ref, contentRef = content.ref, groupRef = group.ref;
    ASSERT_TRUE(Host().DeleteView(d, number));
    EXPECT_EQ(d.Find(macroRef), nullptr);
    EXPECT_EQ(d.Find(contentRef), nullptr);
    EXPECT_EQ(d.Find(groupRef), nullptr);
    EXPECT_NE(d.Find(elsewhere.ref), nullptr) << "a member standing in another view stays";
    EXPECT_EQ(d.currentView, 0);
    EXPECT_FALSE(Host().DeleteView(d, 0)) << "view 0 stays";
}

TEST_F(DocumentModel, LayerKeysNameANumberOrAnIndex) {
    standin::Document& d = Host().NewDrawing();
    standin::View& view = d.views[0];
    // The numbers 7 and 1 are chosen so that key 1 finds a different layer by number than by
    // index.
    view.layers.push_back({Host().NewReference(), 7, u"seven", 0, true});
    view.layers.push_back({Host().NewReference(), 1, u"one", 0, true});
    ComPtr<IHostView> automation(Host2D::GetObjectInterface(view.ref, 0));
    ASSERT_TRUE(automation);
    ComPtr<IHostLayers> layers;
    ThrowIfFailed(automation->GetLayers(layers.Put()));
    const auto name = [](const ComPtr<IHostLayer>& layer) {
        BStr text;
        ThrowIfFailed(layer->GetName(text.Put()));
        return text.Str();
    };
    ComPtr<IHostLayer> layer;
    ThrowIfFailed(layers->GetItem(Variant::Int(1), layer.Put()));
    EXPECT_EQ(name(layer), u"one") << "VT_INT names the layer number";
    ThrowIfFailed(layers->GetItem(Variant::Long(1), layer.Put()));
    EXPECT_EQ(name(layer), u"seven") << "VT_I4 names the index";
    ThrowIfFailed(layers->GetItem(Variant(u"one"), layer.Put()));
    EXPECT_EQ(name(layer), u"one");
    ThrowIfFailed(layers->GetItem(Variant::Int(5), layer.Put()));
    // An unknown number is not an error: the call succeeds and the pointer, which held a layer
    // before, comes back empty. Callers have to test the pointer as well as the result code.
    EXPECT_FALSE(layer);
    // A double is refused as a key even when it holds a whole number.
    EXPECT_EQ(layers->GetItem(Variant(2.0), layer.Put()), E_INVALIDARG);
}

}  // namespace
