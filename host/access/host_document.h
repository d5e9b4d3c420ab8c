#pragma once
// Host documents: the documents collection, documents and their sub-items, 2D drawings and 3D parts.
#include "platform/bstr.h"
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostLayoutSheets;
struct IHostDocumentSubItems;
struct IHostDocumentSubItem;
struct IHostViewsAndLayersManager;
struct IHostSelectionManager;
struct IHostGroupsManager;
struct IHostObjectSelector;
struct IHostPart3D;

// Document types answered by IHostDocument::GetType.
inline constexpr LONG kDocumentType2D = 1;
inline constexpr LONG kDocumentType3DPart = 3;
// Kinds of new documents for IHostDocuments::Add.
inline constexpr LONG kNewDocument2D = 2;
inline constexpr LONG kNewDocument3DPart = 4;

struct IHostDocument : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0003, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetType(LONG* type) = 0;
    // The file the document was opened from or saved to; empty for a new document.
    virtual HRESULT GetPath(BSTR* path) = 0;
    // Null for a document without layout sheets.
    virtual HRESULT GetLayoutSheets(IHostLayoutSheets** sheets) = 0;
    virtual HRESULT GetSubItems(IHostDocumentSubItems** items) = 0;
    virtual HRESULT SaveAs(BSTR path) = 0;
    // The previously active document becomes the active one again.
    virtual HRESULT Close(VARIANT_BOOL save) = 0;

protected:
    ~IHostDocument() = default;
};

struct IHostDocuments : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0005, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // A new document of kind kNewDocument2D or kNewDocument3DPart; it becomes the active one.
    virtual HRESULT Add(LONG kind, VARIANT_BOOL visible, IHostDocument** document) = 0;
    // The open document with this path (VT_BSTR); null when none.
    virtual HRESULT GetItem(const VARIANT& key, IHostDocument** document) = 0;
    // Opens a file and makes it the active document; null when it cannot be read.
    virtual HRESULT Open(BSTR path, VARIANT_BOOL visible, LONG flags, IHostDocument** document) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    ~IHostDocuments() = default;
};

struct IHostDocument2D : IHostDocument {
    using Base = IHostDocument;
    static constexpr IID kIid{0x4e100000, 0x0006, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetViewsAndLayersManager(IHostViewsAndLayersManager** manager) = 0;

protected:
    ~IHostDocument2D() = default;
};

// Further services of a 2D drawing.
struct IHostDocument2DEx : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0007, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetSelectionManager(IHostSelectionManager** manager) = 0;
    virtual HRESULT GetGroupsManager(IHostGroupsManager** manager) = 0;
    virtual HRESULT GetObjectSelector(IHostObjectSelector** selector) = 0;
    // Dissolves the macro objects (one, or an array of them): their contents stand in the drawing,
    // in drawing coordinates, with their references.
    virtual HRESULT ExplodeObjects(const VARIANT& objects) = 0;

protected:
    ~IHostDocument2DEx() = default;
};

struct IHostDocument3D : IHostDocument {
    using Base = IHostDocument;
    static constexpr IID kIid{0x4e100000, 0x0008, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // The part at the top of the document's tree.
    virtual HRESULT GetTopPart(IHostPart3D** part) = 0;

protected:
    ~IHostDocument3D() = default;
};

struct IHostDocumentSubItems : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0009, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // By index (VT_INT or VT_I4); null when there is no such item.
    virtual HRESULT GetItem(const VARIANT& index, IHostDocumentSubItem** item) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    ~IHostDocumentSubItems() = default;
};

struct IHostDocumentSubItem : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x000a, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetValue(LONG* value) = 0;

protected:
    ~IHostDocumentSubItem() = default;
};
