#pragma once
// Macro objects: library-owned groups in the drawing, tagged with the owning library's name and a kind.
// Their contents are stored relative to their placement (x, y, angle in degrees).
#include "platform/bstr.h"
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostMacroObject : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0058, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetKind(LONG* kind) = 0;
    virtual HRESULT SetKind(LONG kind) = 0;
    virtual HRESULT GetName(BSTR* name) = 0;
    virtual HRESULT SetName(BSTR name) = 0;
    virtual HRESULT GetLibraryName(BSTR* name) = 0;
    virtual HRESULT SetLibraryName(BSTR name) = 0;
    virtual HRESULT SetLibraryFileName(BSTR path) = 0;
    virtual HRESULT GetLibraryFileName(BSTR* path) = 0;
    // The placement point and angle; mirrored is VARIANT_TRUE after an odd number of mirrorings,
    // scale is the factor the contents were scaled by since they were set.
    virtual HRESULT GetPlacement(double* x, double* y, double* angle, VARIANT_BOOL* mirrored, double* scale) = 0;
    // Sets the placement point and angle; the contents keep their own coordinates and so move with it.
    virtual HRESULT SetPlacement(double x, double y, double angle, VARIANT_BOOL mirrored, double scale) = 0;
    // Moves the objects (one, or an array of them) into the macro object, converting their drawing
    // coordinates into its own.
    virtual HRESULT SetContents(const VARIANT& objects) = 0;
    // Flags of the host's library-object protocol, passed as they stand (-1, 0 or 1).
    virtual HRESULT SetFlagA(LONG value) = 0;
    virtual HRESULT SetFlagB(LONG value) = 0;
    virtual HRESULT SetFlagC(LONG value) = 0;
    virtual HRESULT SetFlagD(LONG value) = 0;
    virtual HRESULT SetFlagE(LONG value) = 0;

protected:
    ~IHostMacroObject() = default;
};

// The macro objects of a container.
struct IHostMacroObjects : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0059, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // A new empty macro object at (0, 0), angle 0, in the container.
    virtual HRESULT Add(LONG flags, IHostMacroObject** object) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    ~IHostMacroObjects() = default;
};

// The library-object side of a macro object: who owns it, and the owner's private bytes, which
// travel with every copy of the object.
struct IHostLibraryObjectSettings : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x005a, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT SetObjectKind(LONG kind) = 0;
    virtual HRESULT SetLibraryName(BSTR name) = 0;
    virtual HRESULT SetLibraryFileName(BSTR path) = 0;
    // VT_ARRAY | VT_UI1, or VT_EMPTY for no bytes.
    virtual HRESULT SetUserData(const VARIANT& bytes) = 0;
    virtual HRESULT GetUserData(VARIANT* bytes) = 0;

protected:
    ~IHostLibraryObjectSettings() = default;
};
