#pragma once
#include "geometry/npoint.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace nesting {

// Points kept for the question "is there one equal to this?", with the equality of NPoint (both
// coordinates closer than the tolerance). A grid of cells larger than the tolerance answers it by
// looking only at the cells within the tolerance of the point.
class NearPointSet {
public:
    void Insert(const NPoint& p);
    bool Contains(const NPoint& p) const;

private:
    static std::int64_t Cell(double v);
    static std::uint64_t Key(std::int64_t cx, std::int64_t cy);
    std::unordered_map<std::uint64_t, std::vector<NPoint>> cells_;
};

}  // namespace nesting
