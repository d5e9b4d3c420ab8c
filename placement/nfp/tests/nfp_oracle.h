#pragma once
// Test-only helpers: shapes, and an independent no-fit region A + (-B) computed with Clipper at 1 um.
#include "placement/nfp/nfp_types.h"

#include <polyclipping/clipper.hpp>

#include <string>
#include <utility>
#include <vector>

namespace libnfporb::testing {

using Points = std::vector<std::pair<double, double>>;

// A closed ring of the given vertices.
NfpRing MakeRing(const Points& points);
// The ring turned by quarter turns about the origin (exact), first vertex kept first.
NfpRing Turned(const NfpRing& ring, int quarterTurns);
// The ring turned about the origin by any angle.
NfpRing TurnedByDegrees(const NfpRing& ring, double degrees);
NfpRing Moved(const NfpRing& ring, double dx, double dy);
NfpPolygon Moved(const NfpPolygon& polygon, double dx, double dy);
// Shoelace area of the points as a closed outline (the closing repeat may be present).
double RingArea(const NfpRing& ring);

// Clipper's integer units are micrometres.
inline constexpr double kUnitsPerMm = 1000.0;
ClipperLib::Path ToPath(const NfpRing& ring, double dx = 0.0, double dy = 0.0);

struct OracleRegion {
    ClipperLib::Paths outers;  // the forbidden region's outlines
    ClipperLib::Paths holes;   // feasible regions enclosed by it
    double OuterArea() const;  // mm^2
    double OuterPerimeter() const;  // mm
};
// (A + (-B)) moved by B's first vertex: the positions of B's first vertex where B overlaps A.
OracleRegion Oracle(const NfpPolygon& A, const NfpRing& B);

// Distance in mm from p (mm) to the nearest edge of the paths.
double DistanceToPaths(const ClipperLib::Paths& paths, double x, double y);

// B placed with its first vertex at q: overlap area with A's material (mm^2) and the gap between
// the outlines (mm).
struct Placement {
    double overlapArea;
    double gap;
};
Placement PlaceAndMeasure(const NfpPolygon& A, const NfpRing& B, const NfpPoint& q);

}  // namespace libnfporb::testing
