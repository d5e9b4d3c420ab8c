/*
 * Writes three report texts into the title block of one layout sheet of the active drawing. It
 * walks from document to sheet to stamp and stops silently where an object is absent, while a
 * failed host call raises. The cells are set first and the stamp is updated once, after the last
 * of them.
 */
#include "host/access/title_block.h"

#include "host/access/documents.h"
#include "host/access/host_texts.h"
#include "platform/bstr.h"
#include "platform/variant.h"

namespace nesting {

void FillStampCells(int index, const std::u16string& size, const std::u16string& cutLength,
                    const std::u16string& efficiency) {
    ComPtr<IHostDocument2D> document = ActiveDocument2D();
    if (!document) return;
    ComPtr<IHostLayoutSheets> sheets;
    ThrowIfFailed(document->GetLayoutSheets(sheets.Put()));
    if (!sheets) return;
    ComPtr<IHostLayoutSheet> sheet;
    ThrowIfFailed(sheets->GetItem(Variant::Long(index), sheet.Put()));
    if (!sheet) return;
    ComPtr<IHostStamp> stamp;
    ThrowIfFailed(sheet->GetStamp(stamp.Put()));
    if (!stamp) return;
    SetStampCell(stamp, kStampCellSize, size);
    SetStampCell(stamp, kStampCellCutLength, cutLength);
    SetStampCell(stamp, kStampCellEfficiency, efficiency);
    // An error raised by one of the cells skips this call, so the stamp is then left without its
    // update.
    ThrowIfFailed(stamp->Update());
}

void SetStampCell(const ComPtr<IHostStamp>& stamp, LONG cell, const std::u16string& text) {
    ComPtr<IHostText> cellText;
    ThrowIfFailed(stamp->GetCell(cell, cellText.Put()));
    if (cellText) ThrowIfFailed(cellText->SetStr(BStr(text).Get()));
}

}  // namespace nesting
