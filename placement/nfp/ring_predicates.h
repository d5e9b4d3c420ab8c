#pragma once
// Point, ring and polygon predicates of the orbiting layer.
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

// p on an edge of the ring (kernel tolerance 1e-4).
bool PointOnRing(const NfpPoint& p, const NfpRing& ring);
// PointOnRing for some ring of the result.
bool PointOnNfp(const NfpPoint& p, const NfpResult& result);
// Kernel point-in-polygon; a point on the outline yields onEdgeResult.
bool RingContainsPoint(const NfpPoint& p, const NfpRing& ring, bool onEdgeResult);
// Crossing test without tolerance (half-open on edges).
bool PointInRing(const NfpPoint& p, const NfpRing& ring);
// The angles subtended at p sum to 2 pi (1e-8); points on an edge are not inside.
bool PointInsideRingByAngle(const NfpRing& ring, const NfpPoint& p);
// Every vertex and every edge midpoint of t lies on r or inside it.
bool RingCoveredBy(const NfpRing& t, const NfpRing& r);
// Some vertex of ring lies inside other (crossing test) and off its outline (kernel tolerance).
bool SomeVertexInside(const NfpRing& ring, const NfpRing& other);
// The same, looking at the vertices from index from on (wrapping round); a vertex found inside is
// left in from, so that a run of similar placements tries it first.
bool SomeVertexInside(const NfpRing& ring, const NfpRing& other, std::size_t& from);
// Overlap of two rings; strict replaces the first test by "some vertex of r1 lies outside r2".
bool PolygonsOverlap(const NfpRing& r1, const NfpRing& r2, bool strict);
// A copy of the polygon moved by v, marks cleared.
NfpPolygon TranslatePolygon(const NfpPolygon& polygon, const NfpPoint& v);
// Moves a ring into out (resized to fit), marks cleared.
void TranslateRing(const NfpRing& ring, const NfpPoint& v, NfpRing& out);
// Points where the segment (p, q) meets the ring's edges; out is replaced only when some were found.
// The margin by which segments' boxes are widened before edges are tested against them.
inline constexpr double kSegmentBoxMargin = 1e-3;
bool SegmentRingIntersections(const NfpRing& ring, const NfpPoint& p, const NfpPoint& q, std::vector<NfpPoint>& out);
// The edges of the ring (edge k ending at ring[k], the closing edge at 0) that come within the
// margin of the box, ascending: the only edges any segment inside the box can meet.
void EdgesNearBox(const NfpRing& ring, double minX, double minY, double maxX, double maxY,
                  std::vector<unsigned>& out);
// SegmentRingIntersections looking only at the listed edges (from EdgesNearBox for a box holding
// the segment): the same points in the same order.
bool SegmentRingIntersections(const NfpRing& ring, const std::vector<unsigned>& edges, const NfpPoint& p,
                              const NfpPoint& q, std::vector<NfpPoint>& out);

}  // namespace libnfporb
