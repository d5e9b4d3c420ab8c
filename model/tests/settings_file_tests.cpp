/*
 * Checks how nesting settings are loaded from and saved to their XML file, by value and by exact
 * text. The load tests start from an object with known values, load a file and compare the result
 * with the same object changed by the case's expect function, so fields that should stay are
 * checked too. The save tests look at the written text, at a round trip and at writes that fail.
 * SettingsFolders supplies the folders and file helpers, and host folder 3 is where the settings
 * live. The last test ties the global settings to CurveReadTolerance and puts both back.
 */
#include "host/access/curve_read_tolerance.h"
#include "model/nesting_setting.h"
#include "model/tests/settings_folders.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>

namespace nesting {

// Lets a failed comparison print readable values. It stands outside the unnamed namespace because
// googletest finds it by the namespace of ConfigParams. Adapters are shown only by their number,
// so two maps of equal size look alike in the message.
void PrintTo(const ConfigParams& p, std::ostream* out) {
    *out << "{between_parts " << p.between_parts << ", to_sheet " << p.to_sheet << ", max_width " << p.max_width
         << ", max_length " << p.max_length << ", tolerance " << p.tolerance << ", format " << p.format
         << ", orientation " << p.orientation << ", zsl_file \"" << Utf16ToUtf8(p.zsl_file) << "\", adapters "
         << p.adapters.size() << "}";
}

namespace {

using testing_support::SettingsFolders;

// Values unlike the defaults, so that a field left alone is told from one set to a default.
NestingSetting Previous() {
    // SettingsRange writes several of these values into its files as text (3, 7, 11, 222, 0.5, 2,
    // true, old.zsl), so a change here has to be made there too. They must also be values Load
    // accepts.
    NestingSetting s;
    s.between_parts = 7.0;
    s.to_sheet = 3.0;
    s.max_width = 11.0;
    s.max_length = 222.0;
    s.tolerance = 0.5;
    s.zsl_file = u"old.zsl";
    s.format = 2;
    s.orientation = true;
    s.adapters[u"bend"] = false;
    s.configVersion = u"prev";
    return s;
}

// The cast picks the comparison and the printer of ConfigParams. The version string gets a check
// of its own, so a difference in it is reported by itself.
void ExpectSame(const NestingSetting& actual, const NestingSetting& expected) {
    EXPECT_EQ(static_cast<const ConfigParams&>(actual), static_cast<const ConfigParams&>(expected));
    EXPECT_EQ(actual.configVersion, expected.configVersion);
}

// Saved files must begin with exactly this line. Loading does not depend on it, as many of the
// cases below leave it out.
const char* const kDeclaration = "<?xml version=\"23.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// ---- Loading -----------------------------------------------------------------------------

struct LoadCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::optional<std::string> file;  // none: no settings file at all
    std::function<void(NestingSetting&, const std::u16string& defaultStyle)> expect;  // applied to Previous()
};

// Without this googletest would print the bytes of the struct, since it holds a std::function.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class SettingsLoad : public SettingsFolders, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, UsesWhatTheFileHoldsAndKeepsTheRest) {
    const LoadCase& c = GetParam();
    // An empty optional leaves the folder without a file, while an empty string writes a file of
    // no length; NoFile and Empty are thus different cases.
    if (c.file) WriteSettingsFile(*c.file);
    NestingSetting loaded = Previous();
    loaded.Load();
    NestingSetting expected = Previous();
    // The default style library is passed in here because it is known only once the fixture has
    // set up its folders, not when the cases are listed.
    c.expect(expected, DefaultStyleLibrary());
    ExpectSame(loaded, expected);
}

// Every value differs from the one in Previous(), for example to_sheet 12 against 3 and
// orientation false against true, so a key that was not read shows up.
const std::string kComplete = std::string(kDeclaration) +
                              "<config_version value=\"23.0\" />\n"
                              "<Generals>\n\t<item name=\"to_sheet\" value=\"12\" />\n"
                              "\t<item name=\"between_parts\" value=\"4\" />\n</Generals>\n"
                              "<Bridges>\n\t<item name=\"max_width\" value=\"31\" />\n"
                              "\t<item name=\"max_length\" value=\"90\" />\n</Bridges>\n"
                              "<Precision>\n\t<item name=\"tolerance\" value=\"1.25\" />\n</Precision>\n"
                              "<Sheets>\n\t<item name=\"format\" value=\"3\" />\n"
                              "\t<item name=\"orientation\" value=\"false\" />\n"
                              "\t<item name=\"zsl_file\" value=\"/styles/Листы.zsl\" />\n</Sheets>\n";

// Groups count as a whole. One that is absent keeps its old values, as tolerance alone changes in
// PrecisionOnly. One that is present resets the keys it lacks: in GeneralsWithOnlyToSheet
// between_parts goes from 7 to 0. Items are found by their name attribute, whatever their order or
// element name, and the first of two wins. Text that is no XML, or an empty file, changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLoad,
    ::testing::Values(
        LoadCase{"NoFile", std::nullopt, [](NestingSetting&, const std::u16string&) {}},
        LoadCase{"Complete", kComplete,
                 [](NestingSetting& s, const std::u16string&) {
                     s.configVersion = u"23.0";
                     s.to_sheet = 12, s.between_parts = 4, s.max_width = 31, s.max_length = 90;
                     s.tolerance = 1.25, s.format = 3, s.orientation = false, s.zsl_file = u"/styles/Листы.zsl";
                 }},
        LoadCase{"GeneralsWithOnlyToSheet", "<Generals>\n\t<item name=\"to_sheet\" value=\"12\" />\n</Generals>\n",
                 [](NestingSetting& s, const std::u16string&) { s.to_sheet = 12, s.between_parts = 0; }},
        LoadCase{"PrecisionOnly", "<Precision><item name=\"tolerance\" value=\"1.5\"/></Precision>",
                 [](NestingSetting& s, const std::u16string&) { s.tolerance = 1.5; }},
        LoadCase{"ItemsFoundByNameWhateverTheElement",
                 "<Generals><entry name=\"between_parts\" value=\"9\"/><x name=\"to_sheet\" value=\"8\"/></Generals>",
                 [](NestingSetting& s, const std::u16string&) { s.to_sheet = 8, s.between_parts = 9; }},
        LoadCase{"FirstItemOfAName",
                 "<Bridges><item name=\"max_width\" value=\"1\"/><item name=\"max_width\" value=\"2\"/></Bridges>",
                 [](NestingSetting& s, const std::u16string&) { s.max_width = 1, s.max_length = 0; }},
        // The parse stops inside Bridges: what came before it is used, the key cut off reads 0.
        LoadCase{"Truncated", kComplete.substr(0, kComplete.find("<item name=\"max_length\"") + 12),
                 [](NestingSetting& s, const std::u16string&) {
                     // The text ends right after the opening quote of the name, so max_length is
                     // never seen and goes from 222 to 0 as a missing key of a present group.
                     // Precision and Sheets are not reached and keep 0.5, 2, true and old.zsl.
                     s.configVersion = u"23.0";
                     s.to_sheet = 12, s.between_parts = 4, s.max_width = 31, s.max_length = 0;
                 }},
        LoadCase{"NotXml", "this is no settings file", [](NestingSetting&, const std::u16string&) {}},
        LoadCase{"Empty", "", [](NestingSetting&, const std::u16string&) {}},
        LoadCase{"VersionWithoutValue", "<config_version/>",
                 [](NestingSetting& s, const std::u16string&) { s.configVersion.clear(); }},
        LoadCase{"EmptySheets", "<Sheets/>",
                 [](NestingSetting& s, const std::u16string& defaultStyle) {
                     // The three keys fall back differently when missing: the number to 0, the
                     // flag to false, and the path to the host's style library instead of an empty
                     // string.
                     s.format = 0, s.orientation = false, s.zsl_file = defaultStyle;
                 }},
        LoadCase{"OrientationByFirstLetter",
                 "<Sheets><item name=\"orientation\" value=\"Yes\"/><item name=\"zsl_file\" value=\"a.zsl\"/>"
                 "<item name=\"format\" value=\"1\"/></Sheets>",
                 [](NestingSetting& s, const std::u16string&) { s.orientation = true, s.format = 1, s.zsl_file = u"a.zsl"; }},
        LoadCase{"OrientationNotTrue",
                 "<Sheets><item name=\"orientation\" value=\"no\"/><item name=\"zsl_file\" value=\"a.zsl\"/>"
                 "<item name=\"format\" value=\"1\"/></Sheets>",
                 [](NestingSetting& s, const std::u16string&) { s.orientation = false, s.format = 1, s.zsl_file = u"a.zsl"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The NoFile case keeps old.zsl, while a fresh object gets the host's library here. Without a file
// Load therefore supplies the path but does not replace one already set.
TEST_F(SettingsFolders, WithoutFileDefaultsStayAndTheStyleLibraryIsTheHostDefault) {
    NestingSetting loaded;
    loaded.Load();
    NestingSetting expected;
    expected.zsl_file = DefaultStyleLibrary();
    ExpectSame(loaded, expected);
}

TEST_F(SettingsFolders, WithoutSettingsFolderLoadKeepsTheValues) {
    // A good file is written while folder 3 is still known. Once the entry is erased Load cannot
    // locate it, so unchanged values prove that nothing was read from elsewhere.
    WriteSettingsFile(kComplete);
    standin::Host().folders().erase(3);
    NestingSetting loaded = Previous();
    loaded.Load();
    ExpectSame(loaded, Previous());
}

// ---- Values out of range keep the previous value ------------------------------------------

struct RangeCase {
    // Also the end of the test's name. The group and key say which item gets the unusual value;
    // the rest of the group is filled in by the test.
    const char* name;
    const char* group;
    const char* key;  // null: the group is present without items
    const char* value;
    std::function<void(NestingSetting&)> expect;  // applied to Previous(); empty: all kept
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class SettingsRange : public SettingsFolders, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SettingsRange, KeepsThePreviousValueOfAnUnusableOne) {
    const RangeCase& c = GetParam();
    // The other keys of the group are given with their previous values, so that only one changes.
    const NestingSetting previous = Previous();
    std::string items;
    // Puts the case's value on the key under test and the given one on the others. GapNegative
    // thus writes to_sheet="3" and between_parts="-0.5".
    auto item = [&](const char* key, const std::string& value) {
        items += std::string("<item name=\"") + key + "\" value=\"" + (c.key && std::string(c.key) == key ? c.value : value) + "\"/>";
    };
    const std::string group = c.group;
    // All keys of the group have to be there, since a missing one would read as 0 and change a
    // second field. With a null key the element stays empty on purpose: tolerance then reads 0, is
    // refused and stays 0.5.
    if (c.key) {
        if (group == "Generals") item("to_sheet", "3"), item("between_parts", "7");
        if (group == "Bridges") item("max_width", "11"), item("max_length", "222");
        if (group == "Precision") item("tolerance", "0.5");
        if (group == "Sheets") item("format", "2"), item("orientation", "true"), item("zsl_file", "old.zsl");
    }
    WriteSettingsFile("<" + group + ">" + items + "</" + group + ">");

    NestingSetting loaded = previous;
    loaded.Load();
    NestingSetting expected = previous;
    // Calling an empty std::function throws, so cases that expect no change skip the call.
    if (c.expect) c.expect(expected);
    ExpectSame(loaded, expected);
}

// A number is read from the start of the text as far as it goes: " +12.5mm" gives 12.5, "2,5"
// gives 2, "0x10" gives 16, and "abc" gives 0. The result is then checked. Gaps may be 0 but not
// negative, infinite or NaN, so "abc" sets between_parts to 0. Tolerance must be above 0, so
// "fine" reads 0 and the old 0.5 stays. Format must lie in 0 to 4, and a number too large for an
// int must not wrap into that range.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsRange,
    ::testing::Values(
        RangeCase{"GapNaN", "Generals", "to_sheet", "nan", {}},
        RangeCase{"GapInfinite", "Generals", "to_sheet", "inf", {}},
        RangeCase{"GapMinusInfinite", "Generals", "between_parts", "-inf", {}},
        RangeCase{"GapBeyondDouble", "Generals", "to_sheet", "1e999", {}},
        RangeCase{"GapNegative", "Generals", "between_parts", "-0.5", {}},
        RangeCase{"GapZero", "Generals", "to_sheet", "0", [](NestingSetting& s) { s.to_sheet = 0; }},
        RangeCase{"GapSpacesAndSign", "Generals", "to_sheet", " +12.5mm", [](NestingSetting& s) { s.to_sheet = 12.5; }},
        RangeCase{"GapHexadecimal", "Generals", "to_sheet", "0x10", [](NestingSetting& s) { s.to_sheet = 16; }},
        RangeCase{"GapDecimalCommaStopsTheNumber", "Generals", "to_sheet", "2,5", [](NestingSetting& s) { s.to_sheet = 2; }},
        RangeCase{"GapTwoSigns", "Generals", "between_parts", "+-1", [](NestingSetting& s) { s.between_parts = 0; }},
        RangeCase{"GapNoNumber", "Generals", "between_parts", "abc", [](NestingSetting& s) { s.between_parts = 0; }},
        RangeCase{"BridgeWidthNegative", "Bridges", "max_width", "-1", {}},
        RangeCase{"BridgeLengthNegative", "Bridges", "max_length", "-100", {}},
        RangeCase{"BridgeLengthNaN", "Bridges", "max_length", "-nan", {}},
        RangeCase{"ToleranceZero", "Precision", "tolerance", "0", {}},
        RangeCase{"ToleranceNegative", "Precision", "tolerance", "-2", {}},
        RangeCase{"ToleranceInfinite", "Precision", "tolerance", "INF", {}},
        RangeCase{"ToleranceNoNumber", "Precision", "tolerance", "fine", {}},
        RangeCase{"ToleranceMissingReadsZero", "Precision", nullptr, "", {}},
        RangeCase{"ToleranceSmall", "Precision", "tolerance", "1e-9", [](NestingSetting& s) { s.tolerance = 1e-9; }},
        RangeCase{"FormatAboveA4", "Sheets", "format", "5", {}},
        RangeCase{"FormatNegative", "Sheets", "format", "-1", {}},
        RangeCase{"FormatBeyondInt", "Sheets", "format", "99999999999", {}},
        RangeCase{"FormatA0", "Sheets", "format", "0", [](NestingSetting& s) { s.format = 0; }},
        RangeCase{"FormatA4", "Sheets", "format", "4", [](NestingSetting& s) { s.format = 4; }},
        RangeCase{"FormatHexadecimal", "Sheets", "format", "0x3", [](NestingSetting& s) { s.format = 3; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Saving ------------------------------------------------------------------------------

TEST_F(SettingsFolders, SavedDefaultsAreTheFileOfFiveElements) {
    NestingSetting settings;
    // No file exists yet, so this Load only supplies the style library path, which the expected
    // text ends with.
    settings.Load();
    ASSERT_TRUE(settings.Save());
    const std::string expected = std::string(kDeclaration) +
                                 "<config_version value=\"23.0\" />\n"
                                 "<Generals>\n"
                                 "\t<item name=\"to_sheet\" value=\"10\" />\n"
                                 "\t<item name=\"between_parts\" value=\"5\" />\n"
                                 "</Generals>\n"
                                 "<Bridges>\n"
                                 "\t<item name=\"max_width\" value=\"30\" />\n"
                                 "\t<item name=\"max_length\" value=\"100\" />\n"
                                 "</Bridges>\n"
                                 "<Precision>\n"
                                 "\t<item name=\"tolerance\" value=\"2.5\" />\n"
                                 "</Precision>\n"
                                 "<Sheets>\n"
                                 "\t<item name=\"format\" value=\"4\" />\n"
                                 "\t<item name=\"orientation\" value=\"false\" />\n"
                                 "\t<item name=\"zsl_file\" value=\"" +
                                 Utf16ToUtf8(DefaultStyleLibrary()) +
                                 "\" />\n"
                                 "</Sheets>\n";
    // Compares the whole text, so the order of elements and keys, the tabs and the space before
    // each closing slash are fixed as well.
    EXPECT_EQ(ReadSettingsFile(), expected);
    // The folder exists now; saving again is no error.
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(ReadSettingsFile(), expected);
}

TEST_F(SettingsFolders, DoublesAreWrittenWithSeventeenDigits) {
    // Seventeen significant digits bring any double back exactly: 0.1 is written as
    // 0.10000000000000001, while 5.0 stays a plain 5. The list includes the smallest and the
    // largest positive double and a negative zero, which keeps its sign. Save writes -0.0 as it
    // is, although Load would not accept a zero tolerance.
    for (const double value : {5.0, 2.5, 0.1, 1.0 / 3.0, 1e20, 1e-5, 123456789.123, -0.0, 5e-324, DBL_MAX}) {
        NestingSetting settings;
        settings.tolerance = value;
        ASSERT_TRUE(settings.Save());
        // The longest results, such as 1.7976931348623157e+308, take about 24 characters, so 64
        // leave ample room.
        char oracle[64];
        std::snprintf(oracle, sizeof oracle, "%.17g", value);
        EXPECT_NE(ReadSettingsFile().find(std::string("\"tolerance\" value=\"") + oracle + "\""), std::string::npos)
            << oracle;
    }
}

TEST_F(SettingsFolders, WrittenReadAndWrittenAgainIsTheSameFile) {
    std::vector<NestingSetting> cases(4);
    cases[0].Load();  // the defaults as a load without a file leaves them
    cases[1] = Previous();
    // Values at the edge of what Load accepts: a gap and a format of 0, which must come back as
    // set values, and fractions that would change if digits were lost.
    cases[2].between_parts = 0.1, cases[2].to_sheet = 0, cases[2].max_width = 1e-7, cases[2].max_length = 123456789.123;
    cases[2].tolerance = 1.0 / 3.0, cases[2].format = 0, cases[2].orientation = true;
    // The ampersand, angle brackets and quotes must be escaped on writing and restored on reading,
    // or they would break the attribute. The Cyrillic letters test the way through UTF-8 and back.
    cases[2].zsl_file = u"C:\\Стили\\Листы & <рамки>.zsl", cases[2].configVersion = u"24.1 \"beta\"";
    cases[3].zsl_file = u"/styles/a.zsl", cases[3].configVersion = u"";
    for (NestingSetting& written : cases) {
        ASSERT_TRUE(written.Save());
        const std::string first = ReadSettingsFile();
        // Reading into a fresh object makes sure that nothing carries over from the one that was
        // written. The second file must match the first, and the values must match too, since
        // equal text alone would not show a key that is lost both times.
        NestingSetting read;
        read.Load();
        ASSERT_TRUE(read.Save());
        EXPECT_EQ(ReadSettingsFile(), first);
        // The case from Previous() holds the adapter "bend", which a freshly read object cannot
        // have, so it is dropped before the comparison.
        written.adapters.clear();  // not kept in the file
        ExpectSame(read, written);
    }
}

TEST_F(SettingsFolders, FailedWriteKeepsTheOldFile) {
    NestingSetting settings;
    settings.zsl_file = u"old.zsl";
    ASSERT_TRUE(settings.Save());
    const std::string old = ReadSettingsFile();

    // The new file cannot be created beside the old one.
    const auto blocker = SettingsFile().string() + ".tmp";
    std::filesystem::create_directories(blocker);
    Touch(std::filesystem::path(blocker) / "keep");
    settings.between_parts = 1.0;
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(ReadSettingsFile(), old);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(blocker) / "keep"));

    // With the obstacle gone the same object saves, which shows that the failed attempt left
    // nothing behind that stops a later one.
    std::filesystem::remove_all(blocker);
    EXPECT_TRUE(settings.Save());
    EXPECT_NE(ReadSettingsFile(), old);
    EXPECT_FALSE(std::filesystem::exists(blocker)) << "no temporary file is left behind";
}

TEST_F(SettingsFolders, NoSettingsFolderWritesNothing) {
    const NestingSetting settings;
    standin::Host().folders().erase(3);
    EXPECT_FALSE(settings.Save());
    // Now the folder is named, but its parent is missing too. Save has to fail without building
    // the path, so not even the upper directory may appear.
    standin::Host().folders()[3] = U16(root / "missing" / "deeper");
    EXPECT_FALSE(settings.Save());
    EXPECT_FALSE(std::filesystem::exists(root / "missing"));
}

}  // namespace
}  // namespace nesting

namespace nesting::testing_support {

// Host curves are read with the tolerance of the global settings, as loaded or as saved.
TEST_F(SettingsFolders, GlobalToleranceIsTheCurveReadTolerance) {
    // The global object is shared by the whole test program, so its values are kept here and put
    // back at the end.
    const NestingSetting saved = GlobalNestingSetting;
    GlobalNestingSetting.tolerance = 1.25;
    ASSERT_TRUE(GlobalNestingSetting.Save());
    EXPECT_EQ(CurveReadTolerance, 1.25);
    // Both values are moved away from 1.25 first. Finding 1.25 in both afterwards proves that Load
    // took the tolerance from the file and passed it on, and that it was not left over from Save.
    CurveReadTolerance = 7.0;
    GlobalNestingSetting.tolerance = 4.0;
    GlobalNestingSetting.Load();
    EXPECT_EQ(GlobalNestingSetting.tolerance, 1.25);
    EXPECT_EQ(CurveReadTolerance, 1.25);

    // This writes 0.5 to the settings file through another object, which must not reach the curve
    // tolerance.
    NestingSetting other;
    other.tolerance = 0.5;
    other.Save();
    EXPECT_EQ(CurveReadTolerance, 1.25) << "only the global settings set it";
    // Plain assignment goes through neither Load nor Save, so the curve tolerance has to be reset
    // separately.
    GlobalNestingSetting = saved;
    CurveReadTolerance = kDefaultCurveReadTolerance;
}

}  // namespace nesting::testing_support
