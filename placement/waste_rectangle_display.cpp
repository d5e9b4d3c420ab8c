// Debugging aids of the rectangle search: rectangles shown as temporary host lines.
#include "placement/waste_builder.h"

#include "host/access/host2d_drawing.h"
#include "host/access/host2d_objects.h"

namespace nesting {
namespace {

constexpr int kFirstStyle = 1;
constexpr int kInnerStyle = 3;
constexpr int kLastStyle = 4;

}  // namespace

// The references of the new lines are added to those already held, so drawing twice keeps both
// sets until Erase.
void WasteBuilder::NRectangle::Draw(int style) {
    const NPoint corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (int k = 0; k < 4; ++k) {
        const NPoint& a = corners[k];
        // The remainder leads the fourth side back to the first corner.
        const NPoint& b = corners[(k + 1) % 4];
        drawnLines.push_back(Host2D::DrawLineSegment(a.x, a.y, b.x, b.y, style));
    }
}

void WasteBuilder::NRectangle::Erase() {
    for (std::uint32_t ref : drawnLines) Host2D::DeleteObject(ref);
    // Forgetting the references keeps a second Erase from deleting the same objects again.
    drawnLines.clear();
}

void WasteBuilder::DrawRectangles(const Rectangles& rectangles) {
    for (std::size_t k = 0; k < rectangles.size(); ++k) {
        // A single rectangle is both first and last and gets the first style.
        const int style = k == 0 ? kFirstStyle : k + 1 == rectangles.size() ? kLastStyle : kInnerStyle;
        rectangles[k]->Draw(style);
    }
}

}  // namespace nesting
