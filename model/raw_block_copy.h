#pragma once
// Bounds-checked raw copies of packed blocks at a running offset within a byte buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace nesting {

inline void WriteRawBlock(std::uint8_t* buffer, std::size_t length, const void* block, std::size_t size,
                          std::size_t& offset) {
    if (offset > length || size > length - offset) throw std::length_error("state block: buffer too small");
    std::memcpy(buffer + offset, block, size);
    offset += size;
}

inline void ReadRawBlock(const std::uint8_t* buffer, std::size_t length, void* block, std::size_t size,
                         std::size_t& offset) {
    if (offset > length || size > length - offset) throw std::length_error("state block: truncated");
    std::memcpy(block, buffer + offset, size);
    offset += size;
}

}  // namespace nesting
