#pragma once
// The line styles of a document: the host's own set (numbers up to kLastHostLineStyle) and the
// user styles the document defines by name.
#include "platform/unknown.h"
#include "platform/variant.h"

inline constexpr LONG kLastHostLineStyle = 100;

struct IHostLineStyles;
struct IHostStyledObject;

// Documents answer this interface.
struct IHostDocumentStyles : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x00b2, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetLineStyles(IHostLineStyles** styles) = 0;

protected:
    ~IHostDocumentStyles() = default;
};

struct IHostLineStyles : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x00b3, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // By name (VT_BSTR, as spelt); null when the document has no style of that name.
    virtual HRESULT GetItem(const VARIANT& key, IHostStyledObject** style) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    ~IHostLineStyles() = default;
};

struct IHostStyledObject : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x00b4, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // The number objects of this style carry.
    virtual HRESULT GetStyle(LONG* style) = 0;

protected:
    ~IHostStyledObject() = default;
};
