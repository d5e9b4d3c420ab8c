// What the stand-in gives the exchange with other documents: the copy buffer carrying layers and
// user line styles by name, temporary groups going with their copies, the documents' line-style
// libraries, layers as a collection, text items, error texts and 3D part documents whose objects
// hold 2D contents.
#include "host/access/host2d.h"
#include "host/access/host_application.h"
#include "host/access/host_document.h"
#include "host/access/host_fills.h"
#include "host/access/host_groups.h"
#include "host/access/host_layers.h"
#include "host/access/host_line_styles.h"
#include "host/access/host_part3d.h"
#include "host/access/host_texts.h"
#include "host/access/host_views.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "standin/automation.h"
#include "standin/drawing_file.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using standin::Host;

// Each test starts from an empty host state and its own empty folder under the temporary
// directory, named after the test. The helpers build documents directly in the host's state, so
// that a test can set up what it needs without going through the services it checks.
class ExchangeServices : public testing::Test {
protected:
    void SetUp() override {
        Host().Reset();
        folder = std::filesystem::temp_directory_path() /
                 ("nesting-exchange-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since TearDown would not have run
        // then.
        std::filesystem::remove_all(folder);
        // The name of a parameterized test contains a slash, which makes a nested folder;
        // create_directories makes the whole chain.
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        Host().Reset();
    }
    template <class T>
    static T& Add(standin::Document& document, int view, std::uint32_t parent = 0) {
        // The object is added with default values and then looked up by its reference, so a test
        // fills in the fields of the object the document holds. The cast throws if the object
        // found is of another type.
        const std::uint32_t ref = Host().AddObjectTo(document, view, parent, std::make_unique<T>());
        return dynamic_cast<T&>(*document.Find(ref));
    }
    static standin::Layer& AddLayer(standin::Document& document, int number, const std::u16string& name) {
        standin::View& view = document.views[0];
        // The colour is the one BufferLayers expects on a layer brought by a copy. The returned
        // reference points into the view's vector, so adding another layer to that view may
        // invalidate it.
        view.layers.push_back({Host().NewReference(), number, name, 0x0000FF, false});
        return view.layers.back();
    }
    static std::string Contents(const std::filesystem::path& path) {
        // Binary mode keeps line ends as they are, so that comparing two files compares their
        // bytes.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path folder;
};

// One case of carrying a layer through the copy buffer: the source's layer, what the target has
// beforehand, and the name expected in the target afterwards.
struct LayerCase {
    const char* name;
    int sourceNumber;
    std::u16string sourceName;
    bool targetHasNumber;    // the target has a layer of the source's number, named otherwise
    std::u16string layerName;  // the name of the target's layer of that number afterwards
};

class BufferLayers : public ExchangeServices, public testing::WithParamInterface<LayerCase> {};

// The layer number decides where a copy goes. A number the target lacks brings a new layer with
// the source's name and colour; a number it has is used as it stands, under the target's name.
TEST_P(BufferLayers, CopiesKeepTheirLayerNumbersAndBringTheirNames) {
    const LayerCase& c = GetParam();
    standin::Document& source = Host().NewDrawing();
    if (c.sourceNumber != 0) AddLayer(source, c.sourceNumber, c.sourceName);
    else source.views[0].layers[0].name = c.sourceName;
    auto& line = Add<standin::LineObject>(source, 0);
    line.layer = c.sourceNumber;
    Host().CopyToBuffer(source, {line.ref}, {0, 0});

    standin::Document& target = Host().NewDrawing();
    if (c.targetHasNumber && c.sourceNumber != 0) AddLayer(target, c.sourceNumber, u"другой");
    // Counted after the target's own layer is added, so that any growth comes from the insertion
    // alone.
    const std::size_t layersBefore = target.views[0].layers.size();
    const std::vector<std::uint32_t> copies = Host().InsertFromBuffer(target, {0, 0});
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(target.Find(copies[0])->layer, c.sourceNumber);
    const standin::Layer* layer = target.views[0].FindLayerByNumber(c.sourceNumber);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name, c.layerName);
    // With layer 5 lacking, the count grows by one; with layer 5 or layer 0 present it stays the
    // same.
    EXPECT_EQ(target.views[0].layers.size(), layersBefore + (c.targetHasNumber ? 0 : 1));
    if (!c.targetHasNumber) {
        EXPECT_EQ(layer->color, 0x0000FFu) << "a new layer takes the source's colour";
    }
}

// In the second case the target keeps its own name for layer 5. In the third the source's name for
// layer 0 does not travel, because the target has that layer already.
INSTANTIATE_TEST_SUITE_P(Cases, BufferLayers,
                         testing::Values(LayerCase{"NumberTheTargetLacks", 5, u"Обозначение", false, u"Обозначение"},
                                         LayerCase{"NumberTheTargetHas", 5, u"Обозначение", true, u"другой"},
                                         LayerCase{"LayerZero", 0, u"Системный слой", true, u""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExchangeServices, UserLineStylesTravelByName) {
    standin::Document& source = Host().NewDrawing();
    // User styles are numbered from 101 in the order of this list, so A is 101 and B is 102.
    source.lineStyles = {u"A", u"B"};
    auto& user = Add<standin::LineObject>(source, 0);
    user.style = source.FindLineStyle(u"B");
    auto& own = Add<standin::LineObject>(source, 0);
    own.style = 2;
    Host().CopyToBuffer(source, {user.ref, own.ref}, {0, 0});

    standin::Document& target = Host().NewDrawing();
    target.lineStyles = {u"C"};
    const std::vector<std::uint32_t> copies = Host().InsertFromBuffer(target, {0, 0});
    ASSERT_EQ(copies.size(), 2u);
    // The name has to be checked as well as the number: B happens to be 102 in both documents, so
    // the number alone would not show that the style was looked up by name.
    EXPECT_EQ(target.LineStyleName(target.Find(copies[0])->style), u"B");
    // C holds 101, so B becomes 102. Had the unused style A been brought along first, B would have
    // been 103.
    EXPECT_EQ(target.Find(copies[0])->style, 102) << "defined after the target's own user style";
    EXPECT_EQ(target.Find(copies[1])->style, 2) << "the host's own styles keep their numbers";
}

// Two groups name the same two lines, one temporary and one stored, so that the deletions show the
// difference between them: the temporary one disappears with its last member, the stored one
// remains.
TEST_F(ExchangeServices, ATemporaryGroupGoesWithItsLastMember) {
    standin::Document& d = Host().NewDrawing();
    Host2D::BeginGroup(1);
    // Lines drawn between BeginGroup and EndGroup join the open group without being named to it.
    const std::uint32_t a = Host2D::DrawLineSegment(0, 0, 1, 0, 1);
    const std::uint32_t b = Host2D::DrawLineSegment(1, 0, 1, 1, 1);
    const std::uint32_t temporary = Host2D::EndGroup();
    // Filled in by hand because only the stored flag and the member list matter to the deletions
    // below.
    auto& stored = Add<standin::GroupObject>(d, 0);
    stored.kind = 1;
    stored.stored = true;
    stored.members = {a, b};
    // Copied now, because the reference to the group would dangle if a deletion removed it.
    const std::uint32_t storedRef = stored.ref;

    ASSERT_TRUE(Host().DeleteObject(a));
    EXPECT_NE(d.Find(temporary), nullptr) << "a member is left";
    ASSERT_TRUE(Host().DeleteObject(b));
    EXPECT_EQ(d.Find(temporary), nullptr);
    ASSERT_NE(d.Find(storedRef), nullptr) << "a stored group stays, empty";
}

TEST_F(ExchangeServices, DocumentsNameTheirUserLineStyles) {
    standin::Document& d = Host().NewDrawing();
    // Asking for an unknown name defines it and returns the next number; asking again returns the
    // same number, as the third call shows.
    EXPECT_EQ(d.UserLineStyle(u"Continuous_RGB_0_0_0_THICK_0.25"), 101);
    EXPECT_EQ(d.UserLineStyle(u"continuous_RGB_0_0_0_THICK_0.25"), 102) << "names are compared as spelt";
    EXPECT_EQ(d.UserLineStyle(u"Continuous_RGB_0_0_0_THICK_0.25"), 101);
    EXPECT_EQ(d.LineStyleName(1), u"");
    // Two styles are defined, 101 and 102, so 103 is past the end and has no name.
    EXPECT_EQ(d.LineStyleName(103), u"");

    ComPtr<IHostDocumentStyles> styles(standin::DocumentInterface(d.id));
    ASSERT_TRUE(styles);
    ComPtr<IHostLineStyles> lineStyles;
    ThrowIfFailed(styles->GetLineStyles(lineStyles.Put()));
    ComPtr<IHostStyledObject> item;
    ThrowIfFailed(lineStyles->GetItem(Variant(u"continuous_RGB_0_0_0_THICK_0.25"), item.Put()));
    ASSERT_TRUE(item);
    LONG style = 0;
    ThrowIfFailed(item->GetStyle(&style));
    EXPECT_EQ(style, 102);
    // A name that is not found is no failure: the call succeeds and leaves the pointer empty, so a
    // caller has to test the pointer and not just the result code.
    ThrowIfFailed(lineStyles->GetItem(Variant(u"Z5LT_BASIC_RGB_0_128_255_THICK_0.6"), item.Put()));
    EXPECT_FALSE(item) << "a style the document does not define";

    auto& line = Add<standin::LineObject>(d, 0);
    line.style = 101;
    EXPECT_EQ(Host2D::GetObjectStyle(line.ref), 101);
    // A reference that names no object gives style 0, which differs from the styles used here.
    EXPECT_EQ(Host2D::GetObjectStyle(999999), 0);
}

TEST_F(ExchangeServices, LayersAreACollectionByIndex) {
    standin::Document& d = Host().NewDrawing();
    AddLayer(d, 7, u"seven");
    ComPtr<IHostView> view(Host2D::GetObjectInterface(d.views[0].ref, 0));
    ComPtr<IHostLayers> layers;
    ThrowIfFailed(view->GetLayers(layers.Put()));
    ComPtr<IHostObjectCollection> collection(layers);
    ASSERT_TRUE(collection);
    LONG count = 0;
    ThrowIfFailed(collection->GetCount(&count));
    // Layer 0 of the new drawing and the layer added above.
    EXPECT_EQ(count, 2);
    ComPtr<IUnknown> item;
    // The argument is a position from 0, not a layer number: position 1 holds layer number 7.
    ThrowIfFailed(collection->GetItem(1, item.Put()));
    ComPtr<IHostLayer> layer(item);
    ASSERT_TRUE(layer);
    LONG number = 0;
    ThrowIfFailed(layer->GetNumber(&number));
    EXPECT_EQ(number, 7);
    // One past the last position succeeds with an empty item, in the same way as an unknown line
    // style.
    ThrowIfFailed(collection->GetItem(2, item.Put()));
    EXPECT_FALSE(item);
}

TEST_F(ExchangeServices, TextItemsGiveTheirTextAndErrorTextsAreKept) {
    standin::Document& d = Host().NewDrawing();
    auto& text = Add<standin::TextObject>(d, 0);
    text.lines = {{{u"[Q]2", 3.5}, {u"[T]3", 3.5}}};
    ComPtr<IHostText> host(Host2D::GetObjectInterface(text.ref, 0));
    ComPtr<IHostTextLine> line;
    ThrowIfFailed(host->GetItem(0, line.Put()));
    ComPtr<IHostTextItem> item;
    ThrowIfFailed(line->GetItem(1, item.Put()));
    BStr s;
    // The text is read through a further interface of the same item, which the ComPtr conversion
    // asks for.
    ThrowIfFailed(ComPtr<IHostTextItemParams>(item)->GetStr(s.Put()));
    EXPECT_EQ(s.Str(), u"[T]3");

    Host2D::ShowErrorText(u"Файл не прочитан");
    // Comparing with a list of exactly one text also shows that Reset left none from an earlier
    // test.
    EXPECT_EQ(Host().errorTexts(), std::vector<std::u16string>{u"Файл не прочитан"});
}

// Follows one line from a drawing through the copy buffer into the second of two 3D objects, then
// through a save, a load and a second save. Drawing into a 3D object is possible only between
// BeginEdit and EndEdit, and the test checks both sides of that span.
TEST_F(ExchangeServices, ThreeDObjectsHoldTheBufferInsertedWhileTheyAreEdited) {
    standin::Document& drawing = Host().NewDrawing();
    AddLayer(drawing, 3, u"Контур");
    auto& line = Add<standin::LineObject>(drawing, 0);
    line.layer = 3;
    line.p2 = {10, 0};
    // The buffer is filled before the part document exists, so its contents have to carry the line
    // and its layer from one document to the other.
    Host().CopyToBuffer(drawing, {line.ref}, {0, 0});

    ComPtr<IHostDocuments> documents;
    ThrowIfFailed(standin::Application()->GetDocuments(documents.Put()));
    ComPtr<IHostDocument> added;
    ThrowIfFailed(documents->Add(kNewDocument3DPart, VARIANT_FALSE, added.Put()));
    ComPtr<IHostDocument3D> part3d(added);
    ASSERT_TRUE(part3d);
    ComPtr<IHostPart3D> part;
    ThrowIfFailed(part3d->GetTopPart(part.Put()));
    ComPtr<IUnknown> base;
    ThrowIfFailed(part->GetBaseObject(1, base.Put()));
    ASSERT_TRUE(base);
    ComPtr<IUnknown> none;
    // An unknown base object gives success and an empty pointer.
    ThrowIfFailed(part->GetBaseObject(9, none.Put()));
    EXPECT_FALSE(none);
    ComPtr<IHost3DObjectC> objects;
    ThrowIfFailed(ComPtr<IHostPart3DEx>(part)->GetObjectCollection(objects.Put()));

    // Base and name are set before Create, which marks the object as created. The returned
    // interface is the one with BeginEdit and EndEdit.
    auto addObject = [&](const char16_t* name) {
        ComPtr<IUnknown> object;
        ThrowIfFailed(objects->Add(object.Put()));
        ThrowIfFailed(ComPtr<IHost3DObjectB>(object)->SetBase(base.Get()));
        ThrowIfFailed(ComPtr<IHost3DObjectA>(object)->SetName(BStr(name).Get()));
        ThrowIfFailed(ComPtr<IHost3DObjectA>(object)->Create());
        return ComPtr<IHost3DObjectB>(object);
    };
    // This object is never edited; it is there to show that the insertion goes into the edited
    // object alone.
    addObject(u"Sheet1");
    ComPtr<IHost3DObjectB> second = addObject(u"Sheet2");
    // Converting a ComPtr to an interface the object does not offer at the moment gives an empty
    // pointer. The same document answers differently once an edit begins, so the interface has to
    // be asked for again after BeginEdit.
    EXPECT_FALSE(ComPtr<IHostDocument2DEx>(part3d)) << "no drawing services outside an edit";
    ThrowIfFailed(second->BeginEdit());
    ComPtr<IHostDocument2DEx> services(part3d);
    ASSERT_TRUE(services);
    ComPtr<IHostGroupsManager> groups;
    ThrowIfFailed(services->GetGroupsManager(groups.Put()));
    ComPtr<IHostGroup> group;
    ThrowIfFailed(groups->CreateGroup(1, BStr(u"").Get(), group.Put()));
    // The buffer is inserted through the group while it is open, and Store comes after, once the
    // group has its content.
    ThrowIfFailed(group->InsertFromBuffer(0, 0));
    ThrowIfFailed(group->Store());
    ThrowIfFailed(second->EndEdit());
    EXPECT_FALSE(ComPtr<IHostDocument2DEx>(part3d));

    // The part document added above has become the active one in place of the drawing.
    standin::Document& document = *Host().ActiveDocument();
    // Stops the test here if the count is wrong, as the checks below index the list.
    ASSERT_EQ(document.objects3D.size(), 2u);
    EXPECT_EQ(document.objects3D[1].name, u"Sheet2");
    EXPECT_EQ(document.objects3D[1].base, 1);
    EXPECT_TRUE(document.objects3D[1].created);
    // Each 3D object has a view of its own for its contents; the first one's is empty, the second
    // one's holds the copied line.
    EXPECT_TRUE(document.ViewObjects(document.objects3D[0].contentsView).empty());
    const std::vector<standin::Object*> contents = document.ViewObjects(document.objects3D[1].contentsView);
    ASSERT_EQ(contents.size(), 1u);
    EXPECT_EQ(dynamic_cast<standin::LineObject&>(*contents[0]).p2.x, 10);

    // The part file keeps the tree with its contents, and opens again unchanged.
    ThrowIfFailed(added->SaveAs(BStr(Utf8ToUtf16((folder / "sheets.zpt").string())).Get()));
    standin::Document* opened = standin::OpenDocumentFile(Utf8ToUtf16((folder / "sheets.zpt").string()), false);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->kind, standin::kDocument3DPart);
    ASSERT_EQ(opened->objects3D.size(), 2u);
    EXPECT_EQ(opened->objects3D[0].name, u"Sheet1");
    const std::vector<standin::Object*> reopened = opened->ViewObjects(opened->objects3D[1].contentsView);
    ASSERT_EQ(reopened.size(), 1u);
    // Looked up by the number the reopened line carries, so this fails if either the line's layer
    // or the view's list of layers was lost in the file.
    const standin::Layer* layer = opened->FindView(opened->objects3D[1].contentsView)->FindLayerByNumber(reopened[0]->layer);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name, u"Контур");
    ASSERT_TRUE(standin::SaveDocumentFile(*opened, Utf8ToUtf16((folder / "again.zpt").string())));
    // Saving what was loaded must give the same bytes, which shows up anything that is written to
    // the file but dropped or altered on loading.
    EXPECT_EQ(Contents(folder / "sheets.zpt"), Contents(folder / "again.zpt"));
}

}  // namespace
