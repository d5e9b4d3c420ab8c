#pragma once
// Macro objects: library-owned groups in the drawing, tagged with the owning library's name and a kind.
#include "platform/bstr.h"
#include "platform/unknown.h"

struct IHostMacroObject : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0058, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetKind(LONG* kind) = 0;
    virtual HRESULT SetKind(LONG kind) = 0;
    virtual HRESULT GetName(BSTR* name) = 0;
    virtual HRESULT SetName(BSTR name) = 0;
    virtual HRESULT GetLibraryName(BSTR* name) = 0;
    virtual HRESULT SetLibraryName(BSTR name) = 0;

protected:
    ~IHostMacroObject() = default;
};
