/*
 * Packs outlines into a byte block and unpacks them again, moving the caller's offset past the
 * list. The writer measures the whole list before its first byte, and the reader checks each count
 * against the bytes left before using it. Values go through memcpy because an offset need not be
 * aligned for a double.
 */
#include "geometry/contour_blob.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace nesting {

static_assert(std::endian::native == std::endian::little, "the block is stored little-endian");

namespace {

constexpr std::size_t kCountSize = sizeof(std::int32_t);
constexpr std::size_t kPointSize = 2 * sizeof(double);

// Reads a count at the offset; it must be non-negative and fit the bytes left.
std::size_t ReadCount(const std::uint8_t* buffer, std::size_t length, std::size_t& at, std::size_t itemSize) {
    // The length is compared first because the unsigned subtraction would wrap on a buffer shorter
    // than a count.
    if (length < kCountSize || at > length - kCountSize) throw std::length_error("contour list: truncated");
    std::int32_t count = 0;
    std::memcpy(&count, buffer + at, kCountSize);
    at += kCountSize;
    if (count < 0) throw std::length_error("contour list: negative count");
    // Dividing the bytes left avoids an overflowing product: 40 bytes hold 40 / 16 = 2 points, so
    // a count of 3 is refused.
    if (static_cast<std::size_t>(count) > (length - at) / itemSize)
        throw std::length_error("contour list: count too large");
    return static_cast<std::size_t>(count);
}

}  // namespace

void WriteContourBlob(std::uint8_t* buffer, std::size_t length, const std::vector<NPolygonPtr>& polygons,
                      std::size_t& offset) {
    // One outline of 4 points needs 4 + 4 + 4 * 16 = 72 bytes.
    std::size_t size = kCountSize;
    for (const NPolygonPtr& p : polygons) size += kCountSize + kPointSize * (p ? p->points.size() : 0);
    if (offset > length || size > length - offset) throw std::length_error("contour list: buffer too small");
    const auto put32 = [&](std::size_t value) {
        const std::int32_t v = static_cast<std::int32_t>(value);
        std::memcpy(buffer + offset, &v, kCountSize);
        offset += kCountSize;
    };
    put32(polygons.size());
    for (const NPolygonPtr& p : polygons) {
        // A null polygon is written as an outline of 0 points, which the reader drops, so list
        // positions can shift after a round trip.
        const std::size_t n = p ? p->points.size() : 0;
        put32(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::memcpy(buffer + offset, &p->points[i].x, sizeof(double));
            std::memcpy(buffer + offset + sizeof(double), &p->points[i].y, sizeof(double));
            offset += kPointSize;
        }
    }
}

void ReadContourBlob(const std::uint8_t* buffer, std::size_t length, std::vector<NPolygonPtr>& polygons,
                     std::size_t& offset) {
    std::size_t at = offset;
    // Each outline takes at least its own count, so the item size here is that of a count.
    const std::size_t count = ReadCount(buffer, length, at, kCountSize);
    std::vector<NPolygonPtr> read;
    std::vector<NPoint> points;
    for (std::size_t e = 0; e < count; ++e) {
        const std::size_t n = ReadCount(buffer, length, at, kPointSize);
        if (n == 0) continue;
        points.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::memcpy(&points[i].x, buffer + at, sizeof(double));
            std::memcpy(&points[i].y, buffer + at + sizeof(double), sizeof(double));
            at += kPointSize;
        }
        read.push_back(std::make_shared<NPolygon>(NPoint{}, points));
    }
    // Output and offset change only after the whole list has been read, so a bad count leaves both
    // untouched.
    polygons.insert(polygons.end(), read.begin(), read.end());
    offset = at;
}

}  // namespace nesting
