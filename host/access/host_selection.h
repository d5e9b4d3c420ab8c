#pragma once
// The selection of a 2D drawing.
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostSelectionManager : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0030, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // The selected objects in selection order: VT_EMPTY for none, VT_DISPATCH for one, else an
    // array of them (VT_ARRAY | VT_DISPATCH).
    virtual HRESULT GetSelectedObjects(VARIANT* objects) = 0;
    // Adds one object (VT_DISPATCH, VT_UNKNOWN) or an array of them to the selection; null entries
    // are passed over.
    virtual HRESULT Select(const VARIANT& objects) = 0;
    virtual HRESULT UnselectAll() = 0;

protected:
    ~IHostSelectionManager() = default;
};

// Selects and unselects given objects.
struct IHostObjectSelector : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0031, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT Select(const VARIANT& objects) = 0;
    virtual HRESULT Unselect(const VARIANT& objects) = 0;

protected:
    ~IHostObjectSelector() = default;
};
