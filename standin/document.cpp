/*
 * Searches a document and derives sheet sizes, coordinate maps and line style numbers from what it
 * stores. Objects sit in one map keyed by reference; Members and ToViewFrame read the nesting from
 * each object's parent, downwards and upwards. The searches for single items return pointers into
 * the document's own storage, null when nothing matches, and the document remains the owner.
 */
#include "standin/document.h"

#include <stdexcept>
#include <utility>

namespace standin {

Layer* View::FindLayerByNumber(int layerNumber) {
    for (Layer& layer : layers)
        if (layer.number == layerNumber) return &layer;
    return nullptr;
}

Layer* View::FindLayerByName(const std::u16string& layerName) {
    for (Layer& layer : layers)
        if (layer.name == layerName) return &layer;
    return nullptr;
}

Layer* View::FindLayerById(std::uint32_t layerId) {
    for (Layer& layer : layers)
        if (layer.id == layerId) return &layer;
    return nullptr;
}

namespace {

// Landscape width and height of A0 to A4.
constexpr std::pair<double, double> kFormats[] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};

std::pair<double, double> FormatSize(int format, bool vertical) {
    // A format outside 0 to 4 is treated as A4. Format 3 gives 420 by 297, or 297 by 420 when
    // vertical.
    const auto [w, h] = kFormats[format >= 0 && format <= 4 ? format : 4];
    return vertical ? std::pair{h, w} : std::pair{w, h};
}

}  // namespace

double LayoutSheet::Width() const { return FormatSize(format, vertical).first; }
double LayoutSheet::Height() const { return FormatSize(format, vertical).second; }

View* Document::FindView(int number) {
    for (View& v : views)
        if (v.number == number) return &v;
    return nullptr;
}

// A current number that matches no view falls back to the first view; only a document without
// views throws.
View& Document::CurrentView() {
    if (View* v = FindView(currentView)) return *v;
    if (views.empty()) throw std::logic_error("document without views");
    return views.front();
}

Object* Document::Find(std::uint32_t ref) {
    const auto it = objects.find(ref);
    return it == objects.end() ? nullptr : it->second.get();
}

// Returns direct children only; what they hold in turn needs another call.
std::vector<Object*> Document::Members(std::uint32_t parent) {
    std::vector<Object*> members;
    for (auto& [ref, object] : objects)
        if (object->parent == parent) members.push_back(object.get());
    return members;
}

// Lists only objects without a parent, so the contents of containers are left out, as are types
// numbered 1000 and above.
std::vector<Object*> Document::ViewObjects(int viewNumber) {
    std::vector<Object*> listed;
    for (auto& [ref, object] : objects)
        if (object->parent == 0 && object->view == viewNumber && object->Type() < 1000) listed.push_back(object.get());
    return listed;
}

// Climbs from the innermost holder outwards, applying each macro object's placement after those
// inside it; other holders change nothing. Shifts of 5 and then 10 along x add up to 15. The
// object's own placement is not included.
Affine Document::ToViewFrame(const Object& object) {
    Affine m;
    for (Object* holder = Find(object.parent); holder; holder = Find(holder->parent)) {
        if (auto* macro = dynamic_cast<MacroObject*>(holder)) {
            const Affine p = macro->Placement();
            // p after m
            m = {p.a * m.a + p.b * m.c, p.a * m.b + p.b * m.d, p.c * m.a + p.d * m.c,
                 p.c * m.b + p.d * m.d, p.a * m.tx + p.b * m.ty + p.tx, p.c * m.tx + p.d * m.ty + p.ty};
        }
    }
    return m;
}

// Asking again for a known name returns the same number. A number is the position in lineStyles
// counted on from kLastHostStyle, so removing or reordering entries would change the meaning of
// numbers already given out.
int Document::UserLineStyle(const std::u16string& name) {
    if (const int style = FindLineStyle(name)) return style;
    lineStyles.push_back(name);
    return kLastHostStyle + static_cast<int>(lineStyles.size());
}

int Document::FindLineStyle(const std::u16string& name) const {
    for (std::size_t i = 0; i < lineStyles.size(); ++i)
        if (lineStyles[i] == name) return kLastHostStyle + 1 + static_cast<int>(i);
    return 0;
}

// The reverse of FindLineStyle; a number outside the user range gives an empty name.
std::u16string Document::LineStyleName(int style) const {
    if (style <= kLastHostStyle || static_cast<std::size_t>(style - kLastHostStyle) > lineStyles.size()) return {};
    return lineStyles[static_cast<std::size_t>(style - kLastHostStyle - 1)];
}

Object3D* Document::FindObject3D(std::uint32_t objectId) {
    for (Object3D& object : objects3D)
        if (object.id == objectId) return &object;
    return nullptr;
}

// Sheets lie side by side from x = 0, and only the view's x counts. With widths 210 and 420, x =
// 209 is on sheet 0 and x = 210 on sheet 1. Beyond the right edge the last sheet is returned, left
// of 0 the first, and -1 if there are no sheets.
int Document::SheetOfView(const View& view) const {
    double left = 0.0;
    for (std::size_t i = 0; i < layoutSheets.size(); ++i) {
        const double right = left + layoutSheets[i].Width();
        if (view.x < right) return static_cast<int>(i);
        left = right;
    }
    return static_cast<int>(layoutSheets.size()) - 1;
}

}  // namespace standin
