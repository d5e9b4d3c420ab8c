// A drawing just converted from DXF, built here object by object: which closed curves are part
// outlines by style and type, where every object goes, the attribute texts and the layers left.
#include "host/exchange/part_import.h"
#include "host/exchange/tests/exchange_fixture.h"
#include "host/access/host2d_objects.h"
#include "host/entry/resource_strings.h"
#include "standin/automation.h"

namespace nesting {
namespace {

using standin::Host;
using testing_support::ExchangeFixture;

class ImportedDocument : public ExchangeFixture {
protected:
    void SetUp() override {
        ExchangeFixture::SetUp();
        converted_ = &Host().NewDrawing(false);
    }
    // The host takes over the new object and gives it a number. The reference returned is to the
    // object the document holds under that number, so later changes by a test reach the drawing
    // itself.
    template <class T>
    T& Add(int layer = 0, int style = 1) {
        const std::uint32_t ref = Host().AddObjectTo(*converted_, 0, 0, std::make_unique<T>());
        T& object = dynamic_cast<T&>(*converted_->Find(ref));
        object.layer = layer;
        object.style = style;
        return object;
    }
    standin::PolylineObject& Square(int style, int layer = 0) {
        auto& p = Add<standin::PolylineObject>(layer, style);
        p.vertices = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        p.closed = true;
        return p;
    }
    standin::CircleObject& Circle(int style, int layer = 0) {
        auto& c = Add<standin::CircleObject>(layer, style);
        c.radius = 3;
        return c;
    }
    // All items go into one line of one text object, which lets a case put two attributes into a
    // single text.
    standin::TextObject& Text(std::vector<std::u16string> items) {
        auto& t = Add<standin::TextObject>();
        std::vector<standin::TextItem> line;
        for (const std::u16string& item : items) line.push_back({item, 3.5});
        t.lines = {line};
        return t;
    }
    // The count is the total wanted, not the number added. Layer 0 is there already, so
    // AddLayers(6) adds the numbers 1 to 5, named DXF1 to DXF5.
    void AddLayers(int count) {
        for (int i = 1; i < count; ++i) AddLayer(*converted_, 0, i, u"DXF" + Utf8ToUtf16(std::to_string(i)));
    }
    // True when the drawing has an outline and so counts as a part.
    bool Prepare() { return PrepareImportedDocument(ComPtr<IHostDocument>(standin::DocumentInterface(converted_->id)), record); }
    // Gives the number by which the document knows a user style, since objects hold numbers and
    // the rules under test go by names.
    int Style(const char16_t* name) { return converted_->UserLineStyle(name); }

    standin::Document* converted_ = nullptr;
    PartRecord record;
};

// One closed curve and what should become of it. The last field says whether it counts as a part
// outline, and the test derives the expected layer and style from that.
struct CurveCase {
    const char* name;
    const char16_t* style;  // a user style, or null for the host's style 5
    bool circle;
    bool outline;
};

class ClosedCurves : public ImportedDocument, public ::testing::WithParamInterface<CurveCase> {};

// The curve starts on layer 4, which is none of the three import layers, so a curve that was moved
// can be told from one that stayed.
TEST_P(ClosedCurves, GoWhereTheirStyleAndTypeSay) {
    const CurveCase& c = GetParam();
    const int style = c.style ? Style(c.style) : 5;
    // The two branches have different types, and the cast of one to the common base lets the
    // conditional yield a reference without a copy.
    standin::Object& curve = c.circle ? static_cast<standin::Object&>(Circle(style, 4)) : Square(style, 4);
    Square(Style(u"Continuous_RGB_0_0_0_THICK_0.25"));  // an outline, so that the drawing is a part
    EXPECT_TRUE(Prepare());
    if (!c.style) {
        EXPECT_EQ(curve.layer, 4) << "a curve in a host style keeps its layer and style";
        EXPECT_EQ(curve.style, 5);
    } else {
        // An outline ends on layer 0 in style 1. Any other closed curve in a user style ends on
        // layer 2 in style 2.
        EXPECT_EQ(curve.layer, c.outline ? 0 : 2);
        EXPECT_EQ(curve.style, c.outline ? 1 : 2);
    }
}

// The green styles mark an outline only on a polyline, and a green circle is no outline. The
// black, blue and magenta styles listed here mark one on a circle as well. Names are compared with
// their case: a small first letter in the black style is enough to make it an unknown one.
INSTANTIATE_TEST_SUITE_P(
    Styles, ClosedCurves,
    ::testing::Values(CurveCase{"GreenPolyline", u"CONTINUOUS_RGB_0_255_0_THICK_0.18", false, true},
                      CurveCase{"GreenCircle", u"CONTINUOUS_RGB_0_255_0_THICK_0.18", true, false},
                      CurveCase{"GreenWidePolyline", u"POLYLINE_STYLE_0.18_RGB_0_255_0", false, true},
                      CurveCase{"GreenWideCircle", u"POLYLINE_STYLE_0.18_RGB_0_255_0", true, false},
                      CurveCase{"BlackCircle", u"Continuous_RGB_0_0_0_THICK_0.25", true, true},
                      CurveCase{"BlueCircle", u"Z5LT_BASIC_RGB_0_128_255_THICK_0.6", true, true},
                      CurveCase{"MagentaCircle", u"Continuous_RGB_255_0_255_THICK_0.18", true, true},
                      CurveCase{"MagentaWideCircle", u"POLYLINE_STYLE_0.18_RGB_255_0_255", true, true},
                      CurveCase{"MagentaThickCircle", u"Continuous_RGB_255_0_255_THICK_1", true, true},
                      CurveCase{"OtherStyle", u"DASHED_RGB_0_0_255_THICK_0.5", false, false},
                      CurveCase{"SpeltOtherwise", u"continuous_RGB_0_0_0_THICK_0.25", true, false},
                      CurveCase{"HostStyle", nullptr, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The line has an outline style, but being open it cannot be an outline. Prepare returns false and
// has nevertheless moved both objects to layer 1.
TEST_F(ImportedDocument, OpenCurvesAndTextsGoToTheLabelLayer) {
    auto& line = Add<standin::LineObject>(3, Style(u"Continuous_RGB_0_0_0_THICK_0.25"));
    line.p2 = {5, 5};
    standin::TextObject& name = Text({u"Плита"});
    EXPECT_FALSE(Prepare()) << "no outline";
    EXPECT_EQ(line.layer, 1);
    EXPECT_EQ(name.layer, 1);
}

TEST_F(ImportedDocument, AnEmptyDrawingIsNoPart) { EXPECT_FALSE(Prepare()); }

// The items of one text, followed by what should hold after reading: whether the text is gone, and
// the three fields of the record.
struct AttributeCase {
    const char* name;
    std::vector<std::u16string> items;
    bool deleted;
    std::int32_t copies;
    double thickness;
    std::u16string material;
};

class AttributeTexts : public ImportedDocument, public ::testing::WithParamInterface<AttributeCase> {};

// The record starts with 1 copy, a thickness of 1.5 and the material "before", so each case shows
// both the field that changes and those that must stay.
TEST_P(AttributeTexts, AreReadIntoTheRecord) {
    const AttributeCase& c = GetParam();
    // Only the reference number is kept, because the text object itself may be deleted by the call
    // under test.
    const std::uint32_t ref = Text(c.items).ref;
    record = PartRecord{u"part.zdg", u"before", 1, 1.5};
    ReadPartAttributeTexts(ComPtr<IHostDrawingObject>(Host2D::GetObjectInterface(ref, 0)), record);
    EXPECT_EQ(converted_->Find(ref) == nullptr, c.deleted);
    EXPECT_EQ(record.copies, c.copies);
    EXPECT_DOUBLE_EQ(record.thickness, c.thickness);
    EXPECT_EQ(record.material, c.material);
    // Counting the calls catches a second deletion of the same text, which looking for the object
    // afterwards would not reveal.
    EXPECT_EQ(Host().faults().Calls("IHostDrawingObject::Delete"), c.deleted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Items, AttributeTexts,
    ::testing::Values(AttributeCase{"Copies", {u"[Q]12"}, true, 12, 1.5, u"before"},
                      AttributeCase{"Thickness", {u"[T]2.5"}, true, 1, 2.5, u"before"},
                      AttributeCase{"Material", {u"[M]Ст3"}, true, 1, 1.5, u"Ст3"},
                      AttributeCase{"OtherLetter", {u"[X]abc"}, true, 1, 1.5, u"before"},
                      AttributeCase{"NoValue", {u"[Q]"}, false, 1, 1.5, u"before"},
                      AttributeCase{"NoNumber", {u"[Q]many"}, true, 0, 1.5, u"before"},
                      AttributeCase{"BlanksAndTail", {u"[T]  3.25 mm"}, true, 1, 3.25, u"before"},
                      AttributeCase{"PlainText", {u"Плита"}, false, 1, 1.5, u"before"},
                      // Both items are read before the text goes, and it goes once.
                      AttributeCase{"TwoInOneText", {u"[Q]2", u"[T]3"}, true, 2, 3, u"before"},
                      AttributeCase{"LastOfAKindWins", {u"[Q]2", u"[Q]5"}, true, 5, 1.5, u"before"}),
    [](const auto& info) { return std::string(info.param.name); });

// A null text is allowed: the call returns without an exception and the record keeps its values.
TEST_F(ImportedDocument, ANullTextReadsNothing) {
    record = PartRecord{u"part.zdg", u"before", 1, 1.5};
    ReadPartAttributeTexts(nullptr, record);
    EXPECT_EQ(record.copies, 1);
}

// Texts are no curves: they count as open and go to the label layer with their attributes read.
TEST_F(ImportedDocument, ObjectsThatAreNoCurvesCountAsOpen) {
    // Without this outline Prepare would return false, whatever the texts hold.
    Square(Style(u"Continuous_RGB_0_0_0_THICK_0.25"));
    Text({u"[Q]4"});
    standin::TextObject& name = Text({u"Плита"});
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(record.copies, 4);
    EXPECT_EQ(name.layer, 1);
}

TEST_F(ImportedDocument, AViewOfSixLayersKeepsTheThreeImportLayers) {
    AddLayers(6);
    // The square starts on the last layer, number 5. As an outline it moves to layer 0, so its old
    // layer is empty and can go with the layers 3 and 4.
    Square(Style(u"Continuous_RGB_0_0_0_THICK_0.25"), 5);
    EXPECT_TRUE(Prepare());
    const auto& layers = converted_->views[0].layers;
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].name, u"Системный слой");
    EXPECT_EQ(layers[1].name, u"Обозначение");
    EXPECT_EQ(layers[2].name, u"Притыкания");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layers[static_cast<std::size_t>(i)].number, i);
}

// With fewer than three layers the layers made for the map stand after the others; deleting
// everything after the first three took the curves of layer 2 along.
TEST_F(ImportedDocument, AViewOfOneLayerKeepsTheCurvesOfEveryImportLayer) {
    // The view starts with this single layer, so layers 1 and 2 have to be made and layer 0 has to
    // lose its old name.
    converted_->views[0].layers[0].name = u"0";
    Square(Style(u"Continuous_RGB_0_0_0_THICK_0.25"));
    // A dashed circle is no outline and belongs on layer 2, the one whose contents are at stake
    // here.
    const std::uint32_t other = Circle(Style(u"DASHED_RGB_0_0_255_THICK_0.5")).ref;
    EXPECT_TRUE(Prepare());
    ASSERT_NE(converted_->Find(other), nullptr);
    EXPECT_EQ(converted_->Find(other)->layer, 2);
    const auto& layers = converted_->views[0].layers;
    ASSERT_EQ(layers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layers[static_cast<std::size_t>(i)].number, i);
        EXPECT_EQ(layers[static_cast<std::size_t>(i)].name, LoadResString(kImportLayerStrings[static_cast<std::size_t>(i)]));
    }
}

// A closed curve in a host style keeps its layer, and so the layer stays.
TEST_F(ImportedDocument, ALayerStillHoldingACurveStays) {
    AddLayers(5);
    Square(Style(u"Continuous_RGB_0_0_0_THICK_0.25"));
    // Style 1 is a host style, so this circle stays on layer 4. Of the five layers only the empty
    // layer 3 goes, which leaves four.
    const std::uint32_t kept = Circle(1, 4).ref;
    EXPECT_TRUE(Prepare());
    ASSERT_NE(converted_->Find(kept), nullptr);
    EXPECT_EQ(converted_->views[0].layers.size(), 4u);
    EXPECT_NE(converted_->views[0].FindLayerByNumber(4), nullptr);
}

TEST_F(ImportedDocument, LayersAreNamedByNumber) {
    AddLayers(3);
    ComPtr<IHostView> view(Host2D::GetObjectInterface(converted_->views[0].ref, 0));
    NameImportLayers(view, 2, u"Притыкания");
    EXPECT_EQ(converted_->views[0].FindLayerByNumber(2)->name, u"Притыкания");
    // The view has only the layers 0 to 2. A number that is not found is passed over silently,
    // whereas a null view throws.
    NameImportLayers(view, 9, u"none");
    EXPECT_EQ(converted_->views[0].FindLayerByName(u"none"), nullptr);
    EXPECT_THROW(NameImportLayers(nullptr, 0, u"x"), ComError);
}

}  // namespace
}  // namespace nesting
