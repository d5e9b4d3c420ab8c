#pragma once
// Where the reference point of a part may go on a sheet: hodographs, closed outlines whose vertices
// are the candidate positions. Rectangle hodographs come from boxes alone; shape hodographs from box,
// convex or orbiting no-fit polygons per pair of a placed part and the part to place, grouped with
// the sheet's inner region or with the hole they fit into, merged and cut out of that region.
#include "geometry/npolygon.h"
#include "model/figure.h"
#include "model/sheet.h"
#include "placement/hodograph_cache.h"
#include "placement/hodograph_rect.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace nesting {

enum class NestingMethod : std::int32_t {
    ByBoundingBoxes = 0,
    ByContours = 1,
};

class HodographBuilder {
public:
    HodographBuilder() = default;
    virtual ~HodographBuilder();

    void Init(double partGap, double sheetGap, NestingMethod method, bool display);

    // Rectangle hodographs of a box against the sheet box and the boxes of the placed parts, clipped
    // against each other. Nothing when the box does not fit the sheet less the edge gap.
    void BuildRectHodographs(double refX, double refY, const std::vector<FigurePtr>& placed, const NRect& movingBox,
                             const NRect& sheetBox, std::vector<HodographRectPtr>& out);
    void BoxHodographs(double refX, double refY, const std::vector<FigurePtr>& placed, const Figure& part,
                       const Sheet& sheet, std::vector<HodographRectPtr>& out);
    // Shape hodographs of the part against the sheet and the placed parts; with useHoles false the
    // placed parts' holes take no part in the no-fit polygons.
    void ShapeHodographs(double refX, double refY, const std::vector<FigurePtr>& placed, const Figure& part,
                         const Sheet& sheet, std::vector<NPolygonPtr>& out, bool useHoles);

    // The sheet's inner region for the part, or null when the part's box does not fit the sheet
    // less the edge gap. Every candidate position lies in it.
    NPolygonPtr SheetRegion(double refX, double refY, const Figure& part, const Sheet& sheet) const;

    // The points of the hodographs that lie in the sheet region (closed, within 1e-4): a cut that the
    // merge could not make leaves outlines crossing the region, whose outside vertices would put
    // the part over the sheet edge.
    static void CandidatesInRegion(const std::vector<NPolygonPtr>& hodographs, const NPolygon& region,
                                   std::vector<NPoint>& out);

    // Translations of B that make it touch A: the hull of all vertex differences.
    static void ConvexNfp(const NPolygon& a, const NPolygon& b, std::vector<NPolygonPtr>& out);
    // Positions of B's first vertex while B orbits A (and slides inside the holes); nothing when the
    // orbit fails.
    static void OrbitingNfp(const NPolygonPtr& a, const std::vector<NPolygonPtr>& holes, const NPolygonPtr& b,
                            std::vector<NPolygonPtr>& out);
    // Cuts the polygons of the list out of the region and appends what remains.
    static void GroupOverlapping(NPolygonPtr region, std::vector<NPolygonPtr> polygons, std::vector<NPolygonPtr>& out);
    // Drops the merged outlines that lie within the material of a placed part.
    static void RemoveCoveredHodographs(const std::vector<FigurePtr>& placed, std::vector<NPolygonPtr>& polygons,
                                        bool useHoles);

    void ClearCache();
    std::size_t CacheSize() const { return cache.size(); }
    // Pairs whose no-fit polygon failed and fell back to the box region, since construction.
    std::size_t FallbackCount() const { return fallbacks; }

    std::vector<HodographCacheEntry> cache;
    // Off: the look-up scans the whole cache and failed orbits are tried again every time. The fast
    // path finds the same entries through an index by point counts and keeps failed pairs as box
    // regions; both give the same hodographs, which the tests check.
    bool plainPath = false;
    double partGap = 30.0;
    double sheetGap = 20.0;
    NestingMethod method = NestingMethod::ByContours;
    bool display = false;

private:
    double EdgeGap() const;
    // The hodographs of one placed part, from the cache or computed; true when computed and cacheable.
    void PairHodographs(const NPoint& reference, const Figure& placedPart, const Figure& part, bool useHoles,
                        HodographMap& m1, HodographMap& m2);

    // Outline point counts and hole count -> indices of the cache entries with them, oldest first.
    using CacheKey = std::tuple<std::size_t, std::size_t, std::size_t>;
    std::map<CacheKey, std::vector<std::size_t>> cacheIndex;
    std::size_t fallbacks = 0;
};

// Draws the polygons as temporary host lines when the builder's display is on; the next shape
// hodographs erase them.
void ShowHodographs(const HodographBuilder& builder, const std::vector<NPolygonPtr>& polygons);
// Erases and forgets the polygons last drawn.
void EraseDisplayedHodographs();

}  // namespace nesting
