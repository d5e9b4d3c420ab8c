/*
 * Implements automation arrays as a header with its bounds plus a separate zeroed data block.
 * Element access goes through ElementOffset to find the slot, and through CopyElement and
 * FreeElement, which apply the ownership rules of each type: texts are duplicated, interfaces
 * counted, VARIANTs copied deeply. The array owns what its slots hold until SafeArrayDestroy. The
 * lock count raised by SafeArrayAccessData holds off destruction only; it does not block reading
 * or writing elements.
 */
#include "platform/safearray.h"

#include "platform/host_control.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<int> failingCreations{0};

// The list of supported types: 0 means unsupported and makes SafeArrayCreate refuse. A type added
// here that owns something also needs a case in FreeElement and CopyElement.
std::size_t ElementSize(VARTYPE vt) {
    switch (vt) {
    case VT_UI1: return sizeof(BYTE);
    case VT_I2: return sizeof(SHORT);
    case VT_BOOL: return sizeof(VARIANT_BOOL);
    case VT_I4: return sizeof(LONG);
    case VT_INT: return sizeof(INT);
    case VT_UINT: return sizeof(UINT);
    case VT_R4: return sizeof(float);
    case VT_R8: return sizeof(double);
    case VT_BSTR: return sizeof(BSTR);
    case VT_DISPATCH: return sizeof(IDispatch*);
    case VT_UNKNOWN: return sizeof(IUnknown*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
    }
}

// Bounds of 3 and 4 elements give 12; a single dimension of 0 makes the whole array empty.
std::size_t ElementCount(const SAFEARRAY* a) {
    std::size_t n = 1;
    for (USHORT d = 0; d < a->cDims; ++d) n *= a->rgsabound[d].cElements;
    return n;
}

// Offset of an element: dimension 1 varies fastest.
bool ElementOffset(const SAFEARRAY* a, const LONG* indices, std::size_t& offset) {
    std::size_t index = 0;
    std::size_t stride = 1;
    for (USHORT d = 0; d < a->cDims; ++d) {
        const SAFEARRAYBOUND& b = a->rgsabound[d];
        // Widened to 64 bits first, since the difference of two LONGs may not fit a LONG.
        const long long i = static_cast<long long>(indices[d]) - b.lLbound;
        // In an array with an empty dimension every index fails here, so its null pvData is not
        // reached.
        if (i < 0 || i >= static_cast<long long>(b.cElements)) return false;
        // For dimensions of 2 elements from 1 and 3 elements from 0, indices {2, 1} give 1 * 1 + 1
        // * 2 = 3; with 4-byte elements the offset is 12.
        index += static_cast<std::size_t>(i) * stride;
        stride *= b.cElements;
    }
    offset = index * a->cbElements;
    return true;
}

// Gives up what the element owns but may leave the old bits in the slot, so the caller must
// overwrite or free the storage next.
void FreeElement(VARTYPE vt, void* element) {
    switch (vt) {
    case VT_BSTR: SysFreeString(*static_cast<BSTR*>(element)); break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        if (auto* u = *static_cast<IUnknown**>(element)) u->Release();
        break;
    case VT_VARIANT: VariantClear(static_cast<VARIANT*>(element)); break;
    default: break;
    }
}

// Copies one element into raw storage that holds nothing yet.
HRESULT CopyElement(VARTYPE vt, std::size_t size, void* target, const void* source) {
    switch (vt) {
    case VT_BSTR: {
        BSTR s = *static_cast<const BSTR*>(source);
        // Copied by length, so zeros inside the text survive; a null text stays null.
        BSTR copy = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
        if (s && !copy) return E_OUTOFMEMORY;
        *static_cast<BSTR*>(target) = copy;
        return S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        IUnknown* u = *static_cast<IUnknown* const*>(source);
        if (u) u->AddRef();
        *static_cast<IUnknown**>(target) = u;
        return S_OK;
    }
    case VT_VARIANT:
        // VariantCopy clears its target first, so raw storage must be made an empty VARIANT before
        // the call.
        VariantInit(static_cast<VARIANT*>(target));
        return VariantCopy(static_cast<VARIANT*>(target), static_cast<const VARIANT*>(source));
    default: std::memcpy(target, source, size); return S_OK;
    }
}

}  // namespace

namespace platform {
void FailNextArrayCreations(int count) { failingCreations = count; }
}  // namespace platform

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds) {
    const std::size_t size = ElementSize(vt);
    if (!size || dims == 0 || dims > 0xFFFF || !bounds) return nullptr;
    // Checked after the arguments, so an invalid call does not use up one of the injected
    // failures.
    if (failingCreations > 0) {
        --failingCreations;
        return nullptr;
    }
    // SAFEARRAY already contains one bound, so only dims - 1 more are added: 3 dimensions need
    // room for 2 extra. This is why dims must not be 0.
    const std::size_t headerBytes = sizeof(SAFEARRAY) + (dims - 1) * sizeof(SAFEARRAYBOUND);
    auto* a = static_cast<SAFEARRAY*>(std::malloc(headerBytes));
    if (!a) return nullptr;
    a->cDims = static_cast<USHORT>(dims);
    a->fFeatures = 0;
    a->cbElements = static_cast<ULONG>(size);
    a->cLocks = 0;
    a->vt = vt;
    std::memcpy(a->rgsabound, bounds, dims * sizeof(SAFEARRAYBOUND));
    const std::size_t count = ElementCount(a);
    // An empty array has no data block. Zeroed memory leaves texts and interfaces null, which lets
    // a partly filled array be destroyed.
    a->pvData = count ? std::calloc(count, size) : nullptr;
    if (count && !a->pvData) {
        std::free(a);
        return nullptr;
    }
    if (vt == VT_VARIANT)
        for (std::size_t i = 0; i < count; ++i) VariantInit(static_cast<VARIANT*>(a->pvData) + i);
    return a;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG count) {
    const SAFEARRAYBOUND bound{count, lowerBound};
    return SafeArrayCreate(vt, 1, &bound);
}

// Destroying null succeeds. A locked array is left whole, because a caller still holds the pointer
// from SafeArrayAccessData.
HRESULT SafeArrayDestroy(SAFEARRAY* a) {
    if (!a) return S_OK;
    if (a->cLocks) return DISP_E_ARRAYISLOCKED;
    const std::size_t count = ElementCount(a);
    auto* data = static_cast<unsigned char*>(a->pvData);
    for (std::size_t i = 0; data && i < count; ++i) FreeElement(a->vt, data + i * a->cbElements);
    std::free(a->pvData);
    std::free(a);
    return S_OK;
}

// Makes a deep copy with its own elements. The locks of the source are not carried over, so the
// copy starts unlocked.
HRESULT SafeArrayCopy(const SAFEARRAY* source, SAFEARRAY** copy) {
    if (!source || !copy) return E_INVALIDARG;
    *copy = nullptr;
    SAFEARRAY* a = SafeArrayCreate(source->vt, source->cDims, source->rgsabound);
    if (!a) return E_OUTOFMEMORY;
    const std::size_t count = ElementCount(source);
    auto* target = static_cast<unsigned char*>(a->pvData);
    auto* from = static_cast<const unsigned char*>(source->pvData);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * a->cbElements;
        if (a->vt == VT_VARIANT) VariantClear(reinterpret_cast<VARIANT*>(target + at));
        const HRESULT hr = CopyElement(a->vt, a->cbElements, target + at, from + at);
        if (FAILED(hr)) {
            // Also works halfway through: slots not yet filled are null or empty, so only finished
            // copies are released.
            SafeArrayDestroy(a);
            return hr;
        }
    }
    *copy = a;
    return S_OK;
}

UINT SafeArrayGetDim(const SAFEARRAY* a) { return a ? a->cDims : 0; }

UINT SafeArrayGetElemsize(const SAFEARRAY* a) { return a ? a->cbElements : 0; }

HRESULT SafeArrayGetVartype(const SAFEARRAY* a, VARTYPE* vt) {
    if (!a || !vt) return E_INVALIDARG;
    *vt = a->vt;
    return S_OK;
}

HRESULT SafeArrayGetLBound(const SAFEARRAY* a, UINT dim, LONG* bound) {
    if (!a || !bound) return E_INVALIDARG;
    if (dim < 1 || dim > a->cDims) return DISP_E_BADINDEX;
    *bound = a->rgsabound[dim - 1].lLbound;
    return S_OK;
}

// Computed as lower bound + count - 1: 5 elements from 1 end at 5, and an empty dimension from 0
// ends at -1, below its lower bound.
HRESULT SafeArrayGetUBound(const SAFEARRAY* a, UINT dim, LONG* bound) {
    if (!a || !bound) return E_INVALIDARG;
    if (dim < 1 || dim > a->cDims) return DISP_E_BADINDEX;
    const SAFEARRAYBOUND& b = a->rgsabound[dim - 1];
    *bound = static_cast<LONG>(static_cast<long long>(b.lLbound) + b.cElements - 1);
    return S_OK;
}

// Each successful call needs a matching SafeArrayUnaccessData, or the array can't be destroyed.
// For an empty array the data pointer is null.
HRESULT SafeArrayAccessData(SAFEARRAY* a, void** data) {
    if (!a || !data) return E_INVALIDARG;
    ++a->cLocks;
    *data = a->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* a) {
    if (!a) return E_INVALIDARG;
    // Refusing here keeps the unsigned count from wrapping to a huge value that would lock the
    // array for good.
    if (!a->cLocks) return E_UNEXPECTED;
    --a->cLocks;
    return S_OK;
}

// value points to a variable of the element type, for a text to the BSTR variable and not to its
// characters.
HRESULT SafeArrayPutElement(SAFEARRAY* a, const LONG* indices, const void* value) {
    if (!a || !indices || !value) return E_INVALIDARG;
    std::size_t offset;
    if (!ElementOffset(a, indices, offset)) return DISP_E_BADINDEX;
    void* slot = static_cast<unsigned char*>(a->pvData) + offset;
    // The new value is copied first, so that putting an element onto itself stays sound.
    alignas(VARIANT) unsigned char staged[sizeof(VARIANT)];
    const HRESULT hr = CopyElement(a->vt, a->cbElements, staged, value);
    // Leaving before the slot is touched keeps the old element when the copy fails.
    if (FAILED(hr)) return hr;
    FreeElement(a->vt, slot);
    // The bytes move into the slot together with their ownership, so staged must not be freed
    // afterwards.
    std::memcpy(slot, staged, a->cbElements);
    return S_OK;
}

// Whatever value held before is overwritten without being released, so the caller should pass
// storage that owns nothing.
HRESULT SafeArrayGetElement(const SAFEARRAY* a, const LONG* indices, void* value) {
    if (!a || !indices || !value) return E_INVALIDARG;
    std::size_t offset;
    if (!ElementOffset(a, indices, offset)) return DISP_E_BADINDEX;
    return CopyElement(a->vt, a->cbElements, value, static_cast<const unsigned char*>(a->pvData) + offset);
}
