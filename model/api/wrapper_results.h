#pragma once
// The results of the HRESULT operations of the typed wrappers: S_OK after acting on the object,
// E_FAIL when the wrapper holds none, E_POINTER for a null out pointer (before anything else).
#include "platform/hresult.h"

namespace nesting {

template <class Object, class Act>
HRESULT ActOn(const Object& object, Act act) {
    if (!object) return E_FAIL;
    act(*object);
    return S_OK;
}

template <class Object, class T, class Read>
HRESULT ReadInto(const Object& object, T* out, Read read) {
    if (!out) return E_POINTER;
    if (!object) return E_FAIL;
    *out = read(*object);
    return S_OK;
}

}  // namespace nesting
