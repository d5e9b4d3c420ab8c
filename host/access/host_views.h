#pragma once
// Views of a 2D drawing. A view stands on a layout sheet at its placement (x, y) with its scale;
// its contents are in its own coordinates.
#include "platform/bstr.h"
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostViews;
struct IHostView;
struct IHostLayers;

struct IHostViewsAndLayersManager : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0010, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetViews(IHostViews** views) = 0;

protected:
    ~IHostViewsAndLayersManager() = default;
};

struct IHostViews : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0011, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // The current view; null when there is none.
    virtual HRESULT GetActiveView(IHostView** view) = 0;
    // A new view at (0, 0) with scale 1; it becomes the current view.
    virtual HRESULT Add(LONG kind, IHostView** view) = 0;
    // By index (VT_INT, VT_I4) or by name (VT_BSTR); null when there is no such view.
    virtual HRESULT GetItem(const VARIANT& key, IHostView** view) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    ~IHostViews() = default;
};

struct IHostView : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0012, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetNumber(LONG* number) = 0;
    virtual HRESULT GetName(BSTR* name) = 0;
    virtual HRESULT SetName(BSTR name) = 0;
    virtual HRESULT GetX(double* x) = 0;
    virtual HRESULT SetX(double x) = 0;
    virtual HRESULT GetY(double* y) = 0;
    virtual HRESULT SetY(double y) = 0;
    virtual HRESULT GetScale(double* scale) = 0;
    virtual HRESULT SetScale(double scale) = 0;
    virtual HRESULT GetCurrent(VARIANT_BOOL* current) = 0;
    virtual HRESULT SetCurrent(VARIANT_BOOL current) = 0;
    virtual HRESULT GetLayers(IHostLayers** layers) = 0;
    virtual HRESULT Update() = 0;
    // Removes the view with its objects.
    virtual HRESULT Delete() = 0;

protected:
    ~IHostView() = default;
};
