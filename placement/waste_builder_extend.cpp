// Stretching the large rectangles of the rectangle search: down over the small ones below them,
// then sideways over free cells towards the next large rectangle or the sheet's side.
#include "placement/waste_builder.h"

#include <algorithm>

namespace nesting {
namespace {

using NRectangle = WasteBuilder::NRectangle;

bool RowsOverlap(const NRectangle& p, const NRectangle& r) {
    // Rows that only touch do not count.
    return std::max(p.j1, r.j1) - std::min(p.j0, r.j0) < (p.j1 - p.j0) + (r.j1 - r.j0);
}

bool Within(std::uint64_t index, std::uint64_t low, std::uint64_t high) { return low <= index && index <= high; }

}  // namespace

void WasteBuilder::ExtendRectangles() {
    const std::uint64_t columnCount = columns.size();

    // Down over the small rectangles right below that span P's columns.
    for (const NRectanglePtr& p : large) {
        // A large rectangle ending one row below keeps this one from growing down.
        const bool blocked = std::any_of(large.begin(), large.end(), [&](const NRectanglePtr& r) {
            return r->j1 + 1 == p->j0 && (Within(r->i0, p->i0, p->i1) || Within(r->i1, p->i0, p->i1));
        });
        if (blocked) continue;
        Rectangles below;
        for (const NRectanglePtr& q : small)
            if (q->j1 <= p->j0 && q->i0 <= p->i0 && q->i1 >= p->i1) below.push_back(q);
        std::stable_sort(below.begin(), below.end(), [](const NRectanglePtr& a, const NRectanglePtr& b) { return a->j0 > b->j0; });
        for (const NRectanglePtr& q : below) {
            if (q->j1 != p->j0) break;
            p->y1 = q->y1;
            p->j0 = q->j0;
            // The small one keeps its part beside P; one that P covers whole is gone.
            if (q->x1 > p->x1)
                q->x2 = p->x1;
            else if (p->x2 > q->x2)
                q->x1 = p->x2;
            else
                std::erase(small, q);
        }
    }

    // The nearest other large rectangle on one side of P whose rows overlap P's, with only free cells
    // between the two in P's rows (the first of equal gaps); seen tells whether any lies there at all.
    const auto nearest = [&](const NRectanglePtr& p, bool right, bool& seen) {
        NRectanglePtr best;
        std::uint64_t bestGap = 0;
        seen = false;
        for (const NRectanglePtr& r : large) {
            const bool onSide = right ? r->i1 <= p->i0 : r->i0 >= p->i1;
            if (r == p || !onSide || !RowsOverlap(*p, *r)) continue;
            seen = true;
            const std::uint64_t from = right ? r->i1 : p->i1, to = right ? p->i0 : r->i0;
            if (AllFree(from, to, p->j0, p->j1) && (!best || to - from < bestGap)) {
                best = r;
                bestGap = to - from;
            }
        }
        return best;
    };

    // Towards column 0 (larger x), up to the nearest one or, with none there, to the sheet's side.
    for (const NRectanglePtr& p : large) {
        bool seen = false;
        if (const NRectanglePtr r = nearest(p, true, seen)) {
            p->x1 = r->x2;
            p->i0 = r->i1;
        } else if (!seen && p->i0 > 0 && AllFree(0, p->i0, p->j0, p->j1) && IsFree(0, 0)) {
            p->x1 = gridX.front();
            p->i0 = 0;
        }
    }

    // Towards the last column (smaller x).
    for (const NRectanglePtr& p : large) {
        bool seen = false;
        if (const NRectanglePtr r = nearest(p, false, seen)) {
            p->x2 = r->x1;
            p->i1 = r->i0;
        } else if (!seen && p->i0 + 1 < columnCount && AllFree(p->i1, columnCount, p->j0, p->j1) &&
                   IsFree(columnCount - 1, 0)) {
            p->x2 = gridX.back();
            p->i1 = columnCount;
        }
    }
}

}  // namespace nesting
