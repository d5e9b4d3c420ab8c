#pragma once
// The error object of the automation convention: a failed call raises it with its HRESULT and
// the error text the called interface left behind.
#include "platform/export.h"
#include "platform/hresult.h"

#include <exception>
#include <string>

class PLATFORM_API ComError : public std::exception {
public:
    explicit ComError(HRESULT hr, std::u16string description = {});
    HRESULT Error() const noexcept { return hr_; }
    // The interface's error text, or the standard text of the code when the interface gave none.
    const std::u16string& Description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    HRESULT hr_;
    std::u16string description_;
    std::string what_;
};

// The error text a failing call leaves for its caller (per thread, as the original platform keeps it).
PLATFORM_API void SetErrorText(const std::u16string& text);
// Takes the pending error text and clears it.
PLATFORM_API std::u16string TakeErrorText();
// The standard text of a result code.
PLATFORM_API std::u16string HResultText(HRESULT hr);

// Raises ComError for a failed result, carrying the pending error text.
[[noreturn]] PLATFORM_API void RaiseComError(HRESULT hr);
inline void ThrowIfFailed(HRESULT hr) {
    if (FAILED(hr)) RaiseComError(hr);
}
