/*
 * Splits the bytes of an ASCII DXF file into pairs of group code and value, and refuses the file
 * with a DxfError at the first thing that cannot be read. ScanDxf goes over the groups twice:
 * first for the header variables, since the version and code page decide how text is decoded, then
 * to check the values and rewrite every group up to EOF as UTF-8. The second pass also lists the
 * entities of the ENTITIES and BLOCKS sections with their line numbers and gathers the largest
 * width of each polyline. The groups are views into the caller's bytes, which must stay alive
 * during the scan.
 */
#include "standin/dxf/dxf_scanner.h"

#include "platform/text.h"
#include "standin/dxf/dxf_text.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace standin::dxf {
namespace {

struct Group {
    int code = 0;
    std::string_view value;
    int line = 0;  // of the code
};

// A line of 0 means the fault belongs to the file as a whole, and the message then names no line.
[[noreturn]] void Refuse(int line, const std::string& what) {
    throw DxfError{Utf8ToUtf16(line > 0 ? "line " + std::to_string(line) + ": " + what : what)};
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Keeps messages short and on one line: at most 40 bytes are quoted, and control characters become
// question marks.
std::string Shown(std::string_view value) {
    std::string shown;
    for (char c : value.substr(0, 40)) shown.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    return "\"" + shown + (value.size() > 40 ? "...\"" : "\"");
}

std::vector<Group> SplitGroups(std::string_view bytes) {
    std::vector<std::string_view> lines;
    // A line break at the very end adds no empty line after it, and a last line without a break is
    // still taken.
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    // An odd count with a blank last line is only a spare line at the end. With an even count a
    // blank last line is the value of the last code, so it stays.
    if (lines.size() % 2 != 0 && Trim(lines.back()).empty()) lines.pop_back();
    std::vector<Group> groups;
    groups.reserve(lines.size() / 2);
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const std::string_view code = Trim(lines[i]);
        int value = 0;
        const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
        const int line = static_cast<int>(i) + 1;
        // from_chars stops at the first character it cannot use and still reports success, so the
        // end is compared too; "10x" is refused.
        if (code.empty() || error != std::errc() || end != code.data() + code.size() || value < -5 || value > 1071)
            Refuse(line, "a group code was expected, found " + Shown(lines[i]));
        groups.push_back({value, lines[i + 1], line});
    }
    if (lines.size() % 2 != 0)
        Refuse(static_cast<int>(lines.size()), "the file ends after a group code without its value: it is cut short");
    return groups;
}

bool IsRealCode(int code) {
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239);
}

bool IsIntegerCode(int code) {
    return (code >= 60 && code <= 99) || (code >= 160 && code <= 179) || (code >= 270 && code <= 289) ||
           (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 420 && code <= 429) ||
           (code >= 440 && code <= 459);
}

// The group codes whose value the DXF library takes as a count to make room for.
bool IsCountCode(std::string_view type, int code) {
    return (type == "LWPOLYLINE" && code == 90) || (type == "LEADER" && code == 76) ||
           (type == "SPLINE" && (code == 72 || code == 73 || code == 74));
}

// from_chars takes no leading '+', so it is removed first. Text left over after the number gives
// nullopt. The decimal point is '.' whatever the locale.
std::optional<double> ParseReal(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<long long> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Checks a value by the kind its group code stands for; codes of neither range pass unchecked. It
// runs only for groups inside ENTITIES and BLOCKS.
void CheckEntityValue(const Group& g, std::string_view entity, std::size_t groupCount) {
    if (IsRealCode(g.code)) {
        const std::optional<double> value = ParseReal(g.value);
        // from_chars also reads "inf" and "nan", so a successful parse is not enough.
        if (!value || !std::isfinite(*value)) Refuse(g.line + 1, "the number " + Shown(g.value) + " of group " +
                                                                      std::to_string(g.code) + " is no finite number");
        if (std::fabs(*value) > kMaxCoordinate)
            Refuse(g.line + 1, "the number " + Shown(g.value) + " of group " + std::to_string(g.code) +
                                   " lies beyond the drawing's range of 1e9");
    } else if (IsIntegerCode(g.code)) {
        const std::optional<long long> value = ParseInteger(g.value);
        if (!value) Refuse(g.line + 1, "the integer " + Shown(g.value) + " of group " + std::to_string(g.code) + " cannot be read");
        // The sign is tested before the cast, as a negative number would turn into a huge unsigned
        // one. The number of groups in the whole file is the upper limit, because each counted
        // item needs at least one group.
        if (IsCountCode(entity, g.code) && (*value < 0 || static_cast<unsigned long long>(*value) > groupCount))
            Refuse(g.line + 1, "the count " + std::to_string(*value) + " of " + std::string(entity) +
                                   " is more than the file holds");
    }
}

// The versions compare as text, which orders them rightly while they share the form AC and four
// digits: "AC1015" < "AC1021". A file without a version sorts first and goes by its code page; any
// page but ANSI_1252, a missing one included, is read as Windows-1251.
CodePage CodePageOf(const std::string& version, const std::string& page) {
    // From AutoCAD 2007 (AC1021) on, DXF files are UTF-8 whatever code page they name.
    if (version >= "AC1021") return CodePage::Utf8;
    return page == "ANSI_1252" ? CodePage::Windows1252 : CodePage::Windows1251;
}

}  // namespace

ScannedFile ScanDxf(std::string_view bytes) {
    static constexpr std::string_view kBinary = "AutoCAD Binary DXF";
    if (bytes.substr(0, kBinary.size()) == kBinary) Refuse(0, "binary DXF files are not read; save it as ASCII DXF");
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // Left in place, the mark would be part of the first group code and make it unreadable.
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    const std::vector<Group> groups = SplitGroups(bytes);
    if (groups.empty()) Refuse(0, "the file holds no DXF groups");

    ScannedFile file;
    std::string codePage;
    // The value of a variable is the group right after its name, whatever that group's code. If a
    // name comes twice, the later value wins.
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
        if (groups[i].code != 9) continue;
        const std::string_view name = Trim(groups[i].value);
        const std::string value(Trim(groups[i + 1].value));
        if (name == "$ACADVER") file.version = value;
        else if (name == "$DWGCODEPAGE") codePage = value;
        else if (name == "$LWDEFAULT")
            if (const std::optional<long long> weight = ParseInteger(value); weight && *weight >= 0 && *weight <= 211)
                file.defaultLineweight = static_cast<int>(*weight);
    }
    const CodePage page = CodePageOf(file.version, codePage);

    std::string section;
    std::string entity;  // the entity whose groups are being read
    bool expectSectionName = false;
    bool ended = false;
    constexpr std::size_t kNoPolyline = static_cast<std::size_t>(-1);
    // An index and not a pointer, because file.entities moves its elements as it grows.
    std::size_t polyline = kNoPolyline;  // the entity that following vertices belong to
    for (const Group& g : groups) {
        // Groups after EOF are not passed on, though SplitGroups has already checked their codes.
        if (ended) break;
        const std::optional<std::string> value = DecodeToUtf8(g.value, page);
        if (!value)
            Refuse(g.line + 1, "the text is not UTF-8, although a file of version " + file.version + " holds UTF-8");
        // The length counts after decoding: 600 Cyrillic letters in Windows-1251 are 600 bytes in
        // the file but 1200 in UTF-8, and are refused.
        if (value->size() > kMaxLineLength) Refuse(g.line + 1, "the value is longer than 1024 bytes");
        file.text += std::to_string(g.code);
        file.text += '\n';
        file.text += *value;
        file.text += '\n';
        const std::string_view v = Trim(*value);
        if (g.code == 0) {
            entity = v;
            if (v == "SECTION") expectSectionName = true;
            else if (v == "ENDSEC") section.clear();
            else if (v == "EOF") ended = true;
            else if (section == "ENTITIES" || section == "BLOCKS") {
                // Every 0 group of the two sections is listed, VERTEX, SEQEND and BLOCK included.
                // The collector in the reader skips the types it does not ask for.
                file.entities.push_back({entity, g.line, 0.0});
                if (entity == "LWPOLYLINE" || entity == "POLYLINE") polyline = file.entities.size() - 1;
                else if (entity != "VERTEX") polyline = kNoPolyline;
            }
            continue;
        }
        if (g.code == 2 && expectSectionName) {
            section = v;
            expectSectionName = false;
            continue;
        }
        if (section != "ENTITIES" && section != "BLOCKS") continue;
        CheckEntityValue(g, entity, groups.size());
        const bool widthCode = g.code == 40 || g.code == 41 || g.code == 43;
        // ParseReal cannot fail here, because CheckEntityValue has just refused unreadable values
        // of these codes. A polyline with widths 0.5 and 2 ends with 2.
        if (polyline != kNoPolyline && widthCode && (entity == "LWPOLYLINE" || entity == "POLYLINE" || entity == "VERTEX"))
            file.entities[polyline].width = std::max(file.entities[polyline].width, std::fabs(*ParseReal(v)));
    }
    if (!ended) Refuse(0, "the file ends without its end mark (EOF): it is cut short");
    return file;
}

}  // namespace standin::dxf
