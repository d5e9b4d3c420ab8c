#pragma once
// The title-block cells of a layout sheet that carry a nesting sheet's report.
#include "host/access/host_layout_sheets.h"
#include "platform/com_ptr.h"

#include <string>

namespace nesting {

inline constexpr LONG kStampCellSize = 1101;
inline constexpr LONG kStampCellCutLength = 1103;
inline constexpr LONG kStampCellEfficiency = 1104;

// Cells 1101, 1103 and 1104 of the title block of layout sheet index of the active drawing;
// nothing when there is no such sheet or it has no title block.
void FillStampCells(int index, const std::u16string& size, const std::u16string& cutLength,
                    const std::u16string& efficiency);
void SetStampCell(const ComPtr<IHostStamp>& stamp, LONG cell, const std::u16string& text);

}  // namespace nesting
