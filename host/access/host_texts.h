#pragma once
// Texts: the text of a title-block cell or of a drawing text.
#include "platform/bstr.h"
#include "platform/unknown.h"

struct IHostTextLine;
struct IHostTextItem;
struct IHostDrawingText;

struct IHostText : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0028, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // All lines, joined by line feeds.
    virtual HRESULT GetStr(BSTR* text) = 0;
    // Replaces the whole text; a line feed starts a new line.
    virtual HRESULT SetStr(BSTR text) = 0;
    // The lines of the text.
    virtual HRESULT GetCount(LONG* count) = 0;
    virtual HRESULT GetItem(LONG index, IHostTextLine** line) = 0;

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

struct IHostTextLine : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x002a, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // The items (runs of one format) of the line.
    virtual HRESULT GetCount(LONG* count) = 0;
    virtual HRESULT GetItem(LONG index, IHostTextItem** item) = 0;
    virtual HRESULT SetHeight(double height) = 0;

protected:
    ~IHostTextLine() = default;
};

// Text items answer IHostTextItem and IHostTextItemParams.
struct IHostTextItem : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x002b, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetHeight(double* height) = 0;
    virtual HRESULT SetHeight(double height) = 0;

protected:
    ~IHostTextItem() = default;
};

// Item type of a run whose height follows an option of its own.
inline constexpr LONG kTextItemTypeWithOption = 8192;

struct IHostTextItemParams : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x002c, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetType(LONG* type) = 0;
    virtual HRESULT SetItemOption(LONG option) = 0;
    // Applies the item's changed parameters to its text.
    virtual HRESULT Update() = 0;
    virtual HRESULT GetStr(BSTR* text) = 0;

protected:
    ~IHostTextItemParams() = default;
};

// The texts of a container.
struct IHostDrawingTexts : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x002d, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // A new empty text at (0, 0) in the container.
    virtual HRESULT Add(IHostDrawingText** text) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    ~IHostDrawingTexts() = default;
};
