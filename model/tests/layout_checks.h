#pragma once
// Checks of a finished layout that rely on the drawing alone: the parts' outlines and the sheets'
// rectangles as the host reports them (layout-sheet coordinates), compared with Clipper.
#include "host/macro/nesting_macro_object.h"
#include "model/figure.h"
#include "model/sheet.h"
#include "placement/tests/clipper_oracle.h"

#include <gtest/gtest.h>

#include <vector>

namespace nesting::testing_support {

inline std::vector<NPolygonPtr> HostOutlines(const NObject& object) {
    std::vector<NPolygonPtr> outlines;
    if (object.macroObject) object.macroObject->ReadOutlines(outlines);
    return outlines;
}

inline NRect BoxOf(const std::vector<NPolygonPtr>& outlines) {
    NRect box;
    for (const NPolygonPtr& p : outlines)
        for (const NPoint& q : p->points) box.Add(q);
    return box;
}

// Area common to the two sets of outlines (holes by the even-odd rule), in the outlines' units.
inline double OverlapArea(const std::vector<NPolygonPtr>& a, const std::vector<NPolygonPtr>& b) {
    using namespace placement_testing;
    return ClippedArea(ToPaths(a), ToPaths(b), ClipperLib::ctIntersection);
}

// Whether the box keeps at least the margin from every side of the area.
inline ::testing::AssertionResult KeepsMargin(const NRect& box, const NRect& area, double margin) {
    if (box.minX >= area.minX + margin && box.minY >= area.minY + margin && box.maxX <= area.maxX - margin &&
        box.maxY <= area.maxY - margin)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "box (" << box.minX << ", " << box.minY << ")-(" << box.maxX << ", "
                                         << box.maxY << ") comes nearer than " << margin << " to area ("
                                         << area.minX << ", " << area.minY << ")-(" << area.maxX << ", "
                                         << area.maxY << ")";
}

}  // namespace nesting::testing_support
