// Writing stand-in drawings as DXF files: ezdxf reads what is written without an auditor error,
// finds the drawing's closed outlines with their areas, its layers and the attributes of its line
// styles; and reading the file back gives the drawing's geometry, layers and styles again.
#include "standin/curve_pieces.h"
#include "standin/dxf/tests/dxf_files.h"
#include "standin/dxf/tests/drawing_outlines.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace nesting::dxf_testing {
namespace {

using nlohmann::json;
using standin::Host;

// The document takes the object over, so it is looked up again by its reference to be filled in.
// Parent 0 puts it directly in the view; a macro's or fill's reference makes it part of that
// object. The cast throws if the object found is of another type.
template <class T>
T& Add(standin::Document& document, int view, int layer, int style, std::uint32_t parent = 0) {
    const std::uint32_t ref = Host().AddObjectTo(document, view, parent, std::make_unique<T>());
    T& object = dynamic_cast<T&>(*document.Find(ref));
    object.layer = layer;
    object.style = style;
    return object;
}

// A drawing with what a nesting map holds: a scaled view of a sheet, parts as macro objects turned
// on it, user and host line styles, a polyline with a width, texts (one outside Windows-1251) and
// a fill whose boundary is no outline of the map.
standin::Document& MapDrawing() {
    standin::Document& d = Host().NewDrawing();
    standin::View& v0 = d.views[0];
    // The layer numbers 1 and 5 leave a gap, so objects have to find their layer by number and not
    // by index. The second layer is hidden, which must survive writing and reading.
    v0.layers.push_back({Host().NewReference(), 1, u"Системный слой", 0x00FF00, true});
    v0.layers.push_back({Host().NewReference(), 5, u"Обозначение", 0x0000FF, false});
    const int green = d.UserLineStyle(u"CONTINUOUS_RGB_0_255_0_THICK_0.18");
    const int wide = d.UserLineStyle(u"POLYLINE_STYLE_0.18_RGB_255_0_255");
    const int blue = d.UserLineStyle(u"Z5LT_BASIC_RGB_0_128_255_THICK_0.6");

    auto& line = Add<standin::LineObject>(d, 0, 1, 4);
    line.p1 = {-50, -50};
    line.p2 = {-20, -50};
    auto& circle = Add<standin::CircleObject>(d, 0, 1, green);
    circle.centre = {200, 200};
    circle.radius = 12.5;
    auto& polyline = Add<standin::PolylineObject>(d, 0, 1, wide);
    polyline.vertices = {{300, 0}, {340, 0}, {340, 30}, {300, 30}};
    // There is one bulge for each vertex, for the side that starts there; the last belongs to the
    // closing side. The signs differ, so arcs of both directions are written.
    polyline.bulges = {0.4, 0, -0.25, 0};
    polyline.closed = true;
    auto& text = Add<standin::TextObject>(d, 0, 5, 1);
    text.anchor = {0, 100};
    text.lines = {{{u"[M]Ст3 ✓", 5}}};
    auto& note = Add<standin::TextObject>(d, 0, 5, 1);
    note.anchor = {0, 120};
    // The first line consists of two items and contains braces, which group formatting in MTEXT
    // and must come out as plain characters.
    note.lines = {{{u"Деталь", 3.5}, {u" {1}", 3.5}}, {{u"[Q]4", 3.5}}};
    auto& fill = Add<standin::FillObject>(d, 0, 0, 1);
    // The boundary repeats the circle above. If fills were written as outlines, the count of
    // closed outlines would be five and not four.
    auto& boundary = Add<standin::CircleObject>(d, 0, 0, 1, fill.ref);
    boundary.centre = {200, 200};
    boundary.radius = 12.5;

    standin::View& sheet = Host().AddView(d);
    sheet.x = 450;
    sheet.y = 118.5;
    // At this scale the rectangle of 3000 by 1500 measures 200 by 100 on the layout sheet, so a
    // writer that left out the view's scale would show in the areas.
    sheet.scale = 1.0 / 15.0;
    auto& rectangle = Add<standin::RectangleObject>(d, sheet.number, 0, blue);
    rectangle.length = 3000;
    rectangle.width = 1500;
    auto& part = Add<standin::MacroObject>(d, sheet.number, 0, 1);
    part.x = 500;
    part.y = 400;
    part.angle = 90;
    auto& outline = Add<standin::PolylineObject>(d, sheet.number, 0, green, part.ref);
    outline.vertices = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    outline.bulges = {0, 0.5, 0, 0};
    outline.closed = true;
    auto& arc = Add<standin::ArcObject>(d, sheet.number, 0, 2, part.ref);
    arc.centre = {50, 50};
    arc.radius = 20;
    arc.p1 = {70, 50};
    arc.p2 = {50, 70};
    // Clockwise from (70, 50) to (50, 70) is the long way round, three quarters of the circle. A
    // DXF arc has to express it counter-clockwise with the ends exchanged.
    arc.ccw = false;
    return d;
}

// One object as a reader sees it in layout-sheet coordinates: layer name, style, pieces and text.
std::string Description(standin::Document& d, const standin::Object& object, const standin::Affine& frame) {
    // Six fixed decimals let the descriptions be compared as strings, with the tiny rounding
    // differences of writing and reading left out.
    std::ostringstream s;
    s.precision(6);
    s << std::fixed;
    const standin::View* view = d.FindView(object.view);
    const standin::Layer* layer = view ? const_cast<standin::View*>(view)->FindLayerByNumber(object.layer) : nullptr;
    // The new drawing's first layer has no name, but reading a file names it "0". Both are
    // described as "0", so they compare equal.
    s << (layer && !layer->name.empty() ? Utf16ToUtf8(layer->name) : "0") << " | ";
    const std::u16string style = d.LineStyleName(object.style);
    // A host style has no name and is described by its number.
    s << (style.empty() ? std::to_string(object.style) : Utf16ToUtf8(style)) << " |";
    // DXF arcs run counter-clockwise: an arc's direction is no part of what is compared.
    for (standin::CurvePiece p : standin::PiecesInFrame(d, object, frame)) {
        if (p.arc && !p.ccw) p = p.Reversed();
        s << " " << p.a.x << "," << p.a.y << (p.arc ? " arc " : " - ") << p.b.x << "," << p.b.y;
    }
    if (auto* text = dynamic_cast<const standin::TextObject*>(&object)) {
        const standin::Point at = frame.Apply(text->anchor);
        s << " text " << at.x << "," << at.y;
        for (const auto& line : text->lines) {
            s << " [";
            // The items of a line are joined, because the division into items need not come back
            // from the file. The height is taken from the first item, so a line must not be empty.
            for (const standin::TextItem& item : line) s << Utf16ToUtf8(item.text);
            s << " " << line.front().height << "]";
        }
    }
    return s.str();
}

// Every object of the drawing but macro objects, fills and what fills hold.
std::vector<std::string> Descriptions(standin::Document& d) {
    std::vector<std::string> out;
    for (auto& [ref, object] : d.objects) {
        const int type = object->Type();
        // A macro object itself is left out, but what it holds is described where it stands on the
        // sheet. Its parts can thus match objects that stand alone in the drawing read back.
        if (type >= 1000 || type == standin::kTypeMacro || type == standin::kTypeFill) continue;
        if (const standin::Object* holder = d.Find(object->parent); holder && holder->Type() == standin::kTypeFill) continue;
        const standin::View& view = *d.FindView(object->view);
        // The object's own frame applies first and leads to the view; the view's scale and origin
        // then lead to the sheet. The other order would scale a macro object's position wrongly.
        const standin::Affine frame =
            standin::Compose(standin::Affine{view.scale, 0, 0, view.scale, view.x, view.y}, d.ToViewFrame(*object));
        out.push_back(Description(d, *object, frame));
    }
    // The two drawings need not hold their objects in the same order, so the lists are sorted
    // before they are compared.
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(DxfFiles, WrittenDrawingsPassTheAuditAndShowTheirOutlines) {
    standin::Document& drawing = MapDrawing();
    const std::filesystem::path file = File("map.dxf");
    ASSERT_EQ(Write(file), u"");

    const EzdxfReport report = CheckWithEzdxf(file);
    ASSERT_TRUE(report.readable);
    EXPECT_TRUE(report.clean) << report.json["errors"].dump();
    EXPECT_EQ(report.json["version"], "AC1015");
    EXPECT_EQ(report.json["encoding"], "cp1251");

    const std::vector<double> expected = OutlineAreas(drawing);
    // The four are the circle, the polyline with a width, the sheet's rectangle and the part's
    // outline. The line and the arc are open and do not count.
    ASSERT_EQ(expected.size(), 4u) << "the fill's boundary is no outline";
    EXPECT_TRUE(SameAreas(OutlineAreas(report), expected));

    std::map<std::string, json> layers;
    for (const json& layer : report.json["layers"]) layers[layer["name"]] = layer;
    ASSERT_TRUE(layers.count("Системный слой"));
    EXPECT_EQ(layers["Системный слой"]["color"], 3);
    ASSERT_TRUE(layers.count("Обозначение"));
    EXPECT_FALSE(layers["Обозначение"]["on"]);

    // The checks inside the loop run only for entities that match. The flags make the test fail
    // when no such entity was written at all.
    bool blue = false, wide = false, text = false;
    for (const json& e : report.json["entities"]) {
        if (e["linetype"] == "Z5LT_BASIC") {
            blue = true;
            EXPECT_EQ(e["true_color"], 0x0080FF);
            EXPECT_EQ(e["lineweight"], 60);
        }
        if (e["type"] == "LWPOLYLINE" && e["width"] == 0.18) wide = true;
        if (e["type"] == "MTEXT") {
            text = true;
            // Each MTEXT must be the two-line note, so the text of a single line has to be written
            // as another entity type.
            EXPECT_EQ(e["text"], "Деталь {1}\n[Q]4");
        }
    }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(wide);
    EXPECT_TRUE(text);
}

TEST_F(DxfFiles, WrittenDrawingsReadBackTheSame) {
    standin::Document& drawing = MapDrawing();
    // The descriptions are taken before Read makes another drawing the active one.
    const std::vector<std::string> expected = Descriptions(drawing);
    const std::filesystem::path file = File("map.dxf");
    ASSERT_EQ(Write(file), u"");
    ASSERT_EQ(Read(file), u"");
    standin::Document& back = Active();
    ASSERT_NE(&back, &drawing);
    EXPECT_EQ(Descriptions(back), expected);
    const standin::Layer* hidden = back.views[0].FindLayerByName(u"Обозначение");
    ASSERT_NE(hidden, nullptr);
    // DXF marks a layer that is off by a negative colour number, so the reader has to recover both
    // the hidden state and the red from one value.
    EXPECT_FALSE(hidden->visible);
    EXPECT_EQ(hidden->color, 0x0000FFu);
}

TEST_F(DxfFiles, AFileThatCannotBeWrittenIsReported) {
    MapDrawing();
    // The fixture creates its own folder but not this one below it, so the file cannot be opened
    // for writing.
    const std::u16string error = Write(File("missing-folder") / "map.dxf");
    EXPECT_NE(error.find(u"cannot be written"), std::u16string::npos) << Utf16ToUtf8(error);
}

}  // namespace
}  // namespace nesting::dxf_testing
