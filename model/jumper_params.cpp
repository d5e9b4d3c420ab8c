/*
 * Supplies a bridge's panel caption by type number, its default parameters, and the copying of its
 * 40-byte block to and from a buffer at a running offset.
 */
#include "model/jumper_params.h"

#include "model/raw_block_copy.h"

namespace nesting {

const char16_t* JumperTypePanelText(std::int32_t type) {
    // Indexed by type, so the order must follow JumperType; captions count from one: type 0 reads
    // "тип 1", type 10 "тип 11".
    static const char16_t* const kTexts[kJumperTypeCount] = {
        u"тип 1 - разрыв",
        u"тип 2 - двойной мостик",
        u"тип 3 - мостик слева",
        u"тип 4 - мостик справа",
        u"тип 5 - мостик с перекрестием",
        u"тип 6 - мостик внутри выреза",
        u"тип 7 - старт",
        u"тип 8 - двойной переход",
        u"тип 9 - переход слева",
        u"тип 10 - переход справа",
        u"тип 11 - переход с перекрестием",
    };
    return type >= 0 && type < kJumperTypeCount ? kTexts[type] : nullptr;
}

void InitJumperParams(JumperParams& params) {
    // Clears the reserved bytes too, so they are stored as zeros, and leaves twoObjects at 0,
    // which agrees with type 0.
    std::memset(&params, 0, sizeof params);
    params.type = static_cast<std::int32_t>(JumperType::Break);
    params.width = 50.0;
    params.exitRadius = 25.0;
    params.entryRadius = 25.0;
    params.exitByArc = 1;
    params.entryByArc = 1;
}

void WriteJumperParams(std::uint8_t* buffer, std::size_t length, const JumperParams& params, std::size_t& offset) {
    WriteRawBlock(buffer, length, &params, sizeof params, offset);
}

void ReadJumperParams(const std::uint8_t* buffer, std::size_t length, JumperParams& params, std::size_t& offset) {
    ReadRawBlock(buffer, length, &params, sizeof params, offset);
}

}  // namespace nesting
