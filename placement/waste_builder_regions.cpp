// Remnants around a picked point and from the free regions of a sheet.
#include "placement/waste_builder.h"

#include "geometry/chaining.h"
#include "geometry/point_in_polygon.h"
#include "host/access/offset_contours.h"
#include "host/access/views.h"
#include "host/macro/macro_object_factory.h"
#include "model/nesting_setting.h"
#include "placement/hodograph_builder.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace nesting {
namespace {

constexpr int kTemporaryLineStyle = 3;

// The offset outlines drawn for the host's boundary search, erased on every way out. A delete that
// fails is passed over, so that the other lines still go and the error that ended the search is
// the one that is raised.
class TemporaryOutlines {
public:
    TemporaryOutlines() = default;
    TemporaryOutlines(const TemporaryOutlines&) = delete;
    TemporaryOutlines& operator=(const TemporaryOutlines&) = delete;
    ~TemporaryOutlines() {
        for (const NPolygonPtr& outline : drawn_) {
            try {
                outline->Erase();
            } catch (...) {
            }
        }
    }
    void Draw(const NPolygonPtr& outline) {
        drawn_.push_back(outline);
        outline->Draw(kTemporaryLineStyle);
    }

private:
    std::vector<NPolygonPtr> drawn_;
};

// In or on the part's offset outline and in none of its offset holes: the inside of a part, where
// no remnant can be.
bool LiesInPart(const Figure& part, const NPoint& point) {
    const NPolygonPtr outline = part.GetOffsetOutline();
    if (!outline || outline->points.size() < 3 || !IsPointInPolygon(outline->points, point, true)) return false;
    std::vector<NPolygonPtr> holes;
    part.GetOffsetHoles(holes);
    for (const NPolygonPtr& hole : holes)
        if (hole && IsPointInPolygon(hole->points, point, false)) return false;
    return true;
}

// Cuts an outline at every vertex it passes twice. Two zones meeting at a corner from opposite sides
// pinch the free area there into two regions, which chain into one figure-eight; the self-crossing
// split leaves such a vertex alone, since its crossings all fold into one point.
void SplitAtRepeatedVertices(const NPolygonPtr& polygon, std::vector<NPolygonPtr>& out) {
    std::vector<NPoint> rest;
    const auto keep = [&](std::vector<NPoint> loop) {
        if (loop.size() < 3) return;
        auto piece = std::make_shared<NPolygon>(NPoint{}, loop);
        piece->UpdateBoundingBox();
        out.push_back(piece);
    };
    for (const NPoint& p : polygon->points) {
        const auto first = std::find(rest.begin(), rest.end(), p);
        if (first == rest.end()) {
            rest.push_back(p);
            continue;
        }
        keep(std::vector<NPoint>(first, rest.end()));
        rest.erase(first + 1, rest.end());
    }
    if (rest.size() == polygon->points.size()) {
        out.push_back(polygon);
        return;
    }
    keep(std::move(rest));
}

// The boundary of the free area as simple loops: the rectangle regions of a probe square of the
// gap's side against the sheet box and the parts' boxes, their sides chained into contours and every
// contour split where it crosses or touches itself.
std::vector<NPolygonPtr> FreeAreaLoops(const Sheet& sheet, const std::vector<FigurePtr>& parts) {
    const double gap = GlobalNestingSetting.between_parts;
    const double h = gap / 2.0;
    HodographBuilder builder;
    builder.Init(gap, GlobalNestingSetting.to_sheet, NestingMethod::ByBoundingBoxes, false);
    const NRect probe{-h, -h, h, h};
    const NRect sheetBox{-h, -h, sheet.GetLength() + h, sheet.GetWidth() + h};
    std::vector<HodographRectPtr> regions;
    builder.BuildRectHodographs(0.0, 0.0, parts, probe, sheetBox, regions);
    std::vector<NSegmentPtr> sides;
    for (const HodographRectPtr& region : regions) region->GetSides(sides);
    std::vector<NContourPtr> contours;
    BuildContours(sides, contours);
    std::vector<NPolygonPtr> loops;
    for (const NContourPtr& contour : contours) {
        NPolygonPtr polygon = contour->ToPolygon();
        if (!polygon) continue;
        polygon->UpdateBoundingBox();
        std::vector<NPolygonPtr> split;
        polygon->SplitSelfIntersecting(split);
        if (split.empty()) split.push_back(polygon);
        for (const NPolygonPtr& loop : split) {
            loop->UpdateBoundingBox();
            SplitAtRepeatedVertices(loop, loops);
        }
    }
    return loops;
}

// How the loops lie in each other: a loop inside an even number of others bounds a free region,
// one inside an odd number is an island of the innermost loop around it.
struct Nesting {
    std::vector<std::size_t> depth;
    std::vector<std::optional<std::size_t>> parent;
};

Nesting NestLoops(const std::vector<NPolygonPtr>& loops) {
    Nesting nesting{std::vector<std::size_t>(loops.size(), 0), std::vector<std::optional<std::size_t>>(loops.size())};
    for (std::size_t i = 0; i < loops.size(); ++i)
        for (std::size_t j = 0; j < loops.size(); ++j) {
            if (i == j || !loops[j]->ContainsPolygon(*loops[i])) continue;
            ++nesting.depth[i];
            std::optional<std::size_t>& parent = nesting.parent[i];
            if (!parent || loops[j]->BoxArea() < loops[*parent]->BoxArea()) parent = j;
        }
    return nesting;
}

// The loop opened by s: offset inwards, then the pieces outwards, each result taken from the layout
// sheet back into the sheet's view.
std::vector<NPolygonPtr> Opened(Sheet& sheet, const NPolygonPtr& loop, double s) {
    std::vector<NPolygonPtr> shrunk;
    OffsetContours({loop}, -s, 0, shrunk);
    WasteBuilder::PolygonsToSheetView(sheet, shrunk);
    std::vector<NPolygonPtr> opened;
    for (const NPolygonPtr& piece : shrunk) {
        std::vector<NPolygonPtr> grown;
        OffsetContours({piece}, s, 0, grown);
        WasteBuilder::PolygonsToSheetView(sheet, grown);
        opened.insert(opened.end(), grown.begin(), grown.end());
    }
    for (const NPolygonPtr& region : opened) region->UpdateBoundingBox();
    return opened;
}

}  // namespace

WastePtr WasteBuilder::BuildAtPoint(const std::vector<FigurePtr>& parts, const NPoint& point) {
    // The boundary search would find the part's own inside or the band around it.
    for (const FigurePtr& part : parts)
        if (part && LiesInPart(*part, point)) return nullptr;
    TemporaryOutlines outlines;
    for (const FigurePtr& part : parts) {
        if (!part) continue;
        const NPolygonPtr outline = part->GetOffsetOutline();
        if (outline && !outline->points.empty()) outlines.Draw(outline);
    }
    const NestingMacroObjectPtr twin =
        CreateRemnantMacroObjectAtPoint(point.x, point.y, static_cast<int>(MacroObjectKind::Remnant));
    if (!twin || twin->GetReference() == 0) return nullptr;
    return MakeWaste(twin);
}

void WasteBuilder::BuildByContours(const SheetPtr& sheet, const std::vector<FigurePtr>& parts, double simplification,
                                   std::vector<WastePtr>& out) {
    if (!sheet) return;
    const std::vector<NPolygonPtr> loops = FreeAreaLoops(*sheet, parts);
    const Nesting nesting = NestLoops(loops);
    for (std::size_t i = 0; i < loops.size(); ++i) {
        if (nesting.depth[i] % 2 != 0) continue;
        const std::vector<NPolygonPtr> regions =
            simplification < GeometryTolerance ? std::vector<NPolygonPtr>{loops[i]} : Opened(*sheet, loops[i], simplification);
        for (const NPolygonPtr& region : regions) {
            // The islands keep their outlines: opened on its own, an island would shrink into the
            // part it keeps clear. An island that an opened region cuts through stays with it.
            std::vector<NPolygonPtr> outlines{region};
            for (std::size_t k = 0; k < loops.size(); ++k)
                if (nesting.depth[k] % 2 != 0 && nesting.parent[k] == i &&
                    (region->ContainsPolygon(*loops[k]) || region->Overlaps(*loops[k], false)))
                    outlines.push_back(loops[k]);
            AppendRemnant(outlines, out);
        }
    }
}

void WasteBuilder::PolygonsToSheetView(Sheet& sheet, std::vector<NPolygonPtr>& polygons) {
    const std::optional<ViewPlacement> view = GetViewPlacement(sheet.GetViewNumber());
    if (!view || !(view->scale > GeometryTolerance)) return;
    for (const NPolygonPtr& polygon : polygons) {
        if (!polygon) continue;
        polygon->Scale(1.0 / view->scale);
        polygon->Translate({-view->x / view->scale, -view->y / view->scale});
        polygon->UpdateBoundingBox();
    }
}

void WasteBuilder::AppendRemnant(const std::vector<NPolygonPtr>& outlines, std::vector<WastePtr>& out) {
    const NestingMacroObjectPtr twin =
        CreateRemnantMacroObject(outlines, u"", static_cast<int>(MacroObjectKind::Remnant));
    if (!twin || twin->GetReference() == 0) return;
    if (WastePtr remnant = MakeWaste(twin)) out.push_back(remnant);
}

}  // namespace nesting
