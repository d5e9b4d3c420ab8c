/*
 * Moves numbers, texts, bytes and object pointers between vectors and VARIANTs. The public readers
 * pass their element type and two small converters, one for array elements and one for a plain
 * value, to ReadVariant, which hands arrays on to ReadArray. The writers go through WriteArray,
 * which gets its array from MakeArray. A type mismatch is reported by a count of 0, whereas a
 * failed array call raises.
 */
#include "host/access/variant_helpers.h"

#include "platform/com_error.h"
#include "platform/safearray.h"

namespace nesting {
namespace {

// Appends the elements of an array VARIANT of element type vt; 0 when it is not one.
template <class T, class Convert>
std::size_t ReadArray(const VARIANT& value, VARTYPE vt, std::vector<T>& out, Convert convert) {
    SAFEARRAY* array = value.parray;
    // The count below is taken from the first bound only, so an array with more dimensions must be
    // turned away here.
    if (!array || SafeArrayGetDim(array) != 1) return 0;
    VARTYPE elementType = VT_EMPTY;
    // The type in the VARIANT is only a claim. Checking the array's own element type keeps doubles
    // from being read as bytes when the two disagree.
    if (FAILED(SafeArrayGetVartype(array, &elementType)) || elementType != vt) return 0;
    const std::size_t count = array->rgsabound[0].cElements;
    if (count == 0) return 0;
    void* data = nullptr;
    // From here on the array is locked and must be unlocked on every path. Growing the vector or
    // converting an element can throw, so the handler below unlocks before passing the exception
    // on.
    ThrowIfFailed(SafeArrayAccessData(array, &data));
    try {
        out.reserve(out.size() + count);
        // The data pointer addresses the first element whatever the lower bound is, so counting
        // starts at 0 even for an array indexed from 7.
        for (std::size_t i = 0; i < count; ++i) out.push_back(convert(data, i));
    } catch (...) {
        SafeArrayUnaccessData(array);
        throw;
    }
    SafeArrayUnaccessData(array);
    return count;
}

// The type must match exactly. A number of another type, such as an integer given to the double
// reader, is not converted but yields 0.
template <class T, class Convert, class Plain>
std::size_t ReadVariant(const VARIANT& value, VARTYPE vt, std::vector<T>& out, Convert convert, Plain plain) {
    if (value.vt == (VT_ARRAY | vt)) return ReadArray(value, vt, out, convert);
    if (value.vt == vt) {
        out.push_back(plain(value));
        return 1;
    }
    return 0;
}

// A vector of n elements of type vt; raises E_OUTOFMEMORY when the array cannot be made.
Variant MakeArray(VARTYPE vt, std::size_t n) {
    SAFEARRAY* array = SafeArrayCreateVector(vt, 0, static_cast<ULONG>(n));
    if (!array) RaiseComError(E_OUTOFMEMORY);
    return Variant::AttachArray(array, vt);
}

template <class T>
Variant WriteArray(VARTYPE vt, const std::vector<T>& values) {
    // An empty vector becomes VT_EMPTY and not an array of length 0, so no array is created at
    // all.
    if (values.empty()) return Variant();
    Variant result = MakeArray(vt, values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const LONG index = static_cast<LONG>(i);
        // result already owns the array, so an error raised halfway releases it together with the
        // elements stored so far.
        ThrowIfFailed(SafeArrayPutElement(result.Raw().parray, &index, &values[i]));
    }
    return result;
}

}  // namespace

std::size_t VariantToDoubles(const VARIANT& value, std::vector<double>& out) {
    return ReadVariant(
        value, VT_R8, out, [](void* data, std::size_t i) { return static_cast<double*>(data)[i]; },
        [](const VARIANT& v) { return v.dblVal; });
}

std::size_t VariantToStrings(const VARIANT& value, std::vector<std::u16string>& out) {
    return ReadVariant(
        value, VT_BSTR, out, [](void* data, std::size_t i) { return BStr(static_cast<BSTR*>(data)[i]).Str(); },
        [](const VARIANT& v) { return BStr(v.bstrVal).Str(); });
}

std::size_t VariantToBytes(const VARIANT& value, std::vector<std::uint8_t>& out) {
    return ReadVariant(
        value, VT_UI1, out, [](void* data, std::size_t i) { return static_cast<std::uint8_t*>(data)[i]; },
        [](const VARIANT& v) { return v.bVal; });
}

Variant DoublesToVariant(const std::vector<double>& values) { return WriteArray(VT_R8, values); }

Variant PointsToVariant(const std::vector<NPoint>& points) {
    std::vector<double> coordinates;
    // Each point gives two numbers, so {1, 2} and {3, 4} become the four elements 1, 2, 3, 4.
    coordinates.reserve(points.size() * 2);
    for (const NPoint& p : points) {
        coordinates.push_back(p.x);
        coordinates.push_back(p.y);
    }
    return WriteArray(VT_R8, coordinates);
}

Variant BytesToVariant(const std::vector<std::uint8_t>& bytes) { return WriteArray(VT_UI1, bytes); }

Variant DispatchesToVariant(const std::vector<IUnknown*>& objects) { return WriteArray(VT_DISPATCH, objects); }

}  // namespace nesting
