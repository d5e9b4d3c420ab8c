#pragma once
// The host's list of application libraries: help topics and running a library's commands.
#include "platform/bstr.h"
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostLibraries;
struct IHostLibrary;

struct IHostLibraryManager : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0068, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetLibraries(IHostLibraries** libraries) = 0;

protected:
    ~IHostLibraryManager() = default;
};

struct IHostLibraries : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0069, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // By name (VT_BSTR, compared exactly) or index (VT_INT, VT_I4); null when there is none.
    virtual HRESULT GetItem(const VARIANT& key, IHostLibrary** library) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    ~IHostLibraries() = default;
};

struct IHostLibrary : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x006a, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetName(BSTR* name) = 0;
    virtual HRESULT ShowHelp(LONG topic) = 0;

protected:
    ~IHostLibrary() = default;
};

// Answered by a library entry whose library takes commands.
struct IHostLibraryCommands : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x006b, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // The host calls the library's command entry with the command before this returns.
    virtual HRESULT RunCommand(LONG command, LONG options, LONG mode) = 0;

protected:
    ~IHostLibraryCommands() = default;
};
