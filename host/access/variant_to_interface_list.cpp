/*
 * Turns a VARIANT holding one object or a one-dimensional array of them into drawing object
 * pointers appended to a list. Each entry is queried through AsDrawingObject, and array data stays
 * locked while it is read.
 */
#include "host/access/variant_to_interface_list.h"

#include "platform/safearray.h"

namespace nesting {
namespace {

ComPtr<IHostDrawingObject> AsDrawingObject(IUnknown* object) {
    return ComPtr<IHostDrawingObject>(ComPtr<IUnknown>(object));
}

}  // namespace

std::size_t VariantToInterfaceList(const VARIANT& value, std::vector<ComPtr<IHostDrawingObject>>& out) {
    if (value.vt == VT_DISPATCH) {
        // Counts as one entry even when the object is no drawing object and the pointer added is
        // null.
        out.push_back(AsDrawingObject(value.pdispVal));
        return 1;
    }
    if (value.vt != (VT_ARRAY | VT_DISPATCH) || !value.parray || SafeArrayGetDim(value.parray) != 1) return 0;
    SAFEARRAY* array = value.parray;
    const std::size_t count = array->rgsabound[0].cElements;
    if (count == 0) return 0;
    void* data = nullptr;
    ThrowIfFailed(SafeArrayAccessData(array, &data));
    try {
        auto* elements = static_cast<IUnknown**>(data);
        out.reserve(out.size() + count);
        for (std::size_t i = 0; i < count; ++i) out.push_back(AsDrawingObject(elements[i]));
    } catch (...) {
        // The lock must also be undone when growing the list throws.
        SafeArrayUnaccessData(array);
        throw;
    }
    SafeArrayUnaccessData(array);
    return count;
}

}  // namespace nesting
