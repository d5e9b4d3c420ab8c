// Reading and writing the settings file. Numbers are read and written without regard to the
// process locale, so a host running with a decimal comma still writes and reads "2.5".
#include "host/access/host2d_environment.h"
#include "model/nesting_setting.h"

#include "host/access/curve_read_tolerance.h"
#include "platform/text.h"
#include "platform/win32.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include <unistd.h>

namespace nesting {
namespace {

constexpr int kHostFolderSize = 260;
constexpr int kSettingsFolder = 3;
constexpr int kStyleLibraryFolder = 0;

std::u16string HostFolder(int kind) {
    char16_t buffer[kHostFolderSize] = {};
    if (Host2D::GetHostFolder(buffer, kHostFolderSize, kind) <= 0) return {};
    buffer[kHostFolderSize - 1] = 0;
    return buffer;
}

// The settings file's folder; empty when the host gives no settings folder.
std::u16string SettingsFolder() {
    const std::u16string base = HostFolder(kSettingsFolder);
    return base.empty() ? base : JoinPath(base, u"Nesting");
}

// Reads a number as the C library's strtod does in the "C" locale: leading white space, a sign,
// decimal or "0x" hexadecimal digits, "inf" or "nan"; the text after the number is ignored and 0
// is read when there is no number. A number beyond the range of double reads as NaN.
double ParseDouble(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    auto format = std::chars_format::general;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        format = std::chars_format::hex;
        i += 2;
    }
    if (i < text.size() && text[i] == '-') return 0.0;  // from_chars would take a second sign
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value, format);
    if (error == std::errc::result_out_of_range) return std::numeric_limits<double>::quiet_NaN();
    if (error != std::errc()) return 0.0;
    return negative ? -value : value;
}

// "%.17g" in the "C" locale.
std::string FormatDouble(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

pugi::xml_attribute ItemValue(const pugi::xml_node& group, const char* key) {
    return group.find_child_by_attribute("name", key).attribute("value");
}

// A double item; the field keeps its value when the one read is not finite or not accepted.
template <typename Accept>
void ReadDouble(const pugi::xml_node& group, const char* key, double& field, Accept accept) {
    const double value = ParseDouble(ItemValue(group, key).as_string());
    if (std::isfinite(value) && accept(value)) field = value;
}

bool NotNegative(double value) { return value >= 0.0; }
bool Positive(double value) { return value > 0.0; }

void AddItem(pugi::xml_node& group, const char* key, const std::string& value) {
    pugi::xml_node item = group.append_child("item");
    item.append_attribute("name").set_value(key);
    item.append_attribute("value").set_value(value.c_str());
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// Writes the whole text to a new file; false, with no file left, when any step fails.
bool WriteNewFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written) std::remove(path.c_str());
    return written;
}

}  // namespace

void NestingSetting::Load() {
    const std::u16string folder = SettingsFolder();
    pugi::xml_document document;
    // A file that cannot be parsed keeps the tree read up to the fault, and that part is used.
    if (!folder.empty()) document.load_file(ToFileSystemPath(JoinPath(folder, u"Nesting-cfg.xml")).c_str());

    if (const pugi::xml_node version = document.child("config_version"))
        configVersion = Utf8ToUtf16(version.attribute("value").as_string());

    if (const pugi::xml_node generals = document.child("Generals")) {
        ReadDouble(generals, "to_sheet", to_sheet, NotNegative);
        ReadDouble(generals, "between_parts", between_parts, NotNegative);
    }
    if (const pugi::xml_node bridges = document.child("Bridges")) {
        ReadDouble(bridges, "max_width", max_width, NotNegative);
        ReadDouble(bridges, "max_length", max_length, NotNegative);
    }
    if (const pugi::xml_node precision = document.child("Precision"))
        ReadDouble(precision, "tolerance", tolerance, Positive);
    if (const pugi::xml_node sheets = document.child("Sheets")) {
        const int sheetFormat = ItemValue(sheets, "format").as_int();
        if (sheetFormat >= 0 && sheetFormat <= 4) format = sheetFormat;
        orientation = ItemValue(sheets, "orientation").as_bool();
        zsl_file = Utf8ToUtf16(ItemValue(sheets, "zsl_file").as_string());
    }

    if (zsl_file.empty()) zsl_file = JoinPath(HostFolder(kStyleLibraryFolder), u"Nesting.zsl");
    PublishCurveReadTolerance();
}

void NestingSetting::PublishCurveReadTolerance() const {
    if (this == &GlobalNestingSetting) CurveReadTolerance = tolerance;
}

bool NestingSetting::Save() const {
    PublishCurveReadTolerance();
    const std::u16string folder = SettingsFolder();
    // Without a settings folder the file would land in the file system's root.
    if (folder.empty()) return false;
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::string path = ToFileSystemPath(JoinPath(folder, u"Nesting-cfg.xml"));

    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("23.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    declaration.append_attribute("standalone").set_value("yes");

    document.append_child("config_version").append_attribute("value").set_value(Utf16ToUtf8(configVersion).c_str());
    pugi::xml_node generals = document.append_child("Generals");
    AddItem(generals, "to_sheet", FormatDouble(to_sheet));
    AddItem(generals, "between_parts", FormatDouble(between_parts));
    pugi::xml_node bridges = document.append_child("Bridges");
    AddItem(bridges, "max_width", FormatDouble(max_width));
    AddItem(bridges, "max_length", FormatDouble(max_length));
    pugi::xml_node precision = document.append_child("Precision");
    AddItem(precision, "tolerance", FormatDouble(tolerance));
    pugi::xml_node sheets = document.append_child("Sheets");
    AddItem(sheets, "format", std::to_string(format));
    AddItem(sheets, "orientation", orientation ? "true" : "false");
    AddItem(sheets, "zsl_file", Utf16ToUtf8(zsl_file));

    StringWriter text;
    document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);

    // The old file is replaced only by a completely written new one.
    const std::string temporary = path + ".tmp";
    if (!WriteNewFile(temporary, text.text)) return false;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace nesting
