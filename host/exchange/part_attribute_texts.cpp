// The attribute texts of an imported part: "[Q]" + copies, "[T]" + thickness, "[M]" + material.
#include "host/access/host_texts.h"
#include "host/exchange/part_import.h"

#include <charconv>
#include <string>

namespace nesting {
namespace {

LONG CountOf(auto& collection) {
    LONG count = 0;
    ThrowIfFailed(collection->GetCount(&count));
    return count;
}

// The number at the start of the text (blanks skipped), read as far as it goes; 0 when there is
// none or it does not fit.
template <class T>
T LeadingNumber(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    std::string ascii;
    for (; i < text.size() && text[i] < 0x80; ++i) ascii.push_back(static_cast<char>(text[i]));
    const char* begin = ascii.data();
    if (!ascii.empty() && ascii.front() == '+') ++begin;
    T value{};
    const auto [end, error] = std::from_chars(begin, ascii.data() + ascii.size(), value);
    return error == std::errc() ? value : T{};
}

}  // namespace

void ReadPartAttributeTexts(const ComPtr<IHostDrawingObject>& object, PartRecord& record) {
    if (!object) return;
    ComPtr<IHostText> text(object);
    if (!text) return;
    bool attribute = false;
    const LONG lines = CountOf(text);
    for (LONG l = 0; l < lines; ++l) {
        ComPtr<IHostTextLine> line;
        ThrowIfFailed(text->GetItem(l, line.Put()));
        if (!line) continue;
        const LONG items = CountOf(line);
        for (LONG k = 0; k < items; ++k) {
            ComPtr<IHostTextItem> item;
            ThrowIfFailed(line->GetItem(k, item.Put()));
            ComPtr<IHostTextItemParams> params(item);
            if (!params) continue;
            BStr value;
            ThrowIfFailed(params->GetStr(value.Put()));
            const std::u16string s = value.Str();
            if (s.size() <= 3 || s[0] != u'[' || s[2] != u']') continue;
            attribute = true;
            const std::u16string_view rest = std::u16string_view(s).substr(3);
            switch (s[1]) {
            case u'Q': record.copies = LeadingNumber<std::int32_t>(rest); break;
            case u'T': record.thickness = LeadingNumber<double>(rest); break;
            case u'M': record.material = std::u16string(rest); break;
            default: break;
            }
        }
    }
    // Deleted once, after every item was read.
    if (attribute) ThrowIfFailed(object->Delete());
}

}  // namespace nesting
