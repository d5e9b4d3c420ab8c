#pragma once
// The host application and its edit state.
#include "platform/bstr.h"
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostDocument;
struct IHostDocuments;
struct IHostLibraryManager;
struct IHostEditState;
struct IHostProgressBar;
struct IHostConverter;

// Flags of every warning box the library shows: the exclamation icon with an OK button.
inline constexpr LONG kWarningBoxFlags = 48;

struct IHostApplication : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0002, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // Null when no document is open.
    virtual HRESULT GetActiveDocument(IHostDocument** document) = 0;
    virtual HRESULT SetActiveDocument(IHostDocument* document) = 0;
    virtual HRESULT GetDocuments(IHostDocuments** documents) = 0;
    virtual HRESULT GetLibraryManager(IHostLibraryManager** manager) = 0;
    // Null when the host keeps no edit state.
    virtual HRESULT GetEditState(IHostEditState** state) = 0;
    // Shows a message box; result is the button the user pressed.
    virtual HRESULT MessageBox(BSTR text, BSTR caption, LONG flags, LONG* result) = 0;
    // Null when the host shows no progress.
    virtual HRESULT GetProgressBar(IHostProgressBar** bar) = 0;
    // The converter of the converter library at the path (VT_BSTR); null when there is none.
    virtual HRESULT GetConverter(const VARIANT& path, IHostConverter** converter) = 0;

protected:
    ~IHostApplication() = default;
};

// What the host is doing with the drawing; the library reads it after each command and resets it.
struct IHostEditState : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0004, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetState(LONG* state) = 0;
    virtual HRESULT Reset() = 0;

protected:
    ~IHostEditState() = default;
};
