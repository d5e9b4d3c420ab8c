#pragma once
// Frames and maps of macro objects in the stand-in: where their contents stand, mapping an object
// with what it holds (mirroring and scaling included), copying an object with what it holds.
#include "standin/document.h"

#include <cstdint>

namespace standin {

Affine Inverse(const Affine& m);
// From a macro object's own coordinates to its view's.
Affine ContentFrame(Document& document, const MacroObject& macro);
// From the coordinates an object stores to its view's (layout-sheet coordinates for objects made
// by the geometry services).
Affine StoredFrame(Document& document, const Object& object);
// Maps an object by a map of its container's coordinates. A macro object takes the turn and the
// shift into its placement and passes the scale and any mirroring on to its contents in its own
// frame; objects whose members share their frame carry them along. Arcs, bulges and rectangles
// keep their shape under mirroring.
void MapTree(Document& document, Object& object, const Affine& m);
// Mirrors a macro object's contents about an axis of its own frame.
void MirrorContents(Document& document, MacroObject& macro, const Affine& reflection);
// The reflection about the line through two points.
Affine Reflection(double x1, double y1, double x2, double y2);
// A copy of an object with everything it holds, into a view and container; layers, styles and
// user data are kept. Returns the copy's reference.
std::uint32_t CloneTree(Document& document, const Object& source, int view, std::uint32_t parent);
// Sets the view of an object and of everything it holds.
void SetViewOfTree(Document& document, Object& object, int view);

}  // namespace standin
