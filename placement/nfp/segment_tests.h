#pragma once
// The kernel's point-on-segment and intersection tests, on this layer's points. They keep the
// kernel's absolute tolerance of 1e-4 on coordinate differences and cross products.
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

// p within the box of a-b widened by 1e-4 (strict) and collinear with it within 1e-4.
bool IsPointOnSegment(const NfpPoint& a, const NfpPoint& b, const NfpPoint& p);
// Segments p1-p2 and q1-q2 cross or touch; collinear pairs count as intersecting.
bool SegmentsIntersect(const NfpPoint& p1, const NfpPoint& p2, const NfpPoint& q1, const NfpPoint& q2);
// Crossing of the infinite lines; false, out untouched, when they count as parallel.
bool LineIntersection(const NfpPoint& p1, const NfpPoint& p2, const NfpPoint& q1, const NfpPoint& q2, NfpPoint& out);
// Points equal in the kernel's sense: both coordinates closer than 1e-4.
bool KernelEqual(const NfpPoint& a, const NfpPoint& b);

}  // namespace libnfporb
