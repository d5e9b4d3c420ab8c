#pragma once
// SAFEARRAY of the automation interfaces: any number of dimensions, each with its own lower bound.
#include "platform/variant.h"

struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};

// Bounds are kept in dimension order: rgsabound[0] is dimension 1.
struct tagSAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    void* pvData;
    VARTYPE vt;
    SAFEARRAYBOUND rgsabound[1];
};

// Element types: VT_UI1, VT_I2, VT_I4, VT_INT, VT_UINT, VT_R4, VT_R8, VT_BOOL, VT_BSTR, VT_DISPATCH,
// VT_UNKNOWN, VT_VARIANT. Returns null for another type, a dimension count of 0, or no memory.
PLATFORM_API SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds);
PLATFORM_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG count);
// Frees the elements (texts, references, VARIANTs) and the array; a locked array is refused.
PLATFORM_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayCopy(const SAFEARRAY* source, SAFEARRAY** copy);
PLATFORM_API UINT SafeArrayGetDim(const SAFEARRAY* array);
PLATFORM_API UINT SafeArrayGetElemsize(const SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* vt);
// dim counts from 1.
PLATFORM_API HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, LONG* bound);
PLATFORM_API HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, LONG* bound);
PLATFORM_API HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
PLATFORM_API HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
// indices: one per dimension, dimension 1 first. Texts are copied, interfaces get a reference.
PLATFORM_API HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value);
// Copies an element out; the caller owns a copied text, reference or VARIANT.
PLATFORM_API HRESULT SafeArrayGetElement(const SAFEARRAY* array, const LONG* indices, void* value);
