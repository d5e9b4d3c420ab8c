#pragma once
// IUnknown, interface identifiers and the late-bound IDispatch of the automation model.
#include "platform/hresult.h"

#include <compare>

struct IID {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
    friend constexpr bool operator==(const IID&, const IID&) = default;
};
using REFIID = const IID&;

// Every interface names its identifier as the static member kIid.
template <class Interface>
constexpr const IID& IidOf() { return Interface::kIid; }

struct IUnknown {
    static constexpr IID kIid{0x4e000000, 0x0000, 0x0000, {0xa0, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

struct tagVARIANT;

// Late binding: a member is named by its number, arguments come as an array of VARIANTs.
struct IDispatch : IUnknown {
    static constexpr IID kIid{0x4e000000, 0x0000, 0x0000, {0xa0, 0, 0, 0, 0, 0, 0, 0x02}};
    virtual HRESULT Invoke(std::int32_t memberId, const tagVARIANT* args, UINT argCount, tagVARIANT* result) = 0;

protected:
    ~IDispatch() = default;
};
