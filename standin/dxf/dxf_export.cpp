/*
 * Writes a document through dxflib in two passes. The first turns the objects into a flat list of
 * pieces with their sheet maps, layers and attributes, and collects the layers and line types they
 * use; the second writes the file's sections. The split is needed because the tables come before
 * the entities in the file and state their entry counts up front. The writer's steps therefore
 * have to run in the order Collect, Tables, Entities, with the header and the blocks written
 * between them by the exporting function.
 */
#include "standin/dxf/dxf_export.h"

#include "platform/text.h"
#include "standin/curve_pieces.h"
#include "standin/dxf/dxf_scanner.h"
#include "standin/dxf/dxf_styles.h"
#include "standin/dxf/dxf_text.h"

#include <dxflib/dl_dxf.h>

#include <cmath>
#include <map>
#include <memory>

namespace standin::dxf {
namespace {

constexpr double kRadian = 180.0 / 3.14159265358979323846;

// Characters DXF table names cannot hold.
std::u16string TableName(std::u16string name) {
    // An unnamed layer falls back to "0", the layer that the table is sure to contain.
    if (name.empty()) return u"0";
    // Each forbidden character is replaced one for one, so "A/B" becomes "A_B". Two names may
    // become equal this way and then share one table entry.
    for (char16_t& c : name)
        if (std::u16string_view(u"<>/\\\":;?*|=`").find(c) != std::u16string_view::npos) c = u'_';
    return name;
}

// Serves for map keys, while the names themselves are written in their own spelling. In both the
// Latin and the Cyrillic range the small letters lie 32 above their capitals.
std::u16string Upper(std::u16string text) {
    for (char16_t& c : text)
        if ((c >= u'a' && c <= u'z') || (c >= u'а' && c <= u'я')) c = static_cast<char16_t>(c - 32);
    return text;
}

std::string Encoded(const std::u16string& text) { return EncodeWindows1251(text); }

// An object to write: its leaf object, the map from its stored coordinates to layout-sheet
// coordinates, and the layer and attributes it is written with.
struct Piece {
    // Not owned: it points into the document, which must keep its objects until the entities are
    // written.
    const Object* object;
    Affine frame;
    std::u16string layer;
    LineAttributes attributes;
};

// Climbs the chain of parents until one is not found, so an object nested several levels down in a
// fill or contour is recognised too.
bool InsideFillOrContour(Document& document, const Object& object) {
    for (const Object* holder = document.Find(object.parent); holder; holder = document.Find(holder->parent))
        if (dynamic_cast<const FillObject*>(holder) || dynamic_cast<const ContourObject*>(holder)) return true;
    return false;
}

class Writer {
public:
    Writer(Document& document, DL_Dxf& dxf, DL_WriterA& out) : document_(document), dxf_(dxf), out_(out) {}

    void Collect() {
        for (auto& [ref, object] : document_.objects) {
            // Containers are skipped but not their contents: the objects inside a macro are
            // entries of the document's map themselves and are reached by this same loop. Those
            // inside fills and contours are dropped with their holder.
            const int type = object->Type();
            if (type >= 1000 || type == kTypeMacro || type == kTypeFill || type == kTypeHatch || InsideFillOrContour(document_, *object))
                continue;
            View* view = document_.FindView(object->view);
            if (!view) continue;
            Piece piece{object.get(), {}, u"0", {}};
            // Sheet-frame objects keep the identity map. Others go to view coordinates first, then
            // through the view's scale and position: in a view of scale 0.5 placed at (100, 50),
            // the view point (20, 10) lands at (110, 55).
            if (!object->sheetFrame)
                piece.frame = Compose(Affine{view->scale, 0, 0, view->scale, view->x, view->y}, document_.ToViewFrame(*object));
            if (const Layer* layer = view->FindLayerByNumber(object->layer)) piece.layer = TableName(layer->name);
            const std::u16string styleName = document_.LineStyleName(object->style);
            // A style without a user name is one of the host's numbered styles; numbers of zero or
            // below are treated as style 1.
            piece.attributes = styleName.empty() ? AttributesOfHostStyle(object->style > 0 ? object->style : 1)
                                                 : AttributesOfUserStyle(styleName);
            piece.attributes.linetype = TableName(piece.attributes.linetype);
            pieces_.push_back(piece);
            AddLayer(*view, object->layer, piece.layer);
            // The first spelling met is the one declared; later ones that differ in case add no
            // second entry.
            linetypes_.emplace(Upper(piece.attributes.linetype), piece.attributes.linetype);
        }
    }

    void Tables() {
        out_.sectionTables();
        dxf_.writeVPort(out_);
        // These three are written by hand below, so they are taken out of the collected set first.
        // Otherwise they would be declared twice and the count of 3 plus the rest would be wrong.
        for (const char* own : {"BYBLOCK", "BYLAYER", "CONTINUOUS"}) linetypes_.erase(Utf8ToUtf16(own));
        out_.tableLinetypes(static_cast<int>(3 + linetypes_.size()));
        dxf_.writeLinetype(out_, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf_.writeLinetype(out_, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf_.writeLinetype(out_, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        // Collected line types are declared by name without a dash pattern, so that the entities
        // have a table entry to refer to.
        for (const auto& [key, name] : linetypes_) dxf_.writeLinetype(out_, DL_LinetypeData(Encoded(name), "Solid line", 0, 0, 0.0));
        out_.tableEnd();
        // Layer "0" must be in the table even when no object uses it. If it was collected already,
        // the insertion does nothing and the collected colour and visibility stay.
        layers_.emplace(u"0", LayerEntry{u"0", {0, 0, 0}, true});
        out_.tableLayers(static_cast<int>(layers_.size()));
        for (const auto& [key, layer] : layers_) {
            const int aci = NearestAci(layer.color);
            // The true colour is added just where the palette cannot give the exact value: 255, 0,
            // 0 is written as index 1 alone, while 250, 0, 0 is index 1 with 0xFA0000 beside it.
            const int trueColor = AciColor(aci) == layer.color ? -1 : ToTrueColor(layer.color);
            // The library writes the colour of a layer that is off negative.
            dxf_.writeLayer(out_, DL_LayerData(Encoded(layer.name), 0, !layer.visible),
                            DL_Attributes("", aci, trueColor, kLineweightDefault, "CONTINUOUS"));
        }
        out_.tableEnd();
        out_.tableStyle(1);
        dxf_.writeStyle(out_, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
        out_.tableEnd();
        dxf_.writeView(out_);
        dxf_.writeUcs(out_);
        out_.tableAppid(1);
        dxf_.writeAppid(out_, "ACAD");
        out_.tableEnd();
        dxf_.writeDimStyle(out_, 1, 1, 1, 1, 1);
        dxf_.writeBlockRecord(out_);
        out_.tableEnd();
        out_.sectionEnd();
    }

    void Entities() {
        out_.sectionEntities();
        for (const Piece& piece : pieces_) Write(piece);
        out_.sectionEnd();
    }

private:
    struct LayerEntry {
        std::u16string name;
        Rgb color;
        bool visible = true;
    };

    void AddLayer(View& view, int number, const std::u16string& name) {
        const std::u16string key = Upper(name);
        // Views may have layers of the same name, but the file has one table for all of them, so
        // the first one met decides colour and visibility.
        if (layers_.count(key)) return;
        LayerEntry entry{name, {0, 0, 0}, true};
        if (const Layer* layer = view.FindLayerByNumber(number)) {
            entry.color = FromHostColor(layer->color);
            entry.visible = layer->visible;
        }
        layers_.emplace(key, entry);
    }

    DL_Attributes Attributes(const Piece& piece) const {
        const LineAttributes& a = piece.attributes;
        int aci = kAciForeground;
        int trueColor = -1;
        // Foreground lines keep index 7 with no true colour, which lets a viewer draw them in
        // contrast to its background.
        if (!a.foreground) {
            aci = NearestAci(a.color);
            if (AciColor(aci) != a.color) trueColor = ToTrueColor(a.color);
        }
        return DL_Attributes(Encoded(piece.layer), aci, trueColor, a.lineweight, Encoded(a.linetype));
    }

    void Write(const Piece& piece) {
        const Affine& m = piece.frame;
        // The sign of the determinant tells whether the map mirrors, and the root of its size is
        // the length scale applied to radii and text heights: a view at 0.5 has determinant 0.25
        // and so scale 0.5.
        const double det = m.a * m.d - m.b * m.c;
        const double scale = std::sqrt(std::fabs(det));
        const DL_Attributes attributes = Attributes(piece);
        const Object& object = *piece.object;
        if (auto* line = dynamic_cast<const LineObject*>(&object)) {
            const Point a = m.Apply(line->p1), b = m.Apply(line->p2);
            dxf_.writeLine(out_, DL_LineData(a.x, a.y, 0, b.x, b.y, 0), attributes);
        } else if (auto* circle = dynamic_cast<const CircleObject*>(&object)) {
            const Point c = m.Apply(circle->centre);
            dxf_.writeCircle(out_, DL_CircleData(c.x, c.y, 0, circle->radius * scale), attributes);
        } else if (auto* arc = dynamic_cast<const ArcObject*>(&object)) {
            const Point c = m.Apply(arc->centre), p1 = m.Apply(arc->p1), p2 = m.Apply(arc->p2);
            // Coinciding ends mean a full turn. Written as an arc it would have equal start and
            // end angles, so it goes out as a circle.
            if (Distance(arc->p1, arc->p2) < 1e-12) {
                dxf_.writeCircle(out_, DL_CircleData(c.x, c.y, 0, arc->radius * scale), attributes);
                return;
            }
            // DXF arcs run counter-clockwise from start to end. A mirroring map reverses the
            // stored direction, and an arc that ends up clockwise is written with its ends
            // swapped. The angles are measured between mapped points, so any rotation is already
            // in them.
            const bool ccw = arc->ccw == (det > 0);
            const Point from = ccw ? p1 : p2, to = ccw ? p2 : p1;
            dxf_.writeArc(out_, DL_ArcData(c.x, c.y, 0, arc->radius * scale, std::atan2(from.y - c.y, from.x - c.x) * kRadian,
                                           std::atan2(to.y - c.y, to.x - c.x) * kRadian),
                          attributes);
        } else if (auto* rectangle = dynamic_cast<const RectangleObject*>(&object)) {
            // The corners are mapped one by one and written as a closed polyline, because a
            // rotated or mirrored rectangle is no longer described by a corner, a length and a
            // width.
            const Point c = rectangle->corner;
            Polyline({m.Apply(c), m.Apply({c.x + rectangle->length, c.y}),
                      m.Apply({c.x + rectangle->length, c.y + rectangle->width}), m.Apply({c.x, c.y + rectangle->width})},
                     {}, true, piece, attributes);
        } else if (auto* polyline = dynamic_cast<const PolylineObject*>(&object)) {
            std::vector<Point> points;
            for (Point p : polyline->vertices) points.push_back(m.Apply(p));
            std::vector<double> bulges = polyline->bulges;
            // A bulge's sign gives the side on which the arc lies, so mirroring has to flip it.
            if (det < 0)
                for (double& b : bulges) b = -b;
            Polyline(points, bulges, polyline->closed, piece, attributes);
        } else if (auto* text = dynamic_cast<const TextObject*>(&object)) {
            Text(*text, m, scale, attributes);
        }
    }

    void Polyline(const std::vector<Point>& points, const std::vector<double>& bulges, bool closed, const Piece& piece,
                  const DL_Attributes& attributes) {
        if (points.size() < 2) return;
        dxf_.writePolyline(out_, DL_PolylineData(static_cast<int>(points.size()), 0, 0, closed ? 1 : 0), attributes);
        // The constant width follows the flags.
        if (piece.attributes.width > 0) out_.dxfReal(43, piece.attributes.width);
        // The bulge list may be empty or shorter than the points; segments without an entry are
        // straight.
        for (std::size_t i = 0; i < points.size(); ++i)
            dxf_.writeVertex(out_, DL_VertexData(points[i].x, points[i].y, 0, i < bulges.size() ? bulges[i] : 0.0));
        dxf_.writePolylineEnd(out_);
    }

    void Text(const TextObject& text, const Affine& m, double scale, const DL_Attributes& attributes) {
        std::vector<std::u16string> lines;
        double height = 0.0;
        for (const auto& line : text.lines) {
            std::u16string joined;
            for (const TextItem& item : line) {
                joined += item.text;
                // One height serves the whole text: the first non-zero one among its items. A text
                // that has none is not written.
                if (height == 0.0) height = item.height;
            }
            lines.push_back(joined);
        }
        if (lines.empty() || height <= 0.0) return;
        const Point at = m.Apply(text.anchor);
        height *= scale;
        // A single line becomes a TEXT entity, whose string is passed on as it is; several lines
        // need MTEXT, where backslashes and braces are formatting characters.
        if (lines.size() == 1) {
            dxf_.writeText(out_, DL_TextData(at.x, at.y, 0, at.x, at.y, 0, height, 1.0, 0, 0, 0, Encoded(lines[0]), "Standard", 0.0),
                           attributes);
            return;
        }
        std::u16string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The paragraph mark is added outside the character loop, so its own backslash is not
            // escaped. Lines "a{b" and "c" give "a\{b\Pc".
            if (i) joined += u"\\P";
            for (char16_t c : lines[i]) {
                if (c == u'\\' || c == u'{' || c == u'}') joined.push_back(u'\\');
                joined.push_back(c);
            }
        }
        dxf_.writeMText(out_, DL_MTextData(at.x, at.y, 0, 1, 0, 0, height, 0.0, 1, 1, 1, 1.0, Encoded(joined), "Standard", 0.0),
                        attributes);
    }

    Document& document_;
    DL_Dxf& dxf_;
    DL_WriterA& out_;
    std::vector<Piece> pieces_;
    std::map<std::u16string, LayerEntry> layers_;         // by upper-case name: DXF names ignore case
    std::map<std::u16string, std::u16string> linetypes_;  // the same
};

}  // namespace

// The output is opened before anything is collected, so an unwritable path fails at once. The
// sections must follow in this order: header, tables, blocks, entities, objects, end of file.
void ExportDxf(Document& document, const std::u16string& path) {
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> out(dxf.out(ToFileSystemPath(path).c_str(), DL_Codes::AC1015));
    if (!out || out->openFailed()) throw DxfError{u"the file cannot be written"};
    Writer writer(document, dxf, *out);
    writer.Collect();
    dxf.writeHeader(*out);
    // The header section is still open after the library has written its part, so these variables
    // join it until the section end below. Group 9 names a variable and the next group holds its
    // value.
    out->dxfString(9, "$DWGCODEPAGE");
    out->dxfString(3, kWrittenCodePage);
    out->dxfString(9, "$INSUNITS");
    out->dxfInt(70, 4);  // millimetres
    out->sectionEnd();
    writer.Tables();
    out->sectionBlocks();
    // The layout blocks are declared empty; the drawing's objects go into the entities section
    // instead.
    for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(*out, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*out, block);
    }
    out->sectionEnd();
    writer.Entities();
    dxf.writeObjects(*out);
    dxf.writeObjectsEnd(*out);
    out->dxfEOF();
    out->close();
}

}  // namespace standin::dxf
