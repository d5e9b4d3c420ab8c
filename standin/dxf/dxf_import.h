#pragma once
// A DXF drawing put into a view of a stand-in document: its layers by name, its entities as the
// host's objects (lines, arcs, circles, polylines, texts), blocks exploded where they are inserted,
// each object with the line style its attributes give.
#include "standin/document.h"
#include "standin/dxf/dxf_drawing.h"

namespace standin::dxf {

// Blocks inserted deeper than this are refused (a block that inserts itself never ends).
inline constexpr int kMaxBlockDepth = 16;
// Exploded blocks making more objects than this are refused.
inline constexpr std::size_t kMaxObjects = 1000000;

// Throws DxfError, before anything is put into the document, for a drawing that cannot be
// imported: an unknown block, blocks nested too deep or exploding into too many objects, and
// arcs that a block's unequal scales would turn into ellipses.
void ImportDxf(const DxfDrawing& drawing, Document& document, int viewNumber);

}  // namespace standin::dxf
