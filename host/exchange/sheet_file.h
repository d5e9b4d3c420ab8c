#pragma once
// The sheet size from a file whose only outline is a rectangle.
#include "model/nesting_model.h"

#include <string>

namespace nesting {

inline constexpr UINT kSheetNotRectangularString = 7137;

// A fragment is read as it is; a DXF file is converted to a fragment beside it first, and only
// what this conversion gave is read. True when the file's only outline is a rectangle: its sides,
// rounded down to whole millimetres, become the model's sheet length and width and the sheets are
// laid out again. A single outline that is no rectangle is refused with a message.
bool LoadSheetFromFile(NestingModel& model, std::u16string path);

}  // namespace nesting
