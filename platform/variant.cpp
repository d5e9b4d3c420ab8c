/*
 * Implements the tagged value of the automation interfaces: a VARIANT carries a type tag and a
 * union, and the tag alone decides what has to be freed, duplicated or reference-counted.
 * VariantClear and VariantCopy hold these ownership rules. The Variant class builds on them,
 * copying through VariantCopy and releasing through VariantClear in its destructor. Attach and
 * Detach move ownership in and out without touching reference counts or allocating.
 */
#include "platform/variant.h"

#include "platform/com_error.h"
#include "platform/safearray.h"

void VariantInit(VARIANT* v) {
    v->vt = VT_EMPTY;
    v->reserved[0] = v->reserved[1] = v->reserved[2] = 0;
    v->dblVal = 0;
}

HRESULT VariantClear(VARIANT* v) {
    if (!v) return E_INVALIDARG;
    HRESULT hr = S_OK;
    // VT_ARRAY is a flag combined with the element type, so it is tested as a bit and first: an
    // array of objects has the tag 0x2009, which equals neither VT_DISPATCH nor VT_ARRAY.
    if (v->vt & VT_ARRAY) {
        if (v->parray) hr = SafeArrayDestroy(v->parray);
        // The tag and pointer stay as they were, so the caller still holds the array.
        if (FAILED(hr)) return hr;
    } else if (v->vt == VT_BSTR) {
        SysFreeString(v->bstrVal);
    } else if (v->vt == VT_UNKNOWN || v->vt == VT_DISPATCH) {
        if (v->punkVal) v->punkVal->Release();
    }
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* source) {
    if (!dest || !source) return E_INVALIDARG;
    if (dest == source) return S_OK;
    // The duplicate is completed here before dest is cleared, so a failed allocation leaves dest
    // with its old value.
    VARIANT copy = *source;
    if (source->vt & VT_ARRAY) {
        copy.parray = nullptr;
        if (source->parray) {
            const HRESULT hr = SafeArrayCopy(source->parray, &copy.parray);
            if (FAILED(hr)) return hr;
        }
    } else if (source->vt == VT_BSTR) {
        // The explicit length keeps zeros inside the text. A null text stays null and is not an
        // allocation failure.
        copy.bstrVal = source->bstrVal ? SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal)) : nullptr;
        if (source->bstrVal && !copy.bstrVal) return E_OUTOFMEMORY;
    } else if (source->vt == VT_UNKNOWN || source->vt == VT_DISPATCH) {
        if (copy.punkVal) copy.punkVal->AddRef();
    }
    const HRESULT hr = VariantClear(dest);
    if (FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    *dest = copy;
    return S_OK;
}

Variant::Variant(const VARIANT& v) {
    VariantInit(&v_);
    ThrowIfFailed(VariantCopy(&v_, &v));
}

Variant::Variant(double value) {
    VariantInit(&v_);
    v_.vt = VT_R8;
    v_.dblVal = value;
}

Variant::Variant(std::u16string_view text) {
    VariantInit(&v_);
    BStr s(text);
    v_.vt = VT_BSTR;
    v_.bstrVal = s.Detach();
}

Variant::Variant(IUnknown* object) {
    VariantInit(&v_);
    v_.vt = VT_UNKNOWN;
    v_.punkVal = object;
    if (object) object->AddRef();
}

Variant::Variant(IDispatch* object) {
    VariantInit(&v_);
    v_.vt = VT_DISPATCH;
    v_.pdispVal = object;
    if (object) object->AddRef();
}

namespace {

// A scalar VARIANT of kind vt whose value the setter writes.
template <class Setter>
Variant Scalar(VARTYPE vt, Setter set) {
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    set(v);
    return Variant::Attach(v);
}

}  // namespace

Variant Variant::Int(INT value) { return Scalar(VT_INT, [&](VARIANT& v) { v.intVal = value; }); }
Variant Variant::Long(LONG value) { return Scalar(VT_I4, [&](VARIANT& v) { v.lVal = value; }); }
Variant Variant::Short(SHORT value) { return Scalar(VT_I2, [&](VARIANT& v) { v.iVal = value; }); }
Variant Variant::Byte(BYTE value) { return Scalar(VT_UI1, [&](VARIANT& v) { v.bVal = value; }); }
Variant Variant::Bool(bool value) {
    return Scalar(VT_BOOL, [&](VARIANT& v) { v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE; });
}

Variant Variant::AttachArray(SAFEARRAY* array, VARTYPE elementType) {
    Variant r;
    r.v_.vt = static_cast<VARTYPE>(VT_ARRAY | elementType);
    r.v_.parray = array;
    return r;
}

Variant Variant::Attach(VARIANT v) noexcept {
    Variant r;
    r.v_ = v;
    return r;
}

VARIANT Variant::Detach() noexcept {
    VARIANT v = v_;
    // Emptied so that the destructor does not free what the caller now owns.
    VariantInit(&v_);
    return v;
}
