#pragma once
// Conversions between the library's vectors and the VARIANT holding a one-dimensional SAFEARRAY in
// which the host's automation interfaces take and give numbers, texts, byte blocks and object lists.
#include "geometry/npoint.h"
#include "platform/com_ptr.h"
#include "platform/variant.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nesting {

// Readers append to the vector (it is not cleared) and return how many elements they appended:
// every element of a one-dimensional non-empty array of the type (whatever its lower bound), or the
// one value of a plain VARIANT of the element type; 0 for anything else.
std::size_t VariantToDoubles(const VARIANT& value, std::vector<double>& out);
std::size_t VariantToStrings(const VARIANT& value, std::vector<std::u16string>& out);
std::size_t VariantToBytes(const VARIANT& value, std::vector<std::uint8_t>& out);

// Writers give VT_EMPTY for an empty vector, else a one-dimensional array with lower bound 0.
// An array that cannot be created raises E_OUTOFMEMORY.
Variant DoublesToVariant(const std::vector<double>& values);
// x0, y0, x1, y1, ...
Variant PointsToVariant(const std::vector<NPoint>& points);
Variant BytesToVariant(const std::vector<std::uint8_t>& bytes);
// VT_ARRAY | VT_DISPATCH; the array holds its own reference to each object (null entries stay null).
// Host objects travel by their IUnknown; receivers query them for what they need.
Variant DispatchesToVariant(const std::vector<IUnknown*>& objects);

template <class T>
Variant DispatchesToVariant(const std::vector<ComPtr<T>>& objects) {
    std::vector<IUnknown*> raw;
    raw.reserve(objects.size());
    for (const ComPtr<T>& object : objects) raw.push_back(object.Get());
    return DispatchesToVariant(raw);
}

}  // namespace nesting
