#pragma once
// Layout sheets of a 2D drawing, their formats and title blocks.
#include "platform/bstr.h"
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostLayoutSheet;
struct IHostSheetFormat;
struct IHostStamp;
struct IHostText;

struct IHostLayoutSheets : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0020, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // A new layout sheet after the last one, with the format of the last one.
    virtual HRESULT Add(IHostLayoutSheet** sheet) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;
    // By index (VT_INT or VT_I4) from 0; null when there is no such sheet.
    virtual HRESULT GetItem(const VARIANT& index, IHostLayoutSheet** sheet) = 0;

protected:
    ~IHostLayoutSheets() = default;
};

struct IHostLayoutSheet : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0021, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetFormat(IHostSheetFormat** format) = 0;
    // The drawing style library the sheet's frame and title block come from.
    virtual HRESULT GetLayoutLibraryFileName(BSTR* path) = 0;
    virtual HRESULT SetLayoutLibraryFileName(BSTR path) = 0;
    // Null when the sheet has no title block.
    virtual HRESULT GetStamp(IHostStamp** stamp) = 0;
    virtual HRESULT Update() = 0;
    // Removes the sheet with the views standing on it.
    virtual HRESULT Delete() = 0;

protected:
    ~IHostLayoutSheet() = default;
};

struct IHostSheetFormat : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0022, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // Millimetres, as the sheet lies (after its orientation).
    virtual HRESULT GetWidth(double* width) = 0;
    virtual HRESULT GetHeight(double* height) = 0;
    // 0 to 4: A0 to A4.
    virtual HRESULT GetFormat(LONG* format) = 0;
    virtual HRESULT SetFormat(LONG format) = 0;
    virtual HRESULT GetVerticalOrientation(VARIANT_BOOL* vertical) = 0;
    virtual HRESULT SetVerticalOrientation(VARIANT_BOOL vertical) = 0;

protected:
    ~IHostSheetFormat() = default;
};

struct IHostStamp : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0023, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // The text of a cell by its number; null when the title block has no such cell.
    virtual HRESULT GetCell(LONG number, IHostText** text) = 0;
    virtual HRESULT Update() = 0;

protected:
    ~IHostStamp() = default;
};
