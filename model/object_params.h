#pragma once
// The 64-byte base block every model object carries, copied raw into and out of its state block,
// and the two kinds that tell objects apart: the model's own and the one tagged on the host twin.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace nesting {

// The model object's class, stored in the kind field of its base block.
enum class ObjectKind : std::int32_t {
    Sheet = 1,
    Figure = 2,
    CompoundFigure = 3,
    Jumper = 4,
    Waste = 5,
};

struct ObjectParams {
    std::uint8_t reserved0[32];
    std::int32_t kind;          // ObjectKind
    std::uint8_t reserved1[20];
    std::uint8_t mirrored;      // mirrored and half-turned to be paired with its own mirror image
    std::uint8_t reserved2[7];
};

// Laid out without padding by the members' own alignment, so no packing is needed and the fields
// stay aligned inside the model objects that derive from the block.
static_assert(sizeof(ObjectParams) == 64);
static_assert(std::is_standard_layout_v<ObjectParams> && std::is_trivially_copyable_v<ObjectParams>);
static_assert(offsetof(ObjectParams, kind) == 32);
static_assert(offsetof(ObjectParams, mirrored) == 56);

// Zeroes all 64 bytes.
void InitObjectParams(ObjectParams& params);
// Copy the block to and from a buffer of the given length at the offset and advance the offset.
// A buffer too short raises std::length_error; nothing is copied and the offset stays.
void WriteObjectParams(std::uint8_t* buffer, std::size_t length, const ObjectParams& params, std::size_t& offset);
void ReadObjectParams(const std::uint8_t* buffer, std::size_t length, ObjectParams& params, std::size_t& offset);

}  // namespace nesting
