#pragma once
// VARIANT of the automation interfaces and its owning wrapper.
#include "platform/bstr.h"
#include "platform/hresult.h"
#include "platform/unknown.h"

#include <string_view>

using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_INT = 22,
    VT_UINT = 23,
    VT_ARRAY = 0x2000,
    VT_TYPEMASK = 0x0fff,
};

struct tagSAFEARRAY;
using SAFEARRAY = tagSAFEARRAY;

struct tagVARIANT {
    VARTYPE vt;
    std::uint16_t reserved[3];
    union {
        BYTE bVal;
        SHORT iVal;
        LONG lVal;
        INT intVal;
        UINT uintVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        HRESULT scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
    };
};
using VARIANT = tagVARIANT;
using VARIANTARG = VARIANT;

PLATFORM_API void VariantInit(VARIANT* v);
// Frees what the VARIANT owns (text, interface reference, array) and leaves it VT_EMPTY.
PLATFORM_API HRESULT VariantClear(VARIANT* v);
// Deep copy: texts and arrays are duplicated, interfaces get a reference.
PLATFORM_API HRESULT VariantCopy(VARIANT* dest, const VARIANT* source);

// Owning VARIANT.
class PLATFORM_API Variant {
public:
    Variant() noexcept { VariantInit(&v_); }
    Variant(const VARIANT& v);
    Variant(const Variant& other) : Variant(other.v_) {}
    Variant(Variant&& other) noexcept : v_(other.v_) { VariantInit(&other.v_); }
    ~Variant() { VariantClear(&v_); }
    Variant& operator=(Variant other) noexcept {
        std::swap(v_, other.v_);
        return *this;
    }

    explicit Variant(double value);
    explicit Variant(std::u16string_view text);
    explicit Variant(const char16_t* text) : Variant(std::u16string_view(text)) {}
    // Adds a reference to the object (VT_UNKNOWN).
    explicit Variant(IUnknown* object);
    // Adds a reference to the object (VT_DISPATCH).
    explicit Variant(IDispatch* object);

    static Variant Int(INT value);     // VT_INT
    static Variant Long(LONG value);   // VT_I4
    static Variant Short(SHORT value); // VT_I2
    static Variant Byte(BYTE value);   // VT_UI1
    static Variant Bool(bool value);   // VT_BOOL
    // Takes over an array (VT_ARRAY | its element type).
    static Variant AttachArray(SAFEARRAY* array, VARTYPE elementType);
    // Takes over a VARIANT someone filled.
    static Variant Attach(VARIANT v) noexcept;

    VARTYPE Type() const noexcept { return v_.vt; }
    const VARIANT& Raw() const noexcept { return v_; }
    VARIANT* Put() noexcept {
        VariantClear(&v_);
        return &v_;
    }
    VARIANT Detach() noexcept;
    operator const VARIANT&() const noexcept { return v_; }

private:
    VARIANT v_;
};
