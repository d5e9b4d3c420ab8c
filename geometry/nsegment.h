#pragma once
#include "geometry/npoint.h"

#include <cstdint>
#include <utility>

namespace nesting {

// A straight segment; side codes 1 bottom, 2 right, 3 top, 4 left mark the sides of a rectangle
// no-fit region, 0 everywhere else.
struct NSegment {
    NPoint start;
    NPoint end;
    std::int32_t side = 0;
    std::uint32_t curveRef = 0;  // host reference of the drawing object drawn for, or read as, this segment
    bool reversed = false;       // toggled by every reversal: runs against the curve's own direction

    NSegment() = default;
    NSegment(const NPoint& s, const NPoint& e, std::int32_t sideCode = 0) : start(s), end(e), side(sideCode) {}

    // The same end points in either direction.
    bool IsEqual(const NSegment& other) const {
        return (start == other.start && end == other.end) || (start == other.end && end == other.start);
    }
    bool Reverse() {
        std::swap(start, end);
        reversed = !reversed;
        return reversed;
    }
    void Translate(const NPoint& v) {
        start += v;
        end += v;
    }
    void Scale(double factor) {
        start *= factor;
        end *= factor;
    }
};

}  // namespace nesting
