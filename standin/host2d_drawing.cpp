// Host2D drawing calls: temporary contours and line segments in the current container.
#include "host/access/host2d_drawing.h"

#include "standin/host_state.h"

using namespace standin;

namespace Host2D {

int BeginContour(int) {
    if (FAILED(Host().faults().Check("BeginContour"))) return 0;
    Document* document = Host().ActiveDocument();
    // Contours do not nest: a second BeginContour gives 0 and leaves the open one untouched.
    if (!document || document->openContour) return 0;
    const std::uint32_t ref = Host().AddObject(std::make_unique<ContourObject>());
    document->openContour = ref;
    return ref ? 1 : 0;
}

std::uint32_t DrawLineSegment(double x1, double y1, double x2, double y2, int style) {
    if (FAILED(Host().faults().Check("DrawLineSegment"))) return 0;
    auto line = std::make_unique<LineObject>();
    line->p1 = {x1, y1};
    line->p2 = {x2, y2};
    line->style = style;
    return Host().AddObject(std::move(line));
}

std::uint32_t EndObject() {
    Document* document = Host().ActiveDocument();
    // Returns ahead of Check, so an EndObject without an open contour is not counted and uses up
    // no injected failure.
    if (!document || !document->openContour) return 0;
    const std::uint32_t ref = document->openContour;
    // Reset before the failure test, so a failing EndObject still lets the next BeginContour
    // succeed.
    document->openContour = 0;
    if (FAILED(Host().faults().Check("EndObject")) || document->Members(ref).empty()) {
        // A contour that failed or has no members is removed, so no caller receives its reference.
        Host().DeleteObject(ref);
        return 0;
    }
    return ref;
}

}  // namespace Host2D
