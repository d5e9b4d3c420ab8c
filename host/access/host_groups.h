#pragma once
// Drawing groups: named sets of objects, and the host's copy buffer that they fill and insert from.
#include "platform/bstr.h"
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostGroup;

struct IHostGroupsManager : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0038, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // A new open group; the objects drawn while a group is open go into it.
    virtual HRESULT CreateGroup(LONG kind, BSTR name, IHostGroup** group) = 0;

protected:
    ~IHostGroupsManager() = default;
};

struct IHostGroup : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0039, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT Open() = 0;
    virtual HRESULT Close() = 0;
    // One object or an array of them, as VARIANTs carry object lists.
    virtual HRESULT AddObjects(const VARIANT& objects) = 0;
    // The group's members and what they hold go to the copy buffer, relative to the base point.
    virtual HRESULT CopyToBuffer(double baseX, double baseY) = 0;
    // Copies of the buffer's objects go into the current view at the point, and into the group.
    virtual HRESULT InsertFromBuffer(double x, double y) = 0;
    // Keeps the group in the drawing once it is closed.
    virtual HRESULT Store() = 0;
    // The members of one type code (0 for all), as containers list their objects.
    virtual HRESULT GetObjects(LONG type, VARIANT* objects) = 0;
    // Removes the group together with its members.
    virtual HRESULT DeleteWithObjects() = 0;

protected:
    ~IHostGroup() = default;
};
