/*
 * Allocates, measures and frees length-prefixed strings on the C heap. The pointer handed out is
 * to the first character, four bytes into the block, so freeing and measuring step back over the
 * prefix and work only on strings allocated here. BStr's constructors turn a failed allocation
 * into a raised error.
 */
#include "platform/bstr.h"

#include "platform/com_error.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr std::size_t kPrefix = sizeof(std::uint32_t);
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    const std::size_t bytes = static_cast<std::size_t>(length) * sizeof(OLECHAR);
    // Keeps the byte count within the 32-bit prefix.
    if (bytes > 0xFFFFFFF0u) return nullptr;
    // Three characters take 4 + 6 + 2 = 12 bytes, and the prefix says 6, without the terminator.
    auto* block = static_cast<unsigned char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (!block) return nullptr;
    const auto byteCount = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &byteCount, kPrefix);
    auto* chars = reinterpret_cast<OLECHAR*>(block + kPrefix);
    if (text && length) std::memcpy(chars, text, bytes);
    else if (length) std::memset(chars, 0, bytes);
    chars[length] = 0;
    return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
    if (!text) return nullptr;
    UINT length = 0;
    while (text[length]) ++length;
    return SysAllocStringLen(text, length);
}

void SysFreeString(BSTR text) {
    if (text) std::free(reinterpret_cast<unsigned char*>(text) - kPrefix);
}

UINT SysStringLen(BSTR text) {
    if (!text) return 0;
    std::uint32_t bytes;
    std::memcpy(&bytes, reinterpret_cast<unsigned char*>(text) - kPrefix, kPrefix);
    // The length comes from the prefix, so embedded zeros count as characters.
    return bytes / sizeof(OLECHAR);
}

BStr::BStr(std::u16string_view text) : s_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {
    if (!s_) RaiseComError(E_OUTOFMEMORY);
}

BStr::BStr(const BStr& other) : s_(other.s_ ? SysAllocStringLen(other.s_, other.Length()) : nullptr) {
    if (other.s_ && !s_) RaiseComError(E_OUTOFMEMORY);
}
