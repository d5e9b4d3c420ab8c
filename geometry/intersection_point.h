#pragma once
#include "geometry/npoint.h"

#include <cstdint>

namespace nesting {

// One crossing found by a polygon relation; what the indices name is stated by each operation.
struct IntersectionPoint {
    NPoint point;
    std::uint64_t thisIndex = 0;   // crossed edge of the polygon the operation was called on
    std::uint64_t otherIndex = 0;  // crossed edge of the other outline, 0 where there is none
};

}  // namespace nesting
