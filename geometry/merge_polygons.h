#pragma once
#include "geometry/npolygon.h"

#include <vector>

namespace nesting {

// Rule values of MergePolygons; any other value keeps every edge that is not a duplicate.
inline constexpr int MergeUnion = 0;  // the outline of the union
// The first polygon's edges outside the others, and the others' edges inside all the rest.
inline constexpr int MergeDifference = 1;

// Combines overlapping outlines edge by edge into new outlines (origin (0, 0)) appended to the
// output; true when the output holds at least one outline. The inputs are not changed.
bool MergePolygons(const std::vector<NPolygonPtr>& polygons, int rule, std::vector<NPolygonPtr>& out);
// Removes every polygon with fewer than 2 points, keeping the order of the rest.
void RemoveDegeneratePolygons(std::vector<NPolygonPtr>& polygons);
// Cuts open pieces where an interior vertex meets an end of another piece, and orders the cut
// pieces for chaining.
void SplitPiecesAtJunctions(std::vector<NPolygonPtr>& pieces);

}  // namespace nesting
