/*
 * Converts the text of DXF values between code pages, UTF-8 and UTF-16, and resolves the codes
 * written inside it. DecodeToUtf8 works on the raw bytes of a value, while the other decoding
 * functions expect UTF-16. DecodeTextCodes and MTextLines both resolve \U+XXXX escapes first and
 * then their own codes, so a character given as an escape can take part in such a code.
 * EncodeWindows1251 goes the other way and writes as escapes what the code page lacks.
 */
#include "standin/dxf/dxf_text.h"

#include "platform/text.h"

#include <cctype>

namespace standin::dxf {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five unassigned ones stand for themselves.
constexpr char16_t k1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsAscii(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The character of a \U+XXXX escape at text[i], if there is one.
std::optional<char16_t> EscapeAt(std::u16string_view text, std::size_t i) {
    // An escape is seven characters long, so the length is tested before text[i + 1] and those
    // after it are read.
    if (i + 7 > text.size() || text[i] != u'\\' || (text[i + 1] != u'U' && text[i + 1] != u'u') || text[i + 2] != u'+')
        return std::nullopt;
    int value = 0;
    for (std::size_t k = 3; k < 7; ++k) {
        const int digit = HexValue(text[i + k]);
        if (digit < 0) return std::nullopt;
        // The digits of \U+0416 give 0, 4, 65 and 1046, which is 0x0416. Four digits always fit
        // one UTF-16 unit; a character beyond U+FFFF takes two escapes, one for each surrogate.
        value = value * 16 + digit;
    }
    return static_cast<char16_t>(value);
}

}  // namespace

std::optional<std::string> DecodeToUtf8(std::string_view bytes, CodePage page) {
    // ASCII bytes mean the same in all three code pages, so they need no conversion.
    if (IsAscii(bytes)) return std::string(bytes);
    switch (page) {
    case CodePage::Utf8: {
        // Valid UTF-8 comes back from the round trip byte for byte.
        std::string text(bytes);
        if (Utf16ToUtf8(Utf8ToUtf16(text)) != text) return std::nullopt;
        return text;
    }
    case CodePage::Windows1251: return Utf16ToUtf8(AnsiToUtf16(bytes));
    case CodePage::Windows1252: {
        std::u16string text;
        for (char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            // From 0xA0 on, Windows-1252 bytes equal their Unicode code points; only 0x80 to 0x9F
            // need the table.
            text.push_back(b >= 0x80 && b < 0xA0 ? k1252High[b - 0x80] : static_cast<char16_t>(b));
        }
        return Utf16ToUtf8(text);
    }
    }
    return std::nullopt;
}

std::string EncodeWindows1251(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        const std::u16string one(1, c);
        const std::string encoded = Utf16ToAnsi(one);
        // A character is written directly only if it survives the way there and back, which
        // catches a substitute such as '?' put in for one the code page lacks.
        if (c < 0x80 || (encoded.size() == 1 && AnsiToUtf16(encoded) == one)) {
            out += encoded;
            continue;
        }
        static constexpr char kDigits[] = "0123456789ABCDEF";
        out += "\\U+";
        // Takes four bits at a time from the top: U+2300 gives 2, 3, 0, 0 and so "\U+2300".
        for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(c >> shift) & 0xF]);
    }
    return out;
}

std::u16string DecodeUnicodeEscapes(std::u16string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::optional<char16_t> c = EscapeAt(text, i)) {
            out.push_back(*c);
            // Together with the loop's own step this passes the seven characters of the escape. An
            // incomplete escape is copied as it stands.
            i += 6;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// "45%%d" becomes 45 with a degree sign. The underline and overline switches vanish, unknown codes
// stay as written, and so does a "%%" at the end with nothing after it.
std::u16string DecodeTextCodes(std::u16string_view text) {
    const std::u16string decoded = DecodeUnicodeEscapes(text);
    std::u16string out;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] != u'%' || i + 2 >= decoded.size() || decoded[i + 1] != u'%') {
            out.push_back(decoded[i]);
            continue;
        }
        switch (decoded[i + 2]) {
        case u'd': case u'D': out.push_back(u'\u00B0'); break;
        case u'p': case u'P': out.push_back(u'\u00B1'); break;
        case u'c': case u'C': out.push_back(u'\u2300'); break;
        case u'%': out.push_back(u'%'); break;
        case u'u': case u'U': case u'o': case u'O': break;
        default: out.append(decoded.substr(i, 3)); break;
        }
        i += 2;
    }
    return out;
}

// Gives at least one line, even for empty text. "{\H2.5;Pump}\P2\S1^2;" becomes the lines "Pump"
// and "21/2": the height code and the braces go, \P starts a new line, and the stack is written
// with a slash.
std::vector<std::u16string> MTextLines(std::u16string_view text) {
    const std::u16string decoded = DecodeUnicodeEscapes(text);
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const char16_t c = decoded[i];
        if (c == u'{' || c == u'}') continue;
        if (c == u'\n') {
            lines.emplace_back();
            continue;
        }
        // A backslash that ends the text has no code after it and is kept as a character.
        if (c != u'\\' || i + 1 >= decoded.size()) {
            lines.back().push_back(c);
            continue;
        }
        const char16_t code = decoded[++i];
        switch (code) {
        case u'P': lines.emplace_back(); break;
        case u'~': lines.back().push_back(u'\u00A0'); break;
        case u'\\': case u'{': case u'}': lines.back().push_back(code); break;
        // Switches without a value.
        case u'L': case u'l': case u'O': case u'o': case u'K': case u'k': case u'N': break;
        // Stacked text a^b, a/b or a#b: the parts side by side.
        case u'S':
            // Stops on the ';', which the outer loop's step then passes. Without a ';' the rest of
            // the text belongs to the stack.
            for (++i; i < decoded.size() && decoded[i] != u';'; ++i)
                lines.back().push_back(decoded[i] == u'^' || decoded[i] == u'#' ? u'/' : decoded[i]);
            break;
        // Codes with a value up to ';': fonts, heights, colours, widths, slants, alignment.
        default:
            while (i + 1 < decoded.size() && decoded[i + 1] != u';') ++i;
            // Lands on the ';' so that the outer loop goes on after it. If there is none, the rest
            // of the text is dropped as the code's value.
            ++i;
            break;
        }
    }
    return lines;
}

}  // namespace standin::dxf
