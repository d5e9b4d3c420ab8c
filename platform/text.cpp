/*
 * Converts text between UTF-16 and either Windows-1251 or UTF-8, and splits, joins and normalises
 * paths. The two Windows-style functions check their arguments, turn pointer and length into a
 * view, run a whole-string converter and pass the result to a shared writer that reports the size
 * or copies. The string-based helpers call the same converters directly, so both routes agree on
 * the text. The ANSI code page is 1251 whatever the system's locale. Malformed or unmappable
 * characters do not stop a conversion; a substitute takes their place. No state is kept between
 * calls.
 */
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Windows-1251, bytes 0x80 to 0xFF (0x98 has no character and keeps its own value).
constexpr std::array<char16_t, 128> kUpper1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

bool To1251(char16_t c, char& out) {
    if (c < 0x80) {
        out = static_cast<char>(c);
        return true;
    }
    // A reverse search through the decoding table, so one table serves both directions. U+0420 is
    // found at index 80, giving byte 0xD0.
    const auto it = std::find(kUpper1251.begin(), kUpper1251.end(), c);
    // On failure out stays unset, so the caller has to supply its own byte.
    if (it == kUpper1251.end()) return false;
    out = static_cast<char>(0x80 + (it - kUpper1251.begin()));
    return true;
}

std::u16string Decode1251(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    // The loop variable must be unsigned: as a signed char, 0xD0 would be negative, pass for ASCII
    // and miss the table.
    for (unsigned char b : s) out.push_back(b < 0x80 ? char16_t(b) : kUpper1251[b - 0x80]);
    return out;
}

std::string Encode1251(std::u16string_view s, char fallback, bool& usedDefault) {
    std::string out;
    out.reserve(s.size());
    // Works by UTF-16 unit, so a character stored as a surrogate pair yields two fallback bytes.
    for (char16_t c : s) {
        char b;
        if (!To1251(c, b)) {
            b = fallback;
            // Only ever set, never cleared, so the caller has to start it at false.
            usedDefault = true;
        }
        out.push_back(b);
    }
    return out;
}

// Invalid sequences and lone surrogates become U+FFFD.
std::u16string DecodeUtf8(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // Number of continuation bytes announced by the lead byte; -1 marks a byte that cannot
        // start a sequence.
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // Checks that the last announced byte is inside the input before any is read. For "a\xC3"
        // at i = 1, 1 + 1 < 2 is false, so the sequence is refused.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point allowed for each length, which refuses overlong forms: C0 AF would
        // give 0x2F, below 0x80.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // ok must be tested first, since extra may be -1 and would then index before the table.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte, not the whole announced sequence, so valid text right after a broken
            // lead byte is kept.
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // A surrogate pair stores 20 bits above 0x10000. U+1F600 leaves 0xF600, which splits
            // into D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A high surrogate counts only with a low one right after it; the bounds test comes before
        // the look ahead.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            // The low surrogate has been used up with its partner and must not be seen again as a
            // lone one.
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // Two bytes carry 5 and 6 bits: U+0420 becomes D0 A0.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool KnownCodePage(UINT cp) { return cp == CP_ACP || cp == CP_1251 || cp == CP_UTF8; }

template <class Unit>
std::size_t SourceLength(const Unit* s, int length) {
    // An explicit length is taken as given, embedded zeros included. Any negative length, not only
    // -1, means a zero-terminated source.
    if (length >= 0) return static_cast<std::size_t>(length);
    std::size_t n = 0;
    while (s[n]) ++n;
    return n + 1;  // the terminating 0 is converted too
}

template <class Out>
int WriteOut(const Out& converted, typename Out::value_type* target, int size) {
    const int needed = static_cast<int>(converted.size());
    // The size query comes before the null check because callers ask for the length with a null
    // target.
    if (size == 0) return needed;
    // Too small a buffer gets nothing at all, not a cut text.
    if (size < needed || !target) return 0;
    std::copy(converted.begin(), converted.end(), target);
    return needed;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, const char* source, int sourceLength, OLECHAR* target,
                        int targetSize) {
    // An empty source is refused as well, so 0 always means failure here, never an empty result.
    if (!source || !KnownCodePage(codePage) || sourceLength == 0 || targetSize < 0) return 0;
    const std::string_view in(source, SourceLength(source, sourceLength));
    // No terminator is added: the target ends with one only if the source length covered it.
    return WriteOut(codePage == CP_UTF8 ? DecodeUtf8(in) : Decode1251(in), target, targetSize);
}

int WideCharToMultiByte(UINT codePage, DWORD, const OLECHAR* source, int sourceLength, char* target, int targetSize,
                        const char* defaultChar, BOOL* usedDefault) {
    if (!source || !KnownCodePage(codePage) || sourceLength == 0 || targetSize < 0) return 0;
    const std::u16string_view in(source, SourceLength(source, sourceLength));
    bool replaced = false;
    // Only the first byte of defaultChar is used. UTF-8 ignores it and leaves replaced false, even
    // where a lone surrogate became U+FFFD.
    const std::string out =
        codePage == CP_UTF8 ? EncodeUtf8(in) : Encode1251(in, defaultChar ? *defaultChar : '?', replaced);
    // Reported before the size check, so a pure size query already tells whether characters would
    // be lost.
    if (usedDefault) *usedDefault = replaced ? TRUE : FALSE;
    return WriteOut(out, target, targetSize);
}

std::u16string AnsiToUtf16(std::string_view ansi) { return Decode1251(ansi); }

std::string Utf16ToAnsi(std::u16string_view text) {
    bool replaced = false;
    return Encode1251(text, '?', replaced);
}

std::u16string Utf8ToUtf16(std::string_view utf8) { return DecodeUtf8(utf8); }

std::string Utf16ToUtf8(std::u16string_view text) { return EncodeUtf8(text); }

std::size_t LastPathSeparator(std::u16string_view path) {
    // The test compares before it decrements, so the unsigned index stops cleanly at 0 and an
    // empty path goes straight to npos.
    for (std::size_t i = path.size(); i-- > 0;)
        if (IsPathSeparator(path[i])) return i;
    return std::u16string_view::npos;
}

std::string ToFileSystemPath(std::u16string_view path) {
    std::u16string p(path);
    // Both separators become a forward slash, while a drive prefix stays: C:\dir gives C:/dir.
    std::replace(p.begin(), p.end(), u'\\', u'/');
    return EncodeUtf8(p);
}

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
    std::u16string out(folder);
    // The emptiness test also guards back(), which must not be called on an empty string.
    if (!out.empty() && !IsPathSeparator(out.back())) out.push_back(u'/');
    out.append(name);
    return out;
}
