#pragma once
// BSTR: length-prefixed UTF-16 text of the automation interfaces, and its owning wrapper.
#include "platform/export.h"
#include "platform/types.h"

#include <string>
#include <string_view>
#include <utility>

using BSTR = OLECHAR*;

// A BSTR holds a 32-bit byte count before its first character and a terminating 0 after the last.
PLATFORM_API BSTR SysAllocString(const OLECHAR* text);
PLATFORM_API BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
PLATFORM_API void SysFreeString(BSTR text);
PLATFORM_API UINT SysStringLen(BSTR text);

// Owning BSTR; a null BSTR is the empty text.
class PLATFORM_API BStr {
public:
    BStr() noexcept = default;
    BStr(std::u16string_view text);
    BStr(const char16_t* text) : BStr(std::u16string_view(text ? text : u"")) {}
    BStr(const BStr& other);
    BStr(BStr&& other) noexcept : s_(std::exchange(other.s_, nullptr)) {}
    ~BStr() { SysFreeString(s_); }
    BStr& operator=(BStr other) noexcept {
        std::swap(s_, other.s_);
        return *this;
    }

    // Takes over a BSTR the callee allocated.
    static BStr Attach(BSTR s) noexcept {
        BStr b;
        b.s_ = s;
        return b;
    }
    BSTR Get() const noexcept { return s_; }
    BSTR* Put() noexcept {
        SysFreeString(std::exchange(s_, nullptr));
        return &s_;
    }
    BSTR Detach() noexcept { return std::exchange(s_, nullptr); }
    UINT Length() const noexcept { return SysStringLen(s_); }
    std::u16string_view View() const noexcept { return {s_ ? s_ : u"", Length()}; }
    std::u16string Str() const { return std::u16string(View()); }

private:
    BSTR s_ = nullptr;
};
