/*
 * Turns result codes into exceptions with a readable text, and compares objects by COM identity. A
 * detailed text can be left with SetErrorText before the failure is raised; RaiseComError takes
 * it, and without one the error falls back on the standard wording for its code.
 */
#include "platform/com_error.h"

#include "platform/com_ptr.h"
#include "platform/text.h"

#include <cstdio>
#include <utility>

namespace {
// One text per thread, so a failure on one thread does not pick up another's description.
thread_local std::u16string pendingErrorText;
}

ComError::ComError(HRESULT hr, std::u16string description)
    : hr_(hr), description_(description.empty() ? HResultText(hr) : std::move(description)) {
    char code[16];
    // The cast shows the signed code as plain hex digits: E_FAIL gives "0x80004005: Unspecified
    // error."
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr_));
    what_ = std::string(code) + ": " + Utf16ToUtf8(description_);
}

void SetErrorText(const std::u16string& text) { pendingErrorText = text; }

// Taking the text also empties it, so it describes one error only.
std::u16string TakeErrorText() { return std::exchange(pendingErrorText, {}); }

std::u16string HResultText(HRESULT hr) {
    switch (hr) {
    case S_OK: return u"The operation completed successfully.";
    case S_FALSE: return u"The operation completed with a false result.";
    case E_NOTIMPL: return u"Not implemented.";
    case E_NOINTERFACE: return u"No such interface supported.";
    case E_POINTER: return u"Invalid pointer.";
    case E_FAIL: return u"Unspecified error.";
    case E_UNEXPECTED: return u"Catastrophic failure.";
    case E_OUTOFMEMORY: return u"Not enough memory resources are available to complete this operation.";
    case E_INVALIDARG: return u"The parameter is incorrect.";
    case DISP_E_BADINDEX: return u"Invalid index.";
    case DISP_E_TYPEMISMATCH: return u"Type mismatch.";
    case DISP_E_MEMBERNOTFOUND: return u"Member not found.";
    case DISP_E_ARRAYISLOCKED: return u"Memory is locked.";
    default: return u"Unknown error.";
    }
}

void RaiseComError(HRESULT hr) { throw ComError(hr, TakeErrorText()); }

bool SameObject(IUnknown* a, IUnknown* b) {
    if (!a || !b) return a == b;
    ComPtr<IUnknown> ua;
    ComPtr<IUnknown> ub;
    // Two interface pointers of one object may differ, but COM requires the same IUnknown pointer
    // for each query, so those are compared.
    if (FAILED(a->QueryInterface(IidOf<IUnknown>(), ua.PutVoid())) ||
        FAILED(b->QueryInterface(IidOf<IUnknown>(), ub.PutVoid())))
        return false;
    return ua.Get() == ub.Get();
}
