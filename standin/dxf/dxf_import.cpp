/*
 * Turns a parsed DXF drawing into document objects in two stages. First the entities are
 * flattened: inserts are expanded recursively, each level composing its map with the outer one and
 * handing its resolved attributes down, until a plain list of objects with layer names and line
 * attributes remains. Then the layers are created in the view, and each object gets its style and
 * layer number and moves into the document. Errors in the entities arise in the first stage,
 * before the document is changed.
 */
#include "standin/dxf/dxf_import.h"

#include "platform/text.h"
#include "standin/curve_pieces.h"
#include "standin/dxf/dxf_scanner.h"
#include "standin/host_state.h"

#include <cmath>
#include <map>
#include <memory>

namespace standin::dxf {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

std::u16string Upper(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        if ((c >= u'a' && c <= u'z') || (c >= u'а' && c <= u'я')) c = static_cast<char16_t>(c - 32);
    return out;
}

// The keyword must be given in capitals, as only the value is converted.
bool Is(std::u16string_view value, std::u16string_view keyword) { return Upper(value) == keyword; }

// A colour once BYLAYER and BYBLOCK are resolved.
struct Colour {
    Rgb rgb;
    // Keeps colour 7 apart from a true black: both have the same components, but the first follows
    // the background.
    bool foreground = true;
};

// Zero is a valid true colour, black, so absence is tested by sign. A true colour overrides the
// index and is never the foreground colour, even when black.
Colour ColourOf(int aci, std::int32_t trueColor) {
    if (trueColor >= 0) return {FromTrueColor(trueColor), false};
    return {AciColor(aci), aci == kAciForeground};
}

// What entities of a block take for BYBLOCK and for layer 0: the resolved attributes of the
// insert that places it; at the top, the defaults.
struct Inherited {
    std::u16string layer = u"0";
    Colour colour;
    std::u16string linetype = u"Continuous";
    int lineweight = kLineweightDefault;
};

// An object made from the file, with what it is put into the document with.
struct Made {
    std::unique_ptr<Object> object;
    std::u16string layer;
    LineAttributes attributes;
};

// Works on pointers and references into the parsed drawing, which therefore has to outlive it.
// Entity and Insert call each other through Entities, and the finished objects gather in one list
// in the order they are met.
class Flattener {
public:
    explicit Flattener(const DxfDrawing& drawing) : drawing_(drawing) {
        // Of layers whose names differ just in case, the first in the table is kept.
        for (const DxfLayer& layer : drawing.layers) layers_.emplace(Upper(layer.name), &layer);
    }

    void Entities(const std::vector<DxfEntity>& entities, const Affine& m, const Inherited& inherited, int depth) {
        for (const DxfEntity& entity : entities) Entity(entity, m, inherited, depth);
    }

    std::vector<Made> made;

private:
    [[noreturn]] static void Refuse(const DxfEntity& entity, const std::string& what) {
        throw DxfError{Utf8ToUtf16((entity.line ? "line " + std::to_string(entity.line) + ": " : std::string()) + what)};
    }

    const DxfLayer* LayerNamed(const std::u16string& name) const {
        const auto it = layers_.find(Upper(name));
        return it == layers_.end() ? nullptr : it->second;
    }

    // The layer is settled first, since the BYLAYER values depend on it. An entity on layer "0"
    // with colour BYLAYER, in a block inserted on layer "Walls", moves to "Walls" and takes that
    // layer's colour. BYBLOCK values come from the insert instead.
    Inherited Resolve(const DxfAttributes& a, const Inherited& inherited) const {
        Inherited out;
        out.layer = a.layer.empty() || (a.layer == u"0" && inherited.layer != u"0") ? inherited.layer : a.layer;
        const DxfLayer* layer = LayerNamed(out.layer);
        DxfAttributes layerAttributes;
        // An entity may name a layer that the table lacks; it then gets the foreground colour, and
        // its line type stays Continuous.
        if (layer) layerAttributes = layer->attributes;
        else layerAttributes.color = kAciForeground;
        // The order matters: a true colour wins over the index, then BYBLOCK, then BYLAYER.
        // Indexes outside 0 to 256 are treated as BYLAYER.
        if (a.trueColor >= 0) out.colour = ColourOf(0, a.trueColor);
        else if (a.color == kAciByBlock) out.colour = inherited.colour;
        else if (a.color == kAciByLayer || a.color < 0 || a.color > 255)
            out.colour = ColourOf(layerAttributes.color, layerAttributes.trueColor);
        else out.colour = ColourOf(a.color, -1);
        const auto byLayer = [](const std::u16string& t) { return t.empty() || Is(t, u"BYLAYER"); };
        // When neither the entity nor its layer names a real line type, the default Continuous
        // remains. BYBLOCK on a layer has no block to refer to and counts as no name.
        if (Is(a.linetype, u"BYBLOCK")) out.linetype = inherited.linetype;
        else if (!byLayer(a.linetype)) out.linetype = a.linetype;
        else if (!byLayer(layerAttributes.linetype) && !Is(layerAttributes.linetype, u"BYBLOCK"))
            out.linetype = layerAttributes.linetype;
        if (a.lineweight == kLineweightByBlock) out.lineweight = inherited.lineweight;
        else if (a.lineweight == kLineweightByLayer) out.lineweight = layerAttributes.lineweight >= 0 ? layerAttributes.lineweight : kLineweightDefault;
        else out.lineweight = a.lineweight >= 0 ? a.lineweight : kLineweightDefault;
        return out;
    }

    // The uniform scale of a map without shear, or a negative number when it scales unequally.
    static double UniformScale(const Affine& m) {
        // Compares the lengths of the mapped unit vectors and checks that they are still at right
        // angles. Scaling by 2 with any rotation gives 2, scaling by 2 and 1 gives -1. A mirroring
        // map still gives a positive scale, so its direction has to be tested separately.
        const double sx = std::hypot(m.a, m.c), sy = std::hypot(m.b, m.d);
        const bool square = std::fabs(sx - sy) <= 1e-9 * std::max(sx, sy) && std::fabs(m.a * m.b + m.c * m.d) <= 1e-9 * sx * sy;
        return square ? sx : -1.0;
    }

    void Add(std::unique_ptr<Object> object, const Inherited& resolved, double width = 0.0) {
        // Checked at each addition because nested arrays multiply: a small file can expand into a
        // huge number of objects although each single insert stays below the limit.
        if (made.size() >= kMaxObjects) throw DxfError{u"the blocks of the file explode into more than a million objects"};
        Made m;
        m.object = std::move(object);
        m.layer = resolved.layer;
        m.attributes.linetype = resolved.linetype;
        m.attributes.color = resolved.colour.rgb;
        m.attributes.foreground = resolved.colour.foreground;
        m.attributes.lineweight = resolved.lineweight;
        m.attributes.width = width;
        made.push_back(std::move(m));
    }

    void Entity(const DxfEntity& e, const Affine& outer, const Inherited& inherited, int depth) {
        const Inherited resolved = Resolve(e.attributes, inherited);
        // The entity's own x axis is turned over when its extrusion points down.
        const Affine m = e.mirrored ? Compose(outer, Affine{-1, 0, 0, 1, 0, 0}) : outer;
        // Measured on the complete map, so a mirrored entity inside a mirrored block comes out
        // unreversed again.
        const bool reversed = (m.a * m.d - m.b * m.c) < 0;
        const double scale = UniformScale(m);
        const auto apply = [&m](Vec2 p) { return m.Apply(Point{p.x, p.y}); };
        switch (e.kind) {
        case DxfEntity::Kind::Line: {
            auto line = std::make_unique<LineObject>();
            line->p1 = apply(e.a);
            line->p2 = apply(e.b);
            Add(std::move(line), resolved);
            break;
        }
        case DxfEntity::Kind::Circle:
        case DxfEntity::Kind::Arc: {
            if (scale < 0) Refuse(e, "a block with unequal scales would turn its arcs into ellipses");
            // Written as a negation so that a radius that is not a number is skipped along with
            // zero and negative ones.
            if (!(e.radius > 0)) break;
            if (e.kind == DxfEntity::Kind::Circle) {
                auto circle = std::make_unique<CircleObject>();
                circle->centre = apply(e.a);
                circle->radius = e.radius * scale;
                Add(std::move(circle), resolved);
                break;
            }
            auto arc = std::make_unique<ArcObject>();
            // End points are computed in the entity's own coordinates and mapped afterwards, so
            // the angles need no correction for rotation or mirroring.
            const auto at = [&e](double degrees) {
                return Vec2{e.a.x + e.radius * std::cos(degrees * kDegree), e.a.y + e.radius * std::sin(degrees * kDegree)};
            };
            arc->centre = apply(e.a);
            arc->p1 = apply(at(e.startAngle));
            // An arc from an angle back to it goes all the way round.
            const double sweep = std::fmod(std::fmod(e.endAngle - e.startAngle, 360.0) + 360.0, 360.0);
            // The sweep is brought into the range from 0 to just under 360: from 350 to 10 degrees
            // gives -340 and then 20, while from 0 to 360 gives 0. Copying the start point makes
            // the ends of a full turn exactly equal, which rounding in the sine and cosine could
            // prevent.
            arc->p2 = sweep < 1e-12 ? arc->p1 : apply(at(e.endAngle));
            arc->radius = e.radius * scale;
            // DXF arcs run counter-clockwise in their own coordinates, so only mirroring makes
            // them clockwise.
            arc->ccw = !reversed;
            Add(std::move(arc), resolved);
            break;
        }
        case DxfEntity::Kind::Polyline: {
            if (e.vertices.size() < 2) break;
            auto polyline = std::make_unique<PolylineObject>();
            bool bulged = false;
            for (const DxfVertex& v : e.vertices) {
                polyline->vertices.push_back(apply(v.point));
                polyline->bulges.push_back(reversed ? -v.bulge : v.bulge);
                bulged = bulged || v.bulge != 0.0;
            }
            // Straight segments stay straight under any scaling, so a polyline is refused only
            // when it has arcs. One without them drops its list of zero bulges.
            if (bulged && scale < 0) Refuse(e, "a block with unequal scales would turn the arcs of a polyline into ellipses");
            if (!bulged) polyline->bulges.clear();
            polyline->closed = e.closed;
            // Under unequal scales there is no single factor for the width, so it is kept as
            // written.
            Add(std::move(polyline), resolved, e.width * std::fabs(scale < 0 ? 1.0 : scale));
            break;
        }
        case DxfEntity::Kind::Text: {
            auto text = std::make_unique<TextObject>();
            text->anchor = apply(e.a);
            // Under unequal scales the height follows the y direction: with scales 2 and 3, a
            // height of 2.5 becomes 7.5.
            const double height = e.height * (scale > 0 ? scale : std::hypot(m.b, m.d));
            for (const std::u16string& line : e.lines) text->lines.push_back({TextItem{line, height}});
            Add(std::move(text), resolved);
            break;
        }
        // Gets the outer map, not the one mirrored above, because Insert applies the mirroring
        // itself and would otherwise do it twice.
        case DxfEntity::Kind::Insert: Insert(e, outer, resolved, depth); break;
        }
    }

    void Insert(const DxfEntity& e, const Affine& outer, const Inherited& resolved, int depth) {
        // Top-level inserts have depth 0 and each nesting adds one. This bound is what ends the
        // recursion when a block contains itself.
        if (depth >= kMaxBlockDepth) Refuse(e, "blocks are inserted more than 16 levels deep (a block inserting itself?)");
        const auto block = drawing_.blocks.find(e.block);
        if (block == drawing_.blocks.end()) Refuse(e, "the inserted block \"" + Utf16ToUtf8(e.block) + "\" is not defined");
        // Multiplied in 64 bits, as 100000 columns by 100000 rows would overflow an int before the
        // limit could be checked. Counts below 1 are taken as 1.
        const long long copies = static_cast<long long>(std::max(e.columns, 1)) * std::max(e.rows, 1);
        if (copies > static_cast<long long>(kMaxObjects)) Refuse(e, "the insert repeats its block more than a million times");
        const Affine place = e.mirrored ? Compose(outer, Affine{-1, 0, 0, 1, 0, 0}) : outer;
        const Affine turn = Affine::Rotation(0, 0, e.angle);
        for (int row = 0; row < std::max(e.rows, 1); ++row)
            for (int column = 0; column < std::max(e.columns, 1); ++column) {
                // The array spacing is turned with the insert but not scaled: at 90 degrees, a
                // column spacing of 10 places the next copy 10 units away along the y axis.
                const Point offset = turn.Apply({column * e.columnSpacing, row * e.rowSpacing});
                // Block coordinates: from its base point, scaled, turned, then to the insertion point.
                const Affine local = Compose(Affine::Translation(e.a.x + offset.x, e.a.y + offset.y),
                                             Compose(turn, Compose(Affine{e.scaleX, 0, 0, e.scaleY, 0, 0},
                                                                   Affine::Translation(-block->second.base.x,
                                                                                       -block->second.base.y))));
                // With base (1, 1), scale 2, no turn and insertion at (10, 10), the block point
                // (3, 1) goes to (2, 0), then (4, 0), then (14, 10). The insert's resolved
                // attributes become what the block's entities inherit.
                Entities(block->second.entities, Compose(place, local), resolved, depth + 1);
            }
    }

    const DxfDrawing& drawing_;
    std::map<std::u16string, const DxfLayer*> layers_;
};

// The view's layer of that name (found without regard to case), made when the view has none: the
// view's unnamed layer 0 is taken by the first layer of the file.
int LayerNumber(View& view, const std::u16string& name, const DxfLayer* layer) {
    // A layer that the view already has keeps its own colour and visibility; the file's values are
    // used just for layers made here.
    for (const Layer& existing : view.layers)
        if (Upper(existing.name) == Upper(name)) return existing.number;
    Layer made;
    made.id = Host().NewReference();
    made.name = name;
    if (layer) {
        const Colour colour = ColourOf(layer->attributes.color, layer->attributes.trueColor);
        made.color = ToHostColor(colour.rgb);
        made.visible = layer->visible;
    }
    // The unnamed layer is renamed in place, so its number 0 and the objects already on it stay
    // valid.
    if (Layer* zero = view.FindLayerByNumber(0); zero && zero->name.empty()) {
        zero->name = made.name;
        zero->color = made.color;
        zero->visible = made.visible;
        return 0;
    }
    // One above the highest number in use, not the count of layers: with layers 0 and 3 the new
    // one is 4.
    for (const Layer& existing : view.layers) made.number = std::max(made.number, existing.number + 1);
    view.layers.push_back(made);
    return made.number;
}

}  // namespace

void ImportDxf(const DxfDrawing& drawing, Document& document, int viewNumber) {
    Flattener flattener(drawing);
    flattener.Entities(drawing.entities, Affine{}, Inherited{}, 0);
    View* view = document.FindView(viewNumber);
    if (!view) throw DxfError{u"the drawing has no view to read the file into"};
    // The table's layers come first, with their colours and visibility and in file order. The
    // lookup in the loop below, which passes no layer data, then creates just those that entities
    // name without a table entry.
    for (const DxfLayer& layer : drawing.layers) LayerNumber(*view, layer.name, &layer);
    for (Made& m : flattener.made) {
        // Zero means that no host style matches; a user style named after the attributes is then
        // used.
        const int host = HostStyleOf(m.attributes);
        m.object->style = host ? host : document.UserLineStyle(UserStyleName(m.attributes, drawing.defaultLineweight));
        const int layer = LayerNumber(*view, m.layer, nullptr);
        // The object is moved away here, so its style has to be set before, and its layer is set
        // afterwards through the new reference.
        const std::uint32_t ref = Host().AddObjectTo(document, viewNumber, 0, std::move(m.object));
        document.Find(ref)->layer = layer;
    }
}

}  // namespace standin::dxf
