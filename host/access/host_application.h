#pragma once
// The host application.
#include "platform/bstr.h"
#include "platform/unknown.h"

struct IHostDocument;

struct IHostApplication : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0002, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // Null when no document is open.
    virtual HRESULT GetActiveDocument(IHostDocument** document) = 0;
    // Shows a message box; result is the button the user pressed.
    virtual HRESULT MessageBox(BSTR text, BSTR caption, LONG flags, LONG* result) = 0;

protected:
    ~IHostApplication() = default;
};
