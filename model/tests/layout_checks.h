#pragma once
// Checks of a finished layout that rely on the drawing alone: the parts' outlines and the sheets'
// rectangles as the host reports them (layout-sheet coordinates), compared with Clipper.
#include "host/macro/nesting_macro_object.h"
#include "model/figure.h"
#include "model/sheet.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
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
    constexpr double scale = 1000.0;
    auto paths = [&](const std::vector<NPolygonPtr>& list) {
        ClipperLib::Paths out;
        for (const NPolygonPtr& p : list) {
            ClipperLib::Path path;
            for (const NPoint& q : p->points)
                path.push_back({static_cast<ClipperLib::cInt>(std::llround(q.x * scale)),
                                static_cast<ClipperLib::cInt>(std::llround(q.y * scale))});
            out.push_back(path);
        }
        return out;
    };
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths(a), ClipperLib::ptSubject, true);
    clipper.AddPaths(paths(b), ClipperLib::ptClip, true);
    ClipperLib::Paths common;
    clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    double area = 0.0;
    for (const ClipperLib::Path& p : common) area += ClipperLib::Area(p);
    return std::fabs(area) / (scale * scale);
}

}  // namespace nesting::testing_support
