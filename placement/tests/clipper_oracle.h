#pragma once
// Clipper as an oracle independent of the library's geometry: outlines as integer paths (micrometres)
// and the area of a boolean operation between two sets of outlines, each read even-odd, so that a
// hole or an island takes its area out.
#include "geometry/npolygon.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <vector>

namespace nesting::placement_testing {

inline constexpr double kClipperScale = 1000.0;

inline ClipperLib::Paths ToPaths(const std::vector<NPolygonPtr>& contours) {
    ClipperLib::Paths paths;
    for (const NPolygonPtr& c : contours) {
        ClipperLib::Path path;
        for (const NPoint& p : c->points)
            path.push_back({static_cast<ClipperLib::cInt>(std::llround(p.x * kClipperScale)),
                            static_cast<ClipperLib::cInt>(std::llround(p.y * kClipperScale))});
        paths.push_back(path);
    }
    return paths;
}

// Square millimetres of subject (op) clip.
inline double ClippedArea(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip, ClipperLib::ClipType op) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clip, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    clipper.Execute(op, out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    double area = 0;
    for (const ClipperLib::Path& p : out) area += ClipperLib::Area(p);
    return std::fabs(area) / (kClipperScale * kClipperScale);
}

}  // namespace nesting::placement_testing
