#pragma once
// A picture of a drawing as the host shows it: the layout sheets side by side with every visible
// curve, fill and text of every view at its place on them, written as an SVG file (millimetres of the
// layout sheets, y up as in the drawing).
#include "standin/document.h"
#include "standin/export.h"

#include <string>

namespace standin {

// False when the file cannot be written.
STANDIN_API bool WriteDrawingPicture(Document& document, const std::u16string& path);

}  // namespace standin
