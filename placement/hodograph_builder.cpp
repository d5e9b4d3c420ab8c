#include "placement/hodograph_builder.h"

#include "geometry/close_narrow_necks.h"
#include "geometry/constants.h"
#include "geometry/merge_polygons.h"

#include <algorithm>
#include <cmath>

namespace nesting {
namespace {

// Whether a box of the given size fits a sheet box less the edge gap on every side.
bool FitsInside(const NRect& box, const NRect& sheetBox, double edgeGap) {
    return box.Width() + 2.0 * edgeGap <= sheetBox.Width() + GeometryTolerance &&
           box.Height() + 2.0 * edgeGap <= sheetBox.Height() + GeometryTolerance;
}

NRect SheetBoxOf(const Sheet& sheet) { return NRect{0.0, 0.0, sheet.GetLength(), sheet.GetWidth()}; }

NPolygonPtr BoxPolygon(const NRect& box) {
    return std::make_shared<NPolygon>(
        NPoint{}, std::vector<NPoint>{{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}});
}

NPolygonPtr OuterOutline(const Figure& part) {
    return part.outerContours.empty() ? nullptr : part.outerContours.front();
}

// The hole holding the point (its outline counting as inside), or null.
NPolygonPtr HoleHolding(const std::vector<NPolygonPtr>& holes, const NPoint& p) {
    for (const NPolygonPtr& h : holes)
        if (h->ContainsPoint(p, true)) return h;
    return nullptr;
}

NPolygonPtr MovedCopy(const NPolygon& p, const NPoint& v) {
    NPolygonPtr copy = p.MakeCopy();
    copy->Translate(v);
    return copy;
}

struct Group {
    NPolygonPtr region;
    NPolygonPtr hole;  // null for the sheet group
    std::vector<NPolygonPtr> polygons;
};

}  // namespace

HodographBuilder::~HodographBuilder() = default;

void HodographBuilder::ClearCache() {
    cache.clear();
    cacheIndex.clear();
}

void HodographBuilder::Init(double partGapValue, double sheetGapValue, NestingMethod methodValue, bool displayValue) {
    partGap = partGapValue;
    sheetGap = sheetGapValue;
    method = methodValue;
    display = displayValue;
}

double HodographBuilder::EdgeGap() const {
    const double g = sheetGap - partGap * 0.5;
    return g < GeometryTolerance ? 0.0 : g;
}

void HodographBuilder::BuildRectHodographs(double refX, double refY, const std::vector<FigurePtr>& placed,
                                           const NRect& movingBox, const NRect& sheetBox,
                                           std::vector<HodographRectPtr>& out) {
    // The moving box already holds half the gap between parts; a box that does not leave the rest
    // of the edge gap on both sides would give a region with crossed corners.
    const double g = sheetGap - partGap * 0.5;
    if (!FitsInside(movingBox, sheetBox, std::max(g, 0.0))) return;
    const NPoint reference{refX, refY};
    out.push_back(std::make_shared<HodographRect>(sheetBox, movingBox, reference, g, true));
    for (const FigurePtr& p : placed)
        if (p) out.push_back(std::make_shared<HodographRect>(p->box, movingBox, reference, 0.0, false));
    for (const HodographRectPtr& p : out)
        for (const HodographRectPtr& q : out)
            if (p != q) p->Clip(*q);
}

void HodographBuilder::BoxHodographs(double refX, double refY, const std::vector<FigurePtr>& placed,
                                     const Figure& part, const Sheet& sheet, std::vector<HodographRectPtr>& out) {
    BuildRectHodographs(refX, refY, placed, part.box, SheetBoxOf(sheet), out);
}

NPolygonPtr HodographBuilder::SheetRegion(double refX, double refY, const Figure& part, const Sheet& sheet) const {
    // The edge gap is kept from the part's true outline where there is one: the offset outline is
    // read back as chords and thinned, so near round corners its box falls short of the outline's box
    // grown by half the gap, and the part would come that much closer to the edge.
    const double g = EdgeGap();
    const NPolygonPtr outer = OuterOutline(part);
    const NRect box = outer ? outer->BoundingBox() : part.box;
    const double gap = outer ? (g > 0.0 ? sheetGap : partGap * 0.5) : g;
    if (!FitsInside(box, SheetBoxOf(sheet), gap)) return nullptr;
    NPolygonPtr region = MakeRectHodograph({refX, refY}, sheet.box, box, gap, true);
    region->UpdateBoundingBox();
    return region;
}

void HodographBuilder::CandidatesInRegion(const std::vector<NPolygonPtr>& hodographs, const NPolygon& region,
                                          std::vector<NPoint>& out) {
    for (const NPolygonPtr& h : hodographs)
        for (const NPoint& p : h->points)
            if (region.bounds.ContainsPoint(p)) out.push_back(p);
}

void HodographBuilder::PairHodographs(const NPoint& reference, const Figure& placedPart, const Figure& part,
                                      bool useHoles, HodographMap& m1, HodographMap& m2) {
    const NPolygonPtr a = placedPart.GetOffsetOutline();
    const NPolygonPtr b = part.GetOffsetOutline();
    const NPolygonPtr placedOuter = OuterOutline(placedPart);
    if (!a || a->points.empty()) {
        // A placed part without an offset outline keeps only its box clear.
        NPolygonPtr h = MakeRectHodograph(reference, placedPart.box, part.box, 0.0, false);
        h->UpdateBoundingBox();
        m1.emplace_back(h, placedOuter ? placedOuter : BoxPolygon(placedPart.box));
        return;
    }
    std::vector<NPolygonPtr> allHoles;
    placedPart.GetOffsetHoles(allHoles);
    const std::vector<NPolygonPtr> nfpHoles = useHoles ? allHoles : std::vector<NPolygonPtr>{};

    const CacheKey key{a->points.size(), b->points.size(), nfpHoles.size()};
    if (plainPath) {
        for (const HodographCacheEntry& entry : cache)
            if (!entry.failedOrbit && entry.Matches(*a, *b, nfpHoles)) {
                entry.Restore(*a, *b, reference, m1, m2);
                return;
            }
    } else if (auto it = cacheIndex.find(key); it != cacheIndex.end()) {
        for (std::size_t index : it->second)
            if (cache[index].Matches(*a, *b, nfpHoles)) {
                cache[index].Restore(*a, *b, reference, m1, m2);
                if (cache[index].failedOrbit) ++fallbacks;
                return;
            }
    }
    const auto store = [&](bool failedOrbit) {
        if (m1.empty() || (failedOrbit && plainPath)) return;
        cache.push_back(HodographCacheEntry::Store(*a, *b, nfpHoles, reference, m1, m2));
        cache.back().failedOrbit = failedOrbit;
        cacheIndex[key].push_back(cache.size() - 1);
    };

    // Rectangles against rectangles need no no-fit polygon, unless a hole of the placed part counts.
    const bool boxCase =
        method == NestingMethod::ByBoundingBoxes || (nfpHoles.empty() && a->IsRectangle() && b->IsRectangle());
    if (boxCase) {
        const NPolygonPtr outer = OuterOutline(part);
        NPolygonPtr h = outer ? MakeRectHodograph(reference, placedPart.box, outer->BoundingBox(), partGap * 0.5, false)
                              : MakeRectHodograph(reference, placedPart.box, part.box, 0.0, false);
        h->UpdateBoundingBox();
        m1.emplace_back(h, a);
    } else {
        // The generators work on copies moved to put the first points at (0, 0), so that the same
        // pair of shapes gives the same regions wherever it lies: a cache hit and a fresh
        // computation then agree.
        const NPoint origin = a->points.front();
        const NPolygonPtr localA = MovedCopy(*a, NPoint{} - origin);
        const NPolygonPtr localB = MovedCopy(*b, NPoint{} - b->points.front());
        std::vector<NPolygonPtr> nfp;
        if (part.convex && placedPart.convex && nfpHoles.empty()) {
            ConvexNfp(*localA, *localB, nfp);
        } else {
            const NRect& bb = b->BoundingBox();
            const NPolygonPtr closed = CloseNarrowNecks(localA, std::min(bb.Width(), bb.Height()));
            // A rectangular hole holds the part exactly where its box fits the hole's box; the
            // orbit is left the other holes (its start search needs a vertex of the part in a
            // corner of the hole, which a part with cut corners never reaches).
            std::vector<NPolygonPtr> orbitHoles;
            for (const NPolygonPtr& h : nfpHoles) {
                if (!h->IsRectangle()) {
                    orbitHoles.push_back(MovedCopy(*h, NPoint{} - origin));
                    continue;
                }
                const NRect& hb = h->BoundingBox();
                if (hb.Width() + GeometryTolerance < b->BoundingBox().Width() ||
                    hb.Height() + GeometryTolerance < b->BoundingBox().Height())
                    continue;
                NPolygonPtr fit = MakeRectHodograph(reference, hb, b->BoundingBox(), 0.0, true);
                fit->UpdateBoundingBox();
                m2.emplace_back(fit, h);
            }
            OrbitingNfp(closed, orbitHoles, localB, nfp);
        }
        if (nfp.empty()) {
            // The rectangular holes' regions do not depend on the orbit and stay.
            ++fallbacks;
            NPolygonPtr h = MakeRectHodograph(reference, placedPart.box, part.box, 0.0, false);
            h->UpdateBoundingBox();
            m1.emplace_back(h, a);
            store(true);
            return;
        }
        // Both generators give positions of the part's first vertex relative to the placed outline's.
        const NPoint shift = reference - b->points.front();
        for (const NPolygonPtr& q : nfp) {
            q->Translate(origin);
            const NPoint f = q->points.front();
            if (!a->ContainsPoint(f, false)) {
                q->Translate(shift);
                m1.emplace_back(q, placedOuter ? placedOuter : a);
            } else if (NPolygonPtr hole = HoleHolding(allHoles, f)) {
                q->Translate(shift);
                m2.emplace_back(q, hole);
            }
        }
    }
    store(false);
}

void HodographBuilder::ShapeHodographs(double refX, double refY, const std::vector<FigurePtr>& placed,
                                       const Figure& part, const Sheet& sheet, std::vector<NPolygonPtr>& out,
                                       bool useHoles) {
    EraseDisplayedHodographs();
    const NPolygonPtr b = part.GetOffsetOutline();
    if (!b || b->points.empty()) return;
    const NPolygonPtr r0 = SheetRegion(refX, refY, part, sheet);
    if (!r0) return;
    const NPoint reference{refX, refY};
    if (placed.empty()) {
        out.push_back(r0);
        ShowHodographs(*this, out);
        return;
    }

    HodographMap ma, mb;
    for (const FigurePtr& p : placed) {
        if (!p) continue;
        HodographMap m1, m2;
        PairHodographs(reference, *p, part, useHoles, m1, m2);
        ma.insert(ma.end(), m1.begin(), m1.end());
        mb.insert(mb.end(), m2.begin(), m2.end());
    }

    std::vector<Group> groups;
    for (const auto& [region, hole] : mb) {
        Group group{region, hole, {}};
        std::erase_if(ma, [&](const auto& pair) {
            if (!pair.second || !hole->ContainsPolygon(*pair.second)) return false;
            group.polygons.push_back(pair.first);
            return true;
        });
        groups.push_back(std::move(group));
    }
    if (!ma.empty()) {
        Group group{r0, nullptr, {}};
        for (const auto& pair : ma) group.polygons.push_back(pair.first);
        groups.push_back(std::move(group));
    }

    for (Group& group : groups) {
        std::vector<NPolygonPtr> u;
        if (group.polygons.size() >= 2) {
            MergePolygons(group.polygons, MergeUnion, u);
            for (const NPolygonPtr& p : u) p->UpdateBoundingBox();
            RemoveCoveredHodographs(placed, u, useHoles);
        } else {
            u = group.polygons;
        }
        if (!u.empty()) {
            for (const NPolygonPtr& p : u) p->merged = false;
            GroupOverlapping(group.region, u, out);
        } else if (group.hole) {
            const bool holeUsed = std::any_of(placed.begin(), placed.end(), [&](const FigurePtr& p) {
                const NPolygonPtr outer = p ? OuterOutline(*p) : nullptr;
                return outer && group.hole->ContainsPolygon(*outer);
            });
            if (!holeUsed) out.push_back(group.region);
        }
    }
    ShowHodographs(*this, out);
}

}  // namespace nesting
