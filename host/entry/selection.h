#pragma once
// Macro kinds behind host references, and the selection of the active drawing.
#include <cstdint>
#include <vector>

namespace nesting {

// The kind of the macro object a reference names; 0 when it names no macro object.
std::int32_t GetMacroObjectKind(std::uint32_t ref);
// The reference of the first selected object of the active drawing; 0 when nothing is selected or
// there is no 2D drawing.
std::uint32_t GetFirstSelectedObject();
// Adds the macro objects the references name to the selection of the active drawing. A reference
// that names no macro object gives an empty entry, kept in its place.
void SelectMacroObjects(const std::vector<std::uint32_t>& refs);

}  // namespace nesting
