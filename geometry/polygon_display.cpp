/*
 * Puts an outline on the host drawing as temporary lines and shows its points as text. Draw adds
 * each line's reference to drawnLines and Erase deletes the lines listed there, so drawing twice
 * without erasing leaves both sets to be removed together. The rectangle methods show the points,
 * move the corners and show them again.
 */
#include "geometry/npolygon.h"

#include "host/access/host2d_drawing.h"
#include "host/access/host2d_objects.h"
#include "host/access/host_application.h"

#include <cinttypes>
#include <cstdio>

namespace nesting {

void NPolygon::Draw(int style) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const NPoint& a = points[i];
        const NPoint& b = points[(i + 1) % n];
        drawnLines.push_back(Host2D::DrawLineSegment(a.x, a.y, b.x, b.y, style));
    }
}

void NPolygon::Erase() {
    for (std::uint32_t ref : drawnLines) Host2D::DeleteObject(ref);
    drawnLines.clear();
}

std::u16string NPolygon::PointListText() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "count=%" PRIu64 "\n", static_cast<std::uint64_t>(points.size()));
    std::string text = buffer;
    for (const NPoint& p : points) {
        std::snprintf(buffer, sizeof buffer, "(%1.5f %1.5f) ", p.x, p.y);
        text += buffer;
    }
    return std::u16string(text.begin(), text.end());  // the text is plain ASCII
}

void NPolygon::ShowPoints(IHostApplication* application) const {
    // Without an application nothing is shown, but the rectangle methods still move the corners.
    if (!application) return;
    BStr text(PointListText());
    BStr caption(u"");
    LONG result = 0;
    application->MessageBox(text.Get(), caption.Get(), 0, &result);
}

namespace {

// Moves every corner of a four-point outline away from the centre of its box by amount in x and y.
void MoveCorners(NPolygon& polygon, double amount) {
    if (polygon.points.size() != 4) return;
    // The centre comes from bounds, so bounds has to be current. A box 0..10 by 0..4 becomes
    // -1..11 by -1..5 with amount 1, and 1..9 by 1..3 with amount -1.
    const NRect& box = polygon.bounds;
    const double cx = (box.minX + box.maxX) / 2, cy = (box.minY + box.maxY) / 2;
    for (NPoint& p : polygon.points) {
        p.x += p.x < cx ? -amount : amount;
        p.y += p.y < cy ? -amount : amount;
    }
    polygon.UpdateBoundingBox();
}

}  // namespace

void NPolygon::GrowRectangle(IHostApplication* application, double amount) {
    ShowPoints(application);
    MoveCorners(*this, amount);
    ShowPoints(application);
}

void NPolygon::ShrinkRectangle(IHostApplication* application, double amount) {
    ShowPoints(application);
    MoveCorners(*this, -amount);
    ShowPoints(application);
}

}  // namespace nesting
