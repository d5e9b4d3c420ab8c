#pragma once
// The 40-byte block of a bridge's persistent parameters: the whole state block of a bridge.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace nesting {

// What a bridge is; types 0 and 6 mark one contour, the others join two.
enum class JumperType : std::int32_t {
    Break = 0,
    DoubleBridge = 1,
    LeftBridge = 2,
    RightBridge = 3,
    CrossBridge = 4,
    CutoutBridge = 5,
    Start = 6,
    DoubleTransition = 7,
    LeftTransition = 8,
    RightTransition = 9,
    CrossTransition = 10,
};

inline constexpr int kJumperTypeCount = 11;

// Whether a bridge of the type joins two objects.
inline constexpr bool JumperTypeLinksTwoObjects(std::int32_t type) {
    return type != static_cast<std::int32_t>(JumperType::Break) && type != static_cast<std::int32_t>(JumperType::Start);
}

// The type's name on the bridge panel; null for a type outside 0 to 10.
const char16_t* JumperTypePanelText(std::int32_t type);

struct JumperParams {
    std::int32_t type;           // JumperType
    std::uint8_t reserved0[4];
    double width;                // mm
    double exitRadius;           // mm; stored, changed by nothing
    double entryRadius;          // mm; stored, changed by nothing
    std::uint8_t exitByArc;
    std::uint8_t entryByArc;
    std::uint8_t twoObjects;     // the type joins two objects
    std::uint8_t reserved1[5];
};

static_assert(sizeof(JumperParams) == 40);
static_assert(std::is_standard_layout_v<JumperParams> && std::is_trivially_copyable_v<JumperParams>);
static_assert(offsetof(JumperParams, type) == 0);
static_assert(offsetof(JumperParams, width) == 8);
static_assert(offsetof(JumperParams, exitRadius) == 16);
static_assert(offsetof(JumperParams, entryRadius) == 24);
static_assert(offsetof(JumperParams, exitByArc) == 32);
static_assert(offsetof(JumperParams, entryByArc) == 33);
static_assert(offsetof(JumperParams, twoObjects) == 34);

// Zeroes the block, then type 0, width 50, both radii 25, exit and entry by arc.
void InitJumperParams(JumperParams& params);
// As the other blocks': a buffer too short raises std::length_error, nothing copied.
void WriteJumperParams(std::uint8_t* buffer, std::size_t length, const JumperParams& params, std::size_t& offset);
void ReadJumperParams(const std::uint8_t* buffer, std::size_t length, JumperParams& params, std::size_t& offset);

}  // namespace nesting
