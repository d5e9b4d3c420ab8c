/*
 * Converts documents to and from JSON text and moves that text to and from disk. Saving builds the
 * whole tree in memory, choosing which objects go in and turning references into positions in the
 * objects array; opening parses the text, asks the host for a new document and fills it with newly
 * drawn references. The keys are spelt out on both sides, so the two halves have to change
 * together. Reading answers a missing key or a wrong type by throwing, which ends in a closed
 * document and a null result.
 */
#include "standin/drawing_file.h"

#include "platform/text.h"
#include "standin/host_state.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace standin {
namespace {

using nlohmann::json;

constexpr int kFileVersion = 1;

std::string U8(const std::u16string& text) { return Utf16ToUtf8(text); }
std::u16string U16(const json& value) { return Utf8ToUtf16(value.get<std::string>()); }

json PointJson(Point p) { return json::array({p.x, p.y}); }

// Property values of a document or a macro object, by property definition id.
json PropertiesJson(const std::map<double, PropertyValue>& properties) {
    json list = json::array();
    for (const auto& [id, value] : properties) {
        json p{{"id", id}};
        // The key records the type: "text" for a string, "number" for a double. ReadProperties
        // picks the variant's alternative by the key it finds.
        if (auto* text = std::get_if<std::u16string>(&value)) p["text"] = U8(*text);
        else p["number"] = std::get<double>(value);
        list.push_back(p);
    }
    return list;
}

// Adds to the map without clearing it; when an id occurs twice the later entry wins.
void ReadProperties(const json& list, std::map<double, PropertyValue>& properties) {
    for (const json& p : list) {
        const double id = p.at("id").get<double>();
        if (p.contains("text")) properties[id] = U16(p.at("text"));
        else properties[id] = p.at("number").get<double>();
    }
}
Point PointFrom(const json& value) { return {value.at(0).get<double>(), value.at(1).get<double>()}; }

// Writes only what the object itself knows. Its parent and, for a group, its members are added by
// DocumentJson, since they need the positions of the saved objects.
json ObjectJson(const Object& object) {
    json j;
    j["type"] = object.Type();
    j["view"] = object.view;
    j["layer"] = object.layer;
    j["style"] = object.style;
    // Left out when false and read back with false as the default. The other optional keys,
    // bulges, mirrored, scale and properties, work the same way: a missing key stands for the
    // default.
    if (object.sheetFrame) j["sheetFrame"] = true;
    if (auto* line = dynamic_cast<const LineObject*>(&object)) {
        j["p1"] = PointJson(line->p1);
        j["p2"] = PointJson(line->p2);
    } else if (auto* circle = dynamic_cast<const CircleObject*>(&object)) {
        j["centre"] = PointJson(circle->centre);
        j["radius"] = circle->radius;
    } else if (auto* arc = dynamic_cast<const ArcObject*>(&object)) {
        j["centre"] = PointJson(arc->centre);
        j["p1"] = PointJson(arc->p1);
        j["p2"] = PointJson(arc->p2);
        j["radius"] = arc->radius;
        j["ccw"] = arc->ccw;
    } else if (auto* rectangle = dynamic_cast<const RectangleObject*>(&object)) {
        j["corner"] = PointJson(rectangle->corner);
        j["length"] = rectangle->length;
        j["width"] = rectangle->width;
    } else if (auto* polyline = dynamic_cast<const PolylineObject*>(&object)) {
        json vertices = json::array();
        for (Point p : polyline->vertices) vertices.push_back(PointJson(p));
        j["vertices"] = vertices;
        if (!polyline->bulges.empty()) j["bulges"] = polyline->bulges;
        j["closed"] = polyline->closed;
    } else if (auto* text = dynamic_cast<const TextObject*>(&object)) {
        j["anchor"] = PointJson(text->anchor);
        json lines = json::array();
        for (const auto& line : text->lines) {
            json items = json::array();
            for (const TextItem& item : line) items.push_back({{"text", U8(item.text)}, {"height", item.height}});
            lines.push_back(items);
        }
        j["lines"] = lines;
    } else if (auto* macro = dynamic_cast<const MacroObject*>(&object)) {
        j["kind"] = macro->kind;
        j["name"] = U8(macro->name);
        j["library"] = U8(macro->libraryName);
        j["libraryFile"] = U8(macro->libraryFile);
        j["placement"] = json::array({macro->x, macro->y, macro->angle});
        j["userData"] = macro->userData;
        if (macro->mirrored) j["mirrored"] = true;
        if (macro->scale != 1.0) j["scale"] = macro->scale;
        if (!macro->properties.empty()) j["properties"] = PropertiesJson(macro->properties);
    } else if (auto* fill = dynamic_cast<const FillObject*>(&object)) {
        j["color"] = fill->color;
    } else if (auto* group = dynamic_cast<const GroupObject*>(&object)) {
        j["kind"] = group->kind;
        j["name"] = U8(group->name);
    }
    return j;
}

// Builds the object without its reference, parent and group members, which ReadDocument fills in.
// The fields common to the types follow after the switch. A missing key throws; an unknown type
// gives null.
std::unique_ptr<Object> ObjectFrom(const json& j) {
    std::unique_ptr<Object> object;
    switch (j.at("type").get<int>()) {
    case kTypeLine: {
        auto line = std::make_unique<LineObject>();
        line->p1 = PointFrom(j.at("p1"));
        line->p2 = PointFrom(j.at("p2"));
        object = std::move(line);
        break;
    }
    case kTypeCircle: {
        auto circle = std::make_unique<CircleObject>();
        circle->centre = PointFrom(j.at("centre"));
        circle->radius = j.at("radius").get<double>();
        object = std::move(circle);
        break;
    }
    case kTypeArc: {
        auto arc = std::make_unique<ArcObject>();
        arc->centre = PointFrom(j.at("centre"));
        arc->p1 = PointFrom(j.at("p1"));
        arc->p2 = PointFrom(j.at("p2"));
        arc->radius = j.at("radius").get<double>();
        arc->ccw = j.at("ccw").get<bool>();
        object = std::move(arc);
        break;
    }
    case kTypeRectangle: {
        auto rectangle = std::make_unique<RectangleObject>();
        rectangle->corner = PointFrom(j.at("corner"));
        rectangle->length = j.at("length").get<double>();
        rectangle->width = j.at("width").get<double>();
        object = std::move(rectangle);
        break;
    }
    case kTypePolyline: {
        auto polyline = std::make_unique<PolylineObject>();
        for (const json& p : j.at("vertices")) polyline->vertices.push_back(PointFrom(p));
        if (j.contains("bulges")) polyline->bulges = j.at("bulges").get<std::vector<double>>();
        polyline->closed = j.at("closed").get<bool>();
        object = std::move(polyline);
        break;
    }
    case kTypeText: {
        auto text = std::make_unique<TextObject>();
        text->anchor = PointFrom(j.at("anchor"));
        for (const json& line : j.at("lines")) {
            std::vector<TextItem> items;
            for (const json& item : line) items.push_back({U16(item.at("text")), item.at("height").get<double>()});
            text->lines.push_back(std::move(items));
        }
        object = std::move(text);
        break;
    }
    case kTypeMacro: {
        auto macro = std::make_unique<MacroObject>();
        macro->kind = j.at("kind").get<std::int32_t>();
        macro->name = U16(j.at("name"));
        macro->libraryName = U16(j.at("library"));
        macro->libraryFile = U16(j.at("libraryFile"));
        const json& placement = j.at("placement");
        macro->x = placement.at(0).get<double>();
        macro->y = placement.at(1).get<double>();
        macro->angle = placement.at(2).get<double>();
        macro->userData = j.at("userData").get<std::vector<std::uint8_t>>();
        macro->mirrored = j.value("mirrored", false);
        macro->scale = j.value("scale", 1.0);
        if (j.contains("properties")) ReadProperties(j.at("properties"), macro->properties);
        object = std::move(macro);
        break;
    }
    case kTypeFill:
    case kTypeHatch: {
        auto fill = std::make_unique<FillObject>();
        // ObjectJson writes no key for this flag, so it is recovered from the type number.
        fill->hatch = j.at("type").get<int>() == kTypeHatch;
        fill->color = j.at("color").get<std::uint32_t>();
        object = std::move(fill);
        break;
    }
    case kTypeGroup: {
        auto group = std::make_unique<GroupObject>();
        group->kind = j.at("kind").get<std::int32_t>();
        group->name = U16(j.at("name"));
        // Only stored groups are written, so one that is read was stored. Without the flag
        // DocumentJson would leave it out of the next save.
        group->stored = true;
        object = std::move(group);
        break;
    }
    default: return nullptr;
    }
    object->view = j.at("view").get<int>();
    object->layer = j.at("layer").get<int>();
    object->style = j.at("style").get<int>();
    object->sheetFrame = j.value("sheetFrame", false);
    return object;
}

// A 2D drawing, or a 3D part with the 2D contents of its objects in views.
json DocumentJson(const Document& document) {
    json j;
    j["format"] = document.kind == kDocument2D ? "zdg" : "zpt";
    j["version"] = kFileVersion;
    j["currentView"] = document.currentView;
    json sheets = json::array();
    for (const LayoutSheet& sheet : document.layoutSheets) {
        json cells = json::object();
        // JSON keys are strings, so cell 12 goes under "12" and ReadDocument turns it back with
        // std::stoi. The library sorts keys as text, so "10" stands before "2" in the file; the
        // map in memory is ordered by number again.
        for (const auto& [number, text] : sheet.cells) cells[std::to_string(number)] = U8(text);
        // The sheet's id is left out, as are a view's ref and a layer's id below; ReadDocument
        // draws new ones.
        sheets.push_back({{"format", sheet.format}, {"vertical", sheet.vertical}, {"library", U8(sheet.libraryFile)},
                          {"cells", cells}});
    }
    j["layoutSheets"] = sheets;
    json views = json::array();
    for (const View& view : document.views) {
        json layers = json::array();
        for (const Layer& layer : view.layers)
            layers.push_back({{"number", layer.number}, {"name", U8(layer.name)}, {"color", layer.color},
                              {"visible", layer.visible}});
        views.push_back({{"number", view.number}, {"name", U8(view.name)}, {"x", view.x}, {"y", view.y},
                         {"scale", view.scale}, {"currentLayer", view.currentLayer}, {"layers", layers}});
    }
    j["views"] = views;
    // Temporary contours and open (unstored) groups do not outlive the session.
    std::map<std::uint32_t, int> index;
    // Filled side by side with index, so index[ref] is the object's place in saved and later in
    // the JSON array. With references 3, 7 and 12, where 7 is a temporary contour, 3 gets position
    // 0 and 12 gets position 1.
    std::vector<const Object*> saved;
    for (const auto& [ref, object] : document.objects) {
        if (object->Type() == kTypeTemporaryContour) continue;
        if (auto* group = dynamic_cast<const GroupObject*>(object.get()); group && !group->stored) continue;
        // What stands in a temporary contour is left out with it, however deep: for a line in a
        // fill in such a contour, the walk passes the fill and then finds the contour. It ends at
        // parent 0 or at a reference the document does not hold.
        bool inContour = false;
        for (std::uint32_t p = object->parent; p; ) {
            const auto it = document.objects.find(p);
            if (it == document.objects.end()) break;
            if (it->second->Type() == kTypeTemporaryContour) inContour = true;
            p = it->second->parent;
        }
        if (inContour) continue;
        index[ref] = static_cast<int>(saved.size());
        saved.push_back(object.get());
    }
    json objects = json::array();
    // A second pass, because an object can name a container or member with a higher reference than
    // its own, and the index is complete only once the first pass is over.
    for (const Object* object : saved) {
        json o = ObjectJson(*object);
        const auto parent = index.find(object->parent);
        // -1 covers both an object standing in the view itself (parent 0) and one whose container
        // was not saved, such as an open group; on reading, both get parent 0.
        o["parent"] = parent == index.end() ? -1 : parent->second;
        if (auto* group = dynamic_cast<const GroupObject*>(object)) {
            json members = json::array();
            // Members that were not saved drop out; the rest keep their order.
            for (std::uint32_t member : group->members)
                if (auto it = index.find(member); it != index.end()) members.push_back(it->second);
            o["members"] = members;
        }
        objects.push_back(o);
    }
    j["objects"] = objects;
    j["properties"] = PropertiesJson(document.properties);
    j["lineStyles"] = json::array();
    // The order carries meaning: an object stores only its style number, and user styles are
    // numbered from kLastHostStyle + 1, so style 102 is the second name in this list.
    for (const std::u16string& name : document.lineStyles) j["lineStyles"].push_back(U8(name));
    if (document.kind != kDocument2D) {
        json objects3D = json::array();
        for (const Object3D& object : document.objects3D)
            objects3D.push_back({{"name", U8(object.name)}, {"base", object.base}, {"created", object.created},
                                 {"contentsView", object.contentsView}});
        j["objects3D"] = objects3D;
    }
    return j;
}

// Fills a document that has just been created. When a required key is missing or has the wrong
// type it throws part way and leaves the document half filled, so the caller must close it then.
void ReadDocument(const json& j, Document& document) {
    HostState& host = Host();
    document.layoutSheets.clear();
    for (const json& s : j.at("layoutSheets")) {
        LayoutSheet sheet;
        sheet.id = host.NewReference();
        sheet.format = s.at("format").get<int>();
        sheet.vertical = s.at("vertical").get<bool>();
        sheet.libraryFile = U16(s.at("library"));
        for (const auto& [number, text] : s.at("cells").items()) sheet.cells[std::stoi(number)] = U16(text);
        document.layoutSheets.push_back(sheet);
    }
    document.views.clear();
    for (const json& v : j.at("views")) {
        View view;
        view.ref = host.NewReference();
        view.number = v.at("number").get<int>();
        view.name = U16(v.at("name"));
        view.x = v.at("x").get<double>();
        view.y = v.at("y").get<double>();
        view.scale = v.at("scale").get<double>();
        view.currentLayer = v.at("currentLayer").get<int>();
        for (const json& l : v.at("layers")) {
            Layer layer;
            layer.id = host.NewReference();
            layer.number = l.at("number").get<int>();
            layer.name = U16(l.at("name"));
            layer.color = l.at("color").get<std::uint32_t>();
            layer.visible = l.at("visible").get<bool>();
            view.layers.push_back(layer);
        }
        document.views.push_back(view);
    }
    document.currentView = j.at("currentView").get<int>();
    const json& objects = j.at("objects");
    std::vector<std::uint32_t> refs;
    // The references are drawn before any object is read, so that a position can be resolved even
    // when it points forward: object 0 with parent 2 gets refs[2] although object 2 has not been
    // built yet.
    for (std::size_t i = 0; i < objects.size(); ++i) refs.push_back(host.NewReference());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::unique_ptr<Object> object = ObjectFrom(objects[i]);
        // The skipped entry has used up its reference, so the positions of the entries after it
        // still match refs.
        if (!object) continue;
        const int parent = objects[i].at("parent").get<int>();
        object->ref = refs[i];
        // A position outside the array, -1 included, puts the object directly in its view.
        object->parent = parent >= 0 && static_cast<std::size_t>(parent) < refs.size() ? refs[parent] : 0;
        // Group members are stricter: refs.at throws on a position past the end, and the whole
        // file is refused. This has to come before the object is moved into the map, which leaves
        // the pointer null.
        if (auto* group = dynamic_cast<GroupObject*>(object.get()))
            for (const json& member : objects[i].at("members")) group->members.push_back(refs.at(member.get<std::size_t>()));
        document.objects[refs[i]] = std::move(object);
    }
    ReadProperties(j.at("properties"), document.properties);
    if (j.contains("lineStyles"))
        for (const json& name : j.at("lineStyles")) document.lineStyles.push_back(U16(name));
    if (j.contains("objects3D"))
        for (const json& o : j.at("objects3D")) {
            Object3D object;
            object.id = host.NewReference();
            object.name = U16(o.at("name"));
            object.base = o.at("base").get<int>();
            object.created = o.at("created").get<bool>();
            // A view number, not a reference: view numbers are stored in the file, so it needs no
            // translation.
            object.contentsView = o.at("contentsView").get<int>();
            document.objects3D.push_back(object);
        }
}

}  // namespace

bool SaveDocumentFile(const Document& document, const std::u16string& path) {
    const json j = DocumentJson(document);
    std::ofstream out(ToFileSystemPath(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // One tab per level. The stream's binary mode keeps each line end a single '\n' on Windows
    // too.
    out << j.dump(1, '\t') << '\n';
    // Flushing here brings out errors of the buffered bytes, such as a full disk, while they can
    // still be returned.
    return static_cast<bool>(out.flush());
}

Document* OpenDocumentFile(const std::u16string& path, bool visible) {
    std::ifstream in(ToFileSystemPath(path), std::ios::binary);
    if (!in) return nullptr;
    // The false turns exceptions off: text that is not JSON gives a discarded value, tested on the
    // next line.
    const json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("format")) return nullptr;
    const std::string format = j.value("format", "");
    if (format != "zdg" && format != "zpt") return nullptr;
    HostState& host = Host();
    // Created only after the format is known, so a foreign file leaves no empty document behind in
    // the host.
    Document& document = host.NewDocument(format == "zdg" ? kDocument2D : kDocument3DPart, visible);
    try {
        ReadDocument(j, document);
    } catch (const std::exception&) {
        host.CloseDocument(document.id);
        return nullptr;
    }
    document.path = path;
    return &document;
}

}  // namespace standin
