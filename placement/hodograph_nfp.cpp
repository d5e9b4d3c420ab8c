// The two no-fit polygon generators of the region builder.
#include "geometry/convex_hull.h"
#include "geometry/primitives.h"
#include "placement/contour_to_nfp_ring.h"
#include "placement/hodograph_builder.h"
#include "placement/nfp/build_nfp.h"

#include <exception>

namespace nesting {
namespace {

bool AlreadyTaken(const std::vector<NPoint>& taken, const NPoint& p) {
    for (const NPoint& t : taken)
        if (t == p) return true;
    return false;
}

}  // namespace

// Each vertex of b is subtracted from each vertex of a. For a square from 0 to 10 and one from 0
// to 2, the 16 differences run from -2 to 10 on both axes, and their hull is a square of side 12.
void HodographBuilder::ConvexNfp(const NPolygon& a, const NPolygon& b, std::vector<NPolygonPtr>& out) {
    std::vector<NPoint> differences;
    differences.reserve(a.points.size() * b.points.size());
    for (const NPoint& pa : a.points)
        for (const NPoint& pb : b.points) differences.push_back(pa - pb);
    ConvexHull(differences, differences);
    if (!differences.empty()) out.push_back(std::make_shared<NPolygon>(NPoint{}, differences));
}

void HodographBuilder::OrbitingNfp(const NPolygonPtr& a, const std::vector<NPolygonPtr>& holes, const NPolygonPtr& b,
                                   std::vector<NPolygonPtr>& out) {
    if (!a || !b) return;
    libnfporb::NfpPolygon fixed, moving;
    ContourToNfpRing(*a, fixed.outer);
    for (const NPolygonPtr& h : holes) {
        // Fewer than three points enclose no area to slide in.
        if (!h || h->points.size() < 3) continue;
        fixed.holes.emplace_back();
        ContourToNfpRing(*h, fixed.holes.back());
    }
    ContourToNfpRing(*b, moving.outer);

    libnfporb::NfpResult rings;
    // Nothing has been appended to out by this point, so a failed orbit leaves it as the caller
    // passed it.
    try {
        rings = libnfporb::BuildNfp(fixed, moving);
    } catch (const std::exception&) {
        return;  // the caller falls back to the box region
    }
    for (const libnfporb::NfpRing& ring : rings) {
        if (ring.empty()) continue;
        std::vector<NPoint> taken{{ring[0].x, ring[0].y}};
        for (std::size_t i = 1; i < ring.size(); ++i) {
            const NPoint p{ring[i].x, ring[i].y};
            if (AlreadyTaken(taken, p)) continue;
            // A point on a straight run adds no corner: with (0, 0) kept last and (10, 0) next,
            // (5, 0) is skipped. The ring's last point has no successor and is not tested.
            if (i < ring.size() - 1 && IsCollinear(taken.back(), {ring[i + 1].x, ring[i + 1].y}, p)) continue;
            taken.push_back(p);
        }
        auto polygon = std::make_shared<NPolygon>(NPoint{}, taken);
        // The loop leaves the ring's first and last points untested for collinearity, so another
        // pass follows.
        polygon->RemoveCollinearPoints();
        polygon->UpdateBoundingBox();
        out.push_back(polygon);
    }
}

}  // namespace nesting
