#pragma once
// The 3D part of a 3D document and the objects of its tree, each with a base, a name and 2D
// contents that are edited as a drawing between BeginEdit and EndEdit.
#include "platform/bstr.h"
#include "platform/unknown.h"

struct IHost3DObjectC;

struct IHostPart3D : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x00b8, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // One of the part's base objects by kind; null when the part has none of that kind.
    virtual HRESULT GetBaseObject(LONG kind, IUnknown** base) = 0;

protected:
    ~IHostPart3D() = default;
};

struct IHostPart3DEx : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x00b9, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetObjectCollection(IHost3DObjectC** objects) = 0;

protected:
    ~IHostPart3DEx() = default;
};

// The part's collection of objects.
struct IHost3DObjectC : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x00ba, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // A new object, not yet created (it answers IHost3DObjectA and IHost3DObjectB).
    virtual HRESULT Add(IUnknown** object) = 0;

protected:
    ~IHost3DObjectC() = default;
};

struct IHost3DObjectA : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x00bb, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT SetName(BSTR name) = 0;
    // Makes the object a member of the part's tree.
    virtual HRESULT Create() = 0;

protected:
    ~IHost3DObjectA() = default;
};

struct IHost3DObjectB : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x00bc, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT SetBase(IUnknown* base) = 0;
    // While the object is edited, the document answers the 2D drawing calls and what is drawn
    // or inserted goes into the object's 2D contents.
    virtual HRESULT BeginEdit() = 0;
    virtual HRESULT EndEdit() = 0;

protected:
    ~IHost3DObjectB() = default;
};
