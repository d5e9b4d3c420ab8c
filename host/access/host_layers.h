#pragma once
// Layers of a view. A layer is named to the host by its number within the view; numbers may repeat.
#include "platform/bstr.h"
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostLayer;

struct IHostLayers : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0018, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // By name (VT_BSTR), by layer number (VT_INT) or by index (VT_I4); null when there is none.
    virtual HRESULT GetItem(const VARIANT& key, IHostLayer** layer) = 0;
    // The first layer with this number; null when there is none.
    virtual HRESULT GetLayer(LONG number, IHostLayer** layer) = 0;
    // A new visible layer with the next free number.
    virtual HRESULT Add(IHostLayer** layer) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    ~IHostLayers() = default;
};

struct IHostLayer : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0019, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetNumber(LONG* number) = 0;
    virtual HRESULT SetNumber(LONG number) = 0;
    virtual HRESULT GetName(BSTR* name) = 0;
    virtual HRESULT SetName(BSTR name) = 0;
    // 0x00BBGGRR, as the host stores colours.
    virtual HRESULT GetColor(ULONG* color) = 0;
    virtual HRESULT SetColor(ULONG color) = 0;
    virtual HRESULT GetVisible(VARIANT_BOOL* visible) = 0;
    virtual HRESULT SetVisible(VARIANT_BOOL visible) = 0;
    // The current layer takes the objects drawn next in its view.
    virtual HRESULT GetCurrent(VARIANT_BOOL* current) = 0;
    virtual HRESULT SetCurrent(VARIANT_BOOL current) = 0;
    virtual HRESULT Update() = 0;
    virtual HRESULT Delete() = 0;

protected:
    ~IHostLayer() = default;
};
