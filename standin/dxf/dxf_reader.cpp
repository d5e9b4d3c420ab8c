// Reading a DXF file: the scanner checks it and gives it as UTF-8, the DXF library parses it, and
// the entities it reports are gathered with their attributes.
#include "platform/text.h"
#include "standin/dxf/dxf_drawing.h"
#include "standin/dxf/dxf_scanner.h"
#include "standin/dxf/dxf_text.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <sstream>

namespace standin::dxf {
namespace {

// Utf8ToUtf16 has to come first, because the \U+XXXX escapes are looked for in UTF-16 text. Layer,
// block and line type names all pass through here, so two spellings of one name, plain or escaped,
// compare equal.
std::u16string Name(const std::string& utf8) { return DecodeUnicodeEscapes(Utf8ToUtf16(utf8)); }

// Turns the library's callbacks into DxfEntity objects. An entity is held in pending_ while
// further callbacks may still add to it, as vertices do, and is stored by Finish when the next
// entity starts, a sequence or block ends, or Done is called.
class Collector final : public DL_CreationAdapter {
public:
    Collector(DxfDrawing& drawing, const std::vector<ScannedEntity>& scanned) : drawing_(drawing), scanned_(scanned) {}

    void addLayer(const DL_LayerData& data) override {
        DxfLayer layer;
        layer.name = Name(data.name);
        layer.attributes = Attributes();
        // A negative colour switches the layer off; flag 1 freezes it.
        layer.visible = layer.attributes.color >= 0 && (data.flags & 1) == 0 && !data.off;
        // The sign has served its purpose in layer.visible above; taking it off leaves the plain
        // colour index. The order matters, as visible tests the signed value.
        if (layer.attributes.color < 0) layer.attributes.color = -layer.attributes.color;
        drawing_.layers.push_back(layer);
    }

    void addBlock(const DL_BlockData& data) override {
        // Stores an entity still pending before block_ changes, or it would land in the new block.
        Finish();
        block_ = &drawing_.blocks[Name(data.name)];
        block_->base = {data.bpx, data.bpy};
        // A block name that comes a second time replaces the earlier contents instead of adding to
        // them.
        block_->entities.clear();
    }
    void endBlock() override {
        // Has to run before block_ is cleared, or the block's last entity would go to the
        // drawing's own entities.
        Finish();
        block_ = nullptr;
    }

    void addLine(const DL_LineData& data) override {
        DxfEntity& e = Start(DxfEntity::Kind::Line, {"LINE"}, false);
        e.a = {data.x1, data.y1};
        e.b = {data.x2, data.y2};
    }
    void addArc(const DL_ArcData& data) override {
        DxfEntity& e = Start(DxfEntity::Kind::Arc, {"ARC"}, true);
        e.a = {data.cx, data.cy};
        e.radius = data.radius;
        e.startAngle = data.angle1;
        e.endAngle = data.angle2;
    }
    void addCircle(const DL_CircleData& data) override {
        DxfEntity& e = Start(DxfEntity::Kind::Circle, {"CIRCLE"}, true);
        e.a = {data.cx, data.cy};
        e.radius = data.radius;
    }
    void addPolyline(const DL_PolylineData& data) override {
        // Polygon meshes and polyface meshes are surfaces, not curves.
        const bool mesh = (data.flags & (16 | 64)) != 0;
        // Start calls Finish, which clears polylineOpen_ and skipPolyline_, and it also sets
        // scannedWidth_. The width can therefore be read, and the two flags set, only after this
        // call.
        DxfEntity& e = Start(DxfEntity::Kind::Polyline, {"LWPOLYLINE", "POLYLINE"}, true);
        e.closed = (data.flags & 1) != 0;
        e.width = scannedWidth_;
        polylineOpen_ = true;
        skipPolyline_ = mesh;
    }
    void addVertex(const DL_VertexData& data) override {
        if (polylineOpen_ && !skipPolyline_) Current().vertices.push_back({{data.x, data.y}, data.bulge});
    }
    void endSequence() override { Finish(); }
    void addText(const DL_TextData& data) override {
        DxfEntity& e = Start(DxfEntity::Kind::Text, {"TEXT"}, true);
        // A justified text stands at its alignment point.
        const bool justified = data.hJustification != 0 || data.vJustification != 0;
        e.a = justified ? Vec2{data.apx, data.apy} : Vec2{data.ipx, data.ipy};
        e.height = data.height;
        e.lines = {DecodeTextCodes(Utf8ToUtf16(data.text))};
    }
    // A long MTEXT arrives in pieces. They are kept here until addMText brings the last piece, and
    // are joined before decoding so that a code split between two pieces is still recognised.
    void addMTextChunk(const std::string& text) override { mtextChunks_ += text; }
    void addMText(const DL_MTextData& data) override {
        DxfEntity& e = Start(DxfEntity::Kind::Text, {"MTEXT"}, false);
        e.a = {data.ipx, data.ipy};
        e.height = data.height;
        e.lines = MTextLines(Utf8ToUtf16(mtextChunks_ + data.text));
        mtextChunks_.clear();
    }
    void addInsert(const DL_InsertData& data) override {
        DxfEntity& e = Start(DxfEntity::Kind::Insert, {"INSERT"}, true);
        e.block = Name(data.name);
        e.a = {data.ipx, data.ipy};
        e.scaleX = data.sx;
        e.scaleY = data.sy;
        e.angle = data.angle;
        e.columns = data.cols;
        e.rows = data.rows;
        e.columnSpacing = data.colSp;
        e.rowSpacing = data.rowSp;
    }

    // The last entity ends with the file.
    void Done() { Finish(); }

private:
    DxfAttributes Attributes() {
        const DL_Attributes a = getAttributes();
        DxfAttributes out;
        out.layer = Name(a.getLayer());
        out.color = a.getColor();
        out.trueColor = a.getColor24();
        out.linetype = Name(a.getLinetype());
        out.lineweight = a.getWidth();
        return out;
    }

    // The scanned entity of one of the types that comes next in the file.
    const ScannedEntity* Next(std::initializer_list<const char*> types) {
        // Moves forward only, and so relies on the library reporting entities in file order. With
        // LINE, HATCH, ARC scanned and LINE taken, a search for ARC passes over HATCH. A search
        // without a match leaves the cursor at the end, so the types given must be the names the
        // file uses.
        for (; cursor_ < scanned_.size(); ++cursor_)
            for (const char* type : types)
                if (scanned_[cursor_].type == type) return &scanned_[cursor_++];
        return nullptr;
    }

    // Stores the previous entity and begins a new one. Next is called for paper space entities
    // too, which keeps the cursor in step with the file although Finish then drops them. The
    // reference returned is to pending_, so it holds this entity only until the next Start.
    DxfEntity& Start(DxfEntity::Kind kind, std::initializer_list<const char*> types, bool planar) {
        Finish();
        const ScannedEntity* scanned = Next(types);
        scannedWidth_ = scanned ? scanned->width : 0.0;
        pending_ = DxfEntity{};
        pending_.kind = kind;
        pending_.attributes = Attributes();
        pending_.line = scanned ? scanned->line : 0;
        // Planar entities are given in their own coordinate system, turned over when it faces down.
        pending_.mirrored = planar && getExtrusion() && getExtrusion()->getDirection()[2] < 0;
        // Entities of the paper space are the layout's, not the drawing's.
        hasPending_ = !getAttributes().isInPaperSpace();
        return pending_;
    }

    DxfEntity& Current() { return pending_; }

    // Calling it again with nothing pending stores nothing, so callbacks may call it freely. Both
    // polyline flags are cleared here, so a skipped mesh has no effect on the entity after it.
    void Finish() {
        if (hasPending_ && !(pending_.kind == DxfEntity::Kind::Polyline && skipPolyline_)) {
            std::vector<DxfEntity>& target = block_ ? block_->entities : drawing_.entities;
            target.push_back(std::move(pending_));
        }
        hasPending_ = false;
        polylineOpen_ = false;
        skipPolyline_ = false;
    }

    DxfDrawing& drawing_;
    const std::vector<ScannedEntity>& scanned_;
    std::size_t cursor_ = 0;
    // Null outside a block; it decides where Finish puts the entity.
    DxfBlock* block_ = nullptr;
    DxfEntity pending_;
    bool hasPending_ = false;
    bool polylineOpen_ = false;
    bool skipPolyline_ = false;
    double scannedWidth_ = 0.0;
    std::string mtextChunks_;
};

}  // namespace

DxfDrawing ReadDxf(std::string_view bytes) {
    const ScannedFile scanned = ScanDxf(bytes);
    DxfDrawing drawing;
    drawing.version = scanned.version;
    drawing.defaultLineweight = scanned.defaultLineweight;
    // The collector keeps references to drawing and scanned.entities, so both must outlive it and
    // scanned.entities must not change while parsing.
    Collector collector(drawing, scanned.entities);
    std::istringstream stream(scanned.text);
    DL_Dxf parser;
    try {
        if (!parser.in(stream, &collector)) throw DxfError{u"the DXF library could not read the file"};
    } catch (const std::bad_alloc&) {
        throw DxfError{u"the file asks for more memory than there is"};
    }
    // No callback follows the last entity outside a block, so without this call it would be lost.
    collector.Done();
    return drawing;
}

}  // namespace standin::dxf
