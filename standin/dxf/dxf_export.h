#pragma once
// A stand-in drawing written as an ASCII DXF file of AutoCAD 2000 (AC1015) in Windows-1251: every
// view's objects in layout-sheet coordinates, macro objects by what they hold, fills left out;
// layers by name, line styles as the attributes they stand for (dxf_styles.h).
#include "standin/document.h"

#include <string>

namespace standin::dxf {

inline constexpr const char* kWrittenVersion = "AC1015";
inline constexpr const char* kWrittenCodePage = "ANSI_1251";

// Throws DxfError when the file cannot be written.
void ExportDxf(Document& document, const std::u16string& path);

}  // namespace standin::dxf
