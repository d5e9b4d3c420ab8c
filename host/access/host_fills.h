#pragma once
// Colour fills and hatches of a container, and the boundaries they are bounded by.
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostFillParams;
struct IHostBoundaries;

struct IHostCollection : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0090, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    ~IHostCollection() = default;
};

struct IHostObjectCollection : IHostCollection {
    using Base = IHostCollection;
    static constexpr IID kIid{0x4e100000, 0x0091, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // Item index from 0; null past the end.
    virtual HRESULT GetItem(LONG index, IUnknown** item) = 0;

protected:
    ~IHostObjectCollection() = default;
};

struct IHostFills : IHostObjectCollection {
    using Base = IHostObjectCollection;
    static constexpr IID kIid{0x4e100000, 0x0092, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // A new fill without boundaries in the container.
    virtual HRESULT Add(IHostFillParams** fill) = 0;

protected:
    ~IHostFills() = default;
};

struct IHostHatches : IHostObjectCollection {
    using Base = IHostObjectCollection;
    static constexpr IID kIid{0x4e100000, 0x0093, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT Add(IHostBoundaries** hatch) = 0;

protected:
    ~IHostHatches() = default;
};

struct IHostFillParams : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0094, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // 0x00BBGGRR.
    virtual HRESULT GetColor(ULONG* color) = 0;
    virtual HRESULT SetColor(ULONG color) = 0;

protected:
    ~IHostFillParams() = default;
};

// Fills and hatches answer this interface.
struct IHostBoundaries : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0095, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // The closed curves (one, or an array of them) bound the area. Mode 1: the fill takes the
    // curves over; they leave their container and are deleted with the fill.
    virtual HRESULT SetBoundaries(const VARIANT& curves, LONG mode) = 0;

protected:
    ~IHostBoundaries() = default;
};
