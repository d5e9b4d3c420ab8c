// Reading DXF files written by ezdxf into stand-in drawings: the objects of each entity in every
// version, the line styles the entities' attributes give, texts in their code pages, and blocks
// exploded where they are inserted.
#include "standin/dxf/tests/dxf_files.h"

#include <cmath>

namespace nesting::dxf_testing {
namespace {

using nlohmann::json;

// Points are x, y and an optional third value, the bulge of the segment that starts there. The
// attributes are merged last, so a key given there replaces the default, including "closed".
json Polyline(std::vector<std::vector<double>> points, json attributes = json::object()) {
    json e = {{"type", "polyline"}, {"points", points}, {"closed", true}};
    e.update(attributes);
    return e;
}

// A part as a user draws it: an outline with a rounded corner and a hole, its attribute texts, a
// block of a bolt hole inserted twice the size, and a hatch and a dimension that are no part.
json PartSpec(const std::string& version) {
    // The bulge 0.5 is the tangent of a quarter of the arc's angle, so the first side turns
    // through about 106 degrees. Line weights are hundredths of a millimetre: 18 ends up as
    // THICK_0.18 in the style name.
    json entities = {Polyline({{0, 0, 0.5}, {100, 0}, {100, 50}, {0, 50}},
                              {{"layer", "CUT"}, {"linetype", "CONTINUOUS"}, {"lineweight", 18}}),
                     {{"type", "circle"}, {"center", {50, 25}}, {"radius", 5}, {"layer", "CUT"}},
                     {{"type", "text"}, {"text", "[M]Ст3"}, {"insert", {5, 5}}, {"height", 5}, {"layer", "TEXT"}},
                     {{"type", "insert"}, {"name", "HOLE"}, {"insert", {20, 20}}, {"xscale", 2}, {"yscale", 2}, {"layer", "CUT"}},
                     {{"type", "dimension"}, {"base", {0, 60}}, {"p1", {0, 50}}, {"p2", {100, 50}}}};
    // R12 has neither MTEXT nor HATCH, so these two go into the later versions only. The mtext
    // adds one object to the expected count and the hatch none: four objects for R12, five
    // otherwise.
    if (version != "R12") {
        entities.push_back({{"type", "mtext"}, {"text", "[Q]2\\P[T]3"}, {"insert", {5, 45}}});
        entities.push_back({{"type", "hatch"}, {"points", {{60, 10}, {70, 10}, {70, 20}}}});
    }
    // The polyline names no colour of its own, so its green comes from colour 3 of layer CUT. The
    // block's circle lies on layer 0 so that the insert's layer can replace it.
    return {{"version", version},
            {"encoding", "cp1251"},
            {"layers", {{{"name", "CUT"}, {"color", 3}}, {{"name", "TEXT"}, {"color", 1}}}},
            {"blocks", {{"HOLE", {{"entities", {{{"type", "circle"}, {"center", {0, 0}}, {"radius", 3}, {"layer", "0"}}}}}}}},
            {"entities", entities}};
}

class EveryVersion : public DxfFiles, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryVersion, GivesThePartsObjects) {
    const std::string version = GetParam();
    ASSERT_EQ(Read(Written(PartSpec(version), "part.dxf")), u"");

    const auto polylines = ObjectsOf<standin::PolylineObject>();
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_TRUE(polylines[0]->closed);
    ASSERT_EQ(polylines[0]->vertices.size(), 4u);
    ASSERT_EQ(polylines[0]->bulges.size(), 4u);
    EXPECT_DOUBLE_EQ(polylines[0]->bulges[0], 0.5);
    EXPECT_DOUBLE_EQ(polylines[0]->vertices[2].x, 100);
    EXPECT_EQ(LayerName(*polylines[0]), u"CUT");
    // R12 knows no line weights: the file's default weight counts.
    EXPECT_EQ(StyleName(*polylines[0]),
              version == "R12" ? u"CONTINUOUS_RGB_0_255_0_THICK_0.25" : u"CONTINUOUS_RGB_0_255_0_THICK_0.18");

    const auto circles = ObjectsOf<standin::CircleObject>();
    ASSERT_EQ(circles.size(), 2u) << "the hole and the inserted bolt hole; hatch and dimension left out";
    // The objects come in drawing order, so the second circle is the one from the block: radius 3
    // times the scale 2 gives 6, and its centre, the block's origin, lands on the insertion point.
    EXPECT_DOUBLE_EQ(circles[1]->radius, 6);
    EXPECT_DOUBLE_EQ(circles[1]->centre.x, 20);
    EXPECT_EQ(LayerName(*circles[1]), u"CUT") << "a block's layer-0 entity takes the insert's layer";
    EXPECT_EQ(Active().ViewObjects(0).size(), version == "R12" ? 4u : 5u);

    const auto texts = ObjectsOf<standin::TextObject>();
    ASSERT_EQ(texts.size(), version == "R12" ? 1u : 2u);
    ASSERT_EQ(texts[0]->lines.size(), 1u);
    EXPECT_EQ(texts[0]->lines[0][0].text, u"[M]Ст3");
    EXPECT_DOUBLE_EQ(texts[0]->lines[0][0].height, 5);
    EXPECT_EQ(LayerName(*texts[0]), u"TEXT");
    if (version != "R12") {
        // The \P in the mtext splits it into two lines of one text object, not into two objects.
        ASSERT_EQ(texts[1]->lines.size(), 2u);
        EXPECT_EQ(texts[1]->lines[0][0].text, u"[Q]2");
        EXPECT_EQ(texts[1]->lines[1][0].text, u"[T]3");
    }

    // Layers in the order of the file's table, the first taking the drawing's layer 0.
    const auto& layers = Active().views[0].layers;
    // The part's spec names two layers, CUT and TEXT, which end up at indexes 2 and 3. The layer
    // at index 1 is counted here but not compared.
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0].name, u"0");
    EXPECT_EQ(layers[2].name, u"CUT");
    EXPECT_EQ(layers[2].number, 2);
    // The host keeps red in the low byte. The true_color values in the specs have blue there, so
    // the two notations must not be mixed: 0x0000FF is red here and blue there.
    EXPECT_EQ(layers[3].color, 0x0000FFu) << "ACI 1 as the host's red";
}

INSTANTIATE_TEST_SUITE_P(Versions, EveryVersion, ::testing::Values("R12", "R2000", "R2018"));

// One set of entity attributes and the line style they must lead to. The number in hostStyle is
// compared only when the style name is empty.
struct StyleCase {
    const char* name;
    json attributes;
    std::u16string style;  // the user style's name, or empty for a host style
    int hostStyle = 0;
};

class Styles : public DxfFiles, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(Styles, ComeFromTheResolvedAttributes) {
    const StyleCase& c = GetParam();
    // True colours come with R2004 and later.
    json spec = {{"version", "R2018"},
                 {"linetypes", {"Z5LT_BASIC", "DASHED"}},
                 {"layers", {{{"name", "GREEN"}, {"color", 3}, {"lineweight", 35}, {"linetype", "DASHED"}}}},
                 {"entities", {Polyline({{0, 0}, {10, 0}, {10, 10}}, c.attributes)}}};
    // Layer GREEN carries a colour, a weight and a line type, so a polyline that gives nothing but
    // this layer must take all three from it: colour 3, weight 35 and DASHED become
    // DASHED_RGB_0_255_0_THICK_0.35.
    ASSERT_EQ(Read(Written(spec, "style.dxf")), u"");
    const auto polylines = ObjectsOf<standin::PolylineObject>();
    ASSERT_EQ(polylines.size(), 1u);
    if (c.style.empty()) {
        EXPECT_EQ(polylines[0]->style, c.hostStyle);
    } else {
        // User styles are numbered above 100, which keeps them apart from the host styles expected
        // in the other branch, here 1 and 4.
        EXPECT_GT(polylines[0]->style, 100);
        EXPECT_EQ(StyleName(*polylines[0]), c.style);
    }
}

// The style name keeps the line type's spelling, so CONTINUOUS and Continuous give different
// names. Colour 7 is written as 0_0_0, and weight 100 as 1 without decimals. A polyline width
// gives a POLYLINE_STYLE name that holds no line type. Colour 7 on a continuous line without a
// weight is host style 1, but with an explicit weight of 25 it becomes a user style.
INSTANTIATE_TEST_SUITE_P(
    Attributes, Styles,
    ::testing::Values(
        StyleCase{"GreenThin", {{"linetype", "CONTINUOUS"}, {"true_color", 0x00FF00}, {"lineweight", 18}},
                  u"CONTINUOUS_RGB_0_255_0_THICK_0.18"},
        StyleCase{"GreenPolylineWidth", {{"true_color", 0x00FF00}, {"width", 0.18}}, u"POLYLINE_STYLE_0.18_RGB_0_255_0"},
        StyleCase{"ForegroundWithWeight", {{"linetype", "Continuous"}, {"color", 7}, {"lineweight", 25}},
                  u"Continuous_RGB_0_0_0_THICK_0.25"},
        StyleCase{"BlueBasic", {{"linetype", "Z5LT_BASIC"}, {"true_color", 0x0080FF}, {"lineweight", 60}},
                  u"Z5LT_BASIC_RGB_0_128_255_THICK_0.6"},
        StyleCase{"MagentaThin", {{"linetype", "Continuous"}, {"color", 6}, {"lineweight", 18}},
                  u"Continuous_RGB_255_0_255_THICK_0.18"},
        StyleCase{"MagentaPolylineWidth", {{"color", 6}, {"width", 0.18}}, u"POLYLINE_STYLE_0.18_RGB_255_0_255"},
        StyleCase{"MagentaThick", {{"linetype", "Continuous"}, {"color", 6}, {"lineweight", 100}},
                  u"Continuous_RGB_255_0_255_THICK_1"},
        StyleCase{"ForegroundDefault", {{"linetype", "CONTINUOUS"}, {"color", 7}}, u"", 1},
        StyleCase{"ByLayer", {{"layer", "GREEN"}}, u"DASHED_RGB_0_255_0_THICK_0.35"},
        StyleCase{"HostStyleByName", {{"linetype", "HOST_STYLE_4"}, {"color", 7}}, u"", 4},
        StyleCase{"PaletteHue", {{"color", 150}, {"lineweight", 25}}, u"Continuous_RGB_0_127_255_THICK_0.25"},
        StyleCase{"PalettePastel", {{"color", 23}, {"lineweight", 25}}, u"Continuous_RGB_165_103_82_THICK_0.25"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DxfFiles, TextsAreReadInTheirCodePages) {
    // The check mark has no place in Windows-1251, so the R2000 file has to carry it as a \U+XXXX
    // escape, while the R2018 file is UTF-8 and can hold it directly. Both must read the same.
    const json entities = {{{"type", "text"}, {"text", "Лист ✓ %%c20 %%p0.1 90%%d"}, {"insert", {0, 0}}},
                           {{"type", "mtext"}, {"text", "{\\fArial|b1;Деталь}\\P\\H2.5;[T]2.5\\Pa\\~b {\\C1;c}"}, {"insert", {0, 9}}}};
    for (const char* version : {"R2000", "R2018"}) {
        SCOPED_TRACE(version);
        // Each round writes texts.dxf anew and reads it into a new drawing, so the two text
        // objects counted below belong to the current version alone.
        ASSERT_EQ(Read(Written({{"version", version}, {"encoding", "cp1251"}, {"entities", entities}}, "texts.dxf")), u"");
        const auto texts = ObjectsOf<standin::TextObject>();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->lines[0][0].text, u"Лист ✓ ⌀20 ±0.1 90°") << "the check mark is outside 1251";
        // Two \P codes make three lines. The braces and the font, height and colour codes go away
        // together with their values up to the semicolon, so \H2.5;[T]2.5 leaves [T]2.5.
        ASSERT_EQ(texts[1]->lines.size(), 3u);
        EXPECT_EQ(texts[1]->lines[0][0].text, u"Деталь");
        EXPECT_EQ(texts[1]->lines[1][0].text, u"[T]2.5");
        // The code \~ stands for a no-break space and must come back as U+00A0, whereas the
        // ordinary space before the brace stays as it is.
        EXPECT_EQ(texts[1]->lines[2][0].text, u"a\u00A0b c");
    }
}

TEST_F(DxfFiles, BlocksAreExplodedAsTheyAreInserted) {
    // The base point (10, 0) is where the line starts and the arc has its centre, so both coincide
    // with the insertion point whatever the scale or rotation. Colour 0 means BYBLOCK.
    const json block = {{"base", {10, 0}},
                        {"entities",
                         {{{"type", "line"}, {"start", {10, 0}}, {"end", {20, 0}}, {"layer", "0"}, {"color", 0}},
                          {{"type", "arc"}, {"center", {10, 0}}, {"radius", 5}, {"start_angle", 0}, {"end_angle", 90},
                           {"layer", "KEEP"}}}}};
    const json spec = {
        {"version", "R2000"},
        {"layers", {{{"name", "L1"}}, {{"name", "KEEP"}}}},
        {"blocks", {{"B", block}, {"OUTER", {{"entities", {{{"type", "insert"}, {"name", "B"}, {"insert", {0, 0}}}}}}}}},
        {"entities",
         {{{"type", "insert"}, {"name", "B"}, {"insert", {100, 100}}, {"rotation", 90}, {"xscale", 2}, {"yscale", 2},
           {"layer", "L1"}, {"color", 1}},
          {{"type", "insert"}, {"name", "B"}, {"insert", {0, 200}}, {"xscale", -1}},
          {{"type", "insert"}, {"name", "OUTER"}, {"insert", {0, 300}}, {"columns", 3}, {"column_spacing", 50}}}}};
    ASSERT_EQ(Read(Written(spec, "blocks.dxf")), u"");
    const auto lines = ObjectsOf<standin::LineObject>();
    const auto arcs = ObjectsOf<standin::ArcObject>();
    // The first two inserts give one line and one arc each. The third repeats OUTER in three
    // columns, and each copy brings in B once more, which makes five of both.
    ASSERT_EQ(lines.size(), 5u);
    ASSERT_EQ(arcs.size(), 5u);

    // Turned by 90 degrees and scaled by 2 about the block's base point, at the insertion point.
    EXPECT_NEAR(lines[0]->p1.x, 100, 1e-9);
    // The line's end lies 10 to the right of the base point; scaled by 2 that is 20, turned by 90
    // degrees it points up, and from (100, 100) it reaches (100, 120).
    EXPECT_NEAR(lines[0]->p2.y, 120, 1e-9);
    EXPECT_EQ(LayerName(*lines[0]), u"L1");
    EXPECT_EQ(StyleName(*lines[0]), u"Continuous_RGB_255_0_0_THICK_0.25") << "BYBLOCK takes the insert's red";
    EXPECT_EQ(LayerName(*arcs[0]), u"KEEP") << "an entity on a named layer keeps it";
    EXPECT_DOUBLE_EQ(arcs[0]->radius, 10);
    EXPECT_TRUE(arcs[0]->ccw);

    // Mirrored: the arc runs the other way round.
    EXPECT_NEAR(lines[1]->p2.x, -10, 1e-9);
    // A mirror reverses the turning sense but keeps start and end in their roles. The arc's end, 5
    // above its centre in the block, therefore stays p2 and lands at (0, 205).
    EXPECT_FALSE(arcs[1]->ccw);
    EXPECT_NEAR(arcs[1]->p2.x, 0, 1e-9);
    EXPECT_NEAR(arcs[1]->p2.y, 205, 1e-9);

    // Nested, three columns 50 apart.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(lines[2 + i]->p1.x, 50.0 * i, 1e-9);
}

TEST_F(DxfFiles, ArcsOfABlockScaledUnequallyAreRefused) {
    // Scales of 2 and 1 would turn the circle into an ellipse, so the file is refused rather than
    // the circle read with a wrong shape.
    const json spec = {{"version", "R2000"},
                       {"blocks", {{"ROUND", {{"entities", {{{"type", "circle"}, {"center", {0, 0}}, {"radius", 1}}}}}}}},
                       {"entities", {{{"type", "insert"}, {"name", "ROUND"}, {"insert", {0, 0}}, {"xscale", 2}, {"yscale", 1}}}}};
    const std::u16string error = Read(Written(spec, "ellipse.dxf"));
    EXPECT_NE(error.find(u"unequal scales"), std::u16string::npos) << Utf16ToUtf8(error);
    // Read makes the new drawing before it converts, so there is an active drawing to look at even
    // after a refusal.
    EXPECT_TRUE(Active().ViewObjects(0).empty()) << "nothing of a refused file is read";
}

TEST_F(DxfFiles, EntitiesFacingDownAreTurnedOver) {
    // With the extrusion (0, 0, -1) the entity's own x axis points to the world's negative x,
    // while y keeps its direction. The centre (10, 0) becomes (-10, 0), the start (15, 0) becomes
    // (-15, 0), the end (10, 5) becomes (-10, 5), and the arc runs clockwise. The circle after it
    // has no extrusion and checks that the flip does not carry over.
    const json spec = {{"version", "R2000"},
                       {"entities",
                        {{{"type", "arc"}, {"center", {10, 0}}, {"radius", 5}, {"start_angle", 0}, {"end_angle", 90},
                          {"extrusion", {0, 0, -1}}},
                         {{"type", "circle"}, {"center", {10, 0}}, {"radius", 5}}}}};
    ASSERT_EQ(Read(Written(spec, "down.dxf")), u"");
    const auto arcs = ObjectsOf<standin::ArcObject>();
    const auto circles = ObjectsOf<standin::CircleObject>();
    ASSERT_EQ(arcs.size(), 1u);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(arcs[0]->centre.x, -10, 1e-9);
    EXPECT_NEAR(arcs[0]->p1.x, -15, 1e-9);
    EXPECT_NEAR(arcs[0]->p2.y, 5, 1e-9);
    EXPECT_FALSE(arcs[0]->ccw);
    EXPECT_NEAR(circles[0]->centre.x, 10, 1e-9) << "the next entity faces up again";
}

}  // namespace
}  // namespace nesting::dxf_testing
