#pragma once
// The outline of one chain of host curves that keeps to the free side of every curve.
#include "geometry/npolygon.h"

#include <vector>

namespace nesting {

// The re-read tolerance for one curve of a chain.
inline constexpr double kCurveOutlineReadTolerance = 0.01;

// Each segment of the chain (in chain order, material on its left) stands for the host curve of
// its curveRef. Lines give their ends; every other curve is read finely and replaced by points on
// it where it turns right and by tangent corners within about tolerance outside it where it turns
// left. Empty when a curve of the chain reads as nothing. CurveReadTolerance is as it was on entry
// afterwards, also when the host raises.
NPolygonPtr BuildCurveOutline(const std::vector<NSegmentPtr>& chain, double tolerance);

}  // namespace nesting
