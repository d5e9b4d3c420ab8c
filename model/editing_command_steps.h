#pragma once
// Steps the editing commands share.
#include "model/figure.h"
#include "model/nesting_model.h"

#include <cstdint>

namespace nesting {

inline constexpr int kPartMacroKind = static_cast<int>(MacroObjectKind::Part);

// Empties the part and sheet lists through RemoveFromHost: what was read from the drawing carries
// the keep mark and stays there.
void ReleaseLists(NestingModel& model);
// The part behind a reference, moved into the first view and rebuilt from its state block there.
FigurePtr ReadEditedPart(std::uint32_t ref);
// Whether the reference names a part's macro object made by this library's own module.
bool IsOwnPart(std::uint32_t ref);

}  // namespace nesting
