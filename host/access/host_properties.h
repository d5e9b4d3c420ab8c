#pragma once
// Document properties: definitions kept by the application, values kept by documents and objects.
#include "platform/bstr.h"
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostPropertyDefinition;

// The application answers this interface.
struct IHostPropertyDefinitions : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0060, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // The definition with this identifier (VT_R8) or name (VT_BSTR), for the owner given (empty for
    // the application's own list); null when there is none.
    virtual HRESULT GetProperty(const VARIANT& owner, const VARIANT& key, IHostPropertyDefinition** definition) = 0;
    // A new definition without name, of text type, with the next free identifier.
    virtual HRESULT AddProperty(const VARIANT& owner, const VARIANT& options, IHostPropertyDefinition** definition) = 0;

protected:
    ~IHostPropertyDefinitions() = default;
};

struct IHostPropertyDefinition : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0061, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetId(double* id) = 0;
    virtual HRESULT GetName(BSTR* name) = 0;
    virtual HRESULT SetName(BSTR name) = 0;
    // 1 text, 2 number.
    virtual HRESULT SetType(LONG type) = 0;
    virtual HRESULT Update() = 0;

protected:
    ~IHostPropertyDefinition() = default;
};

// Documents and macro objects answer this interface.
struct IHostPropertyKeeper : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0062, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT SetPropertyValue(IHostPropertyDefinition* definition, const VARIANT& value, LONG flags) = 0;
    // VT_EMPTY and fromSource false when the keeper holds no value.
    virtual HRESULT GetPropertyValue(IHostPropertyDefinition* definition, VARIANT* value, LONG flags,
                                     VARIANT_BOOL* fromSource) = 0;

protected:
    ~IHostPropertyKeeper() = default;
};
