#pragma once
// Texts: the text of a title-block cell or of a drawing text.
#include "platform/bstr.h"
#include "platform/unknown.h"

struct IHostText : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0028, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // All lines, joined by line feeds.
    virtual HRESULT GetStr(BSTR* text) = 0;
    // Replaces the whole text; a line feed starts a new line.
    virtual HRESULT SetStr(BSTR text) = 0;

protected:
    ~IHostText() = default;
};

// A text placed in the drawing: its anchor point, container-local.
struct IHostDrawingText : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0029, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetX(double* x) = 0;
    virtual HRESULT SetX(double x) = 0;
    virtual HRESULT GetY(double* y) = 0;
    virtual HRESULT SetY(double y) = 0;

protected:
    ~IHostDrawingText() = default;
};
