// Showing the hodographs of the last placement in the drawing, for checking the region builder.
#include "placement/hodograph_builder.h"

namespace nesting {
namespace {

constexpr int kHodographLineStyle = 3;

std::vector<NPolygonPtr>& DisplayedHodographs() {
    static std::vector<NPolygonPtr> list;
    return list;
}

}  // namespace

void ShowHodographs(const HodographBuilder& builder, const std::vector<NPolygonPtr>& polygons) {
    if (!builder.display) return;
    for (const NPolygonPtr& p : polygons) {
        p->Draw(kHodographLineStyle);
        DisplayedHodographs().push_back(p);
    }
}

void EraseDisplayedHodographs() {
    std::vector<NPolygonPtr>& list = DisplayedHodographs();
    for (const NPolygonPtr& p : list) p->Erase();
    list.clear();
}

}  // namespace nesting
