#pragma once
// Texts of DXF files: the code pages their bytes are in, the \U+XXXX escapes of characters the
// code page lacks, the special codes of TEXT and the formatting codes of MTEXT.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin::dxf {

enum class CodePage { Utf8, Windows1251, Windows1252 };

// The bytes as UTF-8; empty when a UTF-8 text is not valid UTF-8.
std::optional<std::string> DecodeToUtf8(std::string_view bytes, CodePage page);
// Windows-1251 bytes, with \U+XXXX for each character (UTF-16 unit) outside the code page.
std::string EncodeWindows1251(std::u16string_view text);

// \U+XXXX escapes replaced by their characters.
std::u16string DecodeUnicodeEscapes(std::u16string_view text);
// A TEXT value: escapes, and %%d (degree), %%p (plus-minus), %%c (diameter), %%% (percent);
// the underline and overline switches %%u and %%o are dropped.
std::u16string DecodeTextCodes(std::u16string_view text);
// An MTEXT value as its lines (split at \P and at line feeds) without formatting codes.
std::vector<std::u16string> MTextLines(std::u16string_view text);

}  // namespace standin::dxf
