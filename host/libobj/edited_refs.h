#pragma once
// Host references of the parts waiting to be re-placed: filled when a drag of a part ends and by the
// rotation commands, consumed by the re-placing command.
#include <cstdint>
#include <vector>

namespace nesting {

inline std::vector<std::uint32_t> EditedRefs;

}  // namespace nesting
