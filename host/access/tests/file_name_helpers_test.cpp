// File-name and scale-text helpers.
#include "host/access/file_name_helpers.h"

#include "platform/host_control.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

// One text with its expected outcome; a and b count only when accepted is true, so refused rows
// carry zeros.
struct ScaleCase {
    std::u16string text;
    bool accepted;
    double a, b;
};

class ScaleText : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleText, ParsesOrRefuses) {
    const ScaleCase& c = GetParam();
    // No accepted row yields -7, so an output written despite a refusal would show.
    double a = -7, b = -7;
    EXPECT_EQ(ParseScaleString(c.text, a, b), c.accepted);
    EXPECT_DOUBLE_EQ(a, c.accepted ? c.a : -7) << "outputs are written only on success";
    EXPECT_DOUBLE_EQ(b, c.accepted ? c.b : -7);
}

// Spaces before either number are allowed, and so is text after the second, as in 2.5:1x. A
// fraction may stand on the left but is refused on the right (1:100.5). The lower limit of the
// left number lies between 0.0099, refused, and 0.01, accepted. The nan row matters because
// comparisons with NaN are false, so a range check can let it through.
INSTANTIATE_TEST_SUITE_P(Texts, ScaleText,
                         testing::Values(ScaleCase{u"1:100", true, 1, 100}, ScaleCase{u"100:1", true, 100, 1},
                                         ScaleCase{u"0.01:1", true, 0.01, 1}, ScaleCase{u" 2: 5", true, 2, 5},
                                         ScaleCase{u"2.5:1x", true, 2.5, 1}, ScaleCase{u"1:0", false, 0, 0},
                                         ScaleCase{u":5", false, 0, 0}, ScaleCase{u"1:2:3", false, 0, 0},
                                         ScaleCase{u"1:100.5", false, 0, 0}, ScaleCase{u"5", false, 0, 0},
                                         ScaleCase{u"", false, 0, 0}, ScaleCase{u"0.0099:1", false, 0, 0},
                                         ScaleCase{u"abc:1", false, 0, 0}, ScaleCase{u"nan:1", false, 0, 0}));

struct DxfCase {
    std::u16string path;
    bool dxf;
};

class DxfName : public testing::TestWithParam<DxfCase> {};

TEST_P(DxfName, ByItsLastThreeCharacters) { EXPECT_EQ(IsDxfFileName(GetParam().path), GetParam().dxf); }

// No dot is required, so abdxf counts. The bare .dxf is refused although its last three characters
// match: it has four characters, while the accepted x.DXF and abdxf have five.
INSTANTIATE_TEST_SUITE_P(Names, DxfName,
                         testing::Values(DxfCase{u"x.DXF", true}, DxfCase{u".dxf", false}, DxfCase{u"x.dwf", false},
                                         DxfCase{u"/parts/Плита.DxF", true}, DxfCase{u"abdxf", true},
                                         DxfCase{u"part.zdg", false}, DxfCase{u"", false}));

struct StemCase {
    std::u16string path;
    std::u16string stem;
};

class Stem : public testing::TestWithParam<StemCase> {};

TEST_P(Stem, AfterTheLastSeparatorUpToTheLastDot) { EXPECT_EQ(FileStem(GetParam().path), GetParam().stem); }

// Both kinds of separator count, and only the last dot is cut, so part.old.zdg gives part.old. The
// dot is looked for after the last separator: in C:\a.b\c the dot belongs to a folder, and the
// stem is c. A path ending in a separator has an empty stem.
INSTANTIATE_TEST_SUITE_P(Paths, Stem,
                         testing::Values(StemCase{u"C:\\dir\\part.old.zdg", u"part.old"}, StemCase{u"part", u"part"},
                                         StemCase{u"C:\\a.b\\c", u"c"}, StemCase{u"/home/u/Фланец.dxf", u"Фланец"},
                                         StemCase{u"/a.b/c", u"c"}, StemCase{u"dir/", u""}));

// Nine different characters stand between ten letters, and each is replaced one for one, so the
// text keeps its length of 19.
TEST(InvalidChars, EveryOneIsReplaced) {
    std::u16string text = u"a\"b*c/d:e<f>g?h\\i|j";
    ReplaceInvalidFileNameChars(text, u'_');
    EXPECT_EQ(text, u"a_b_c_d_e_f_g_h_i_j");
}

struct ModuleCase {
    const char* name;
    std::u16string path;  // empty: not registered
    std::u16string folder;
};

class ModuleFolder : public testing::TestWithParam<ModuleCase> {};

TEST_P(ModuleFolder, CutBeforeTheLastSeparator) {
    // Only the address of this variable matters: it serves as the module's key, and the value is
    // not read.
    int module = 0;
    if (!GetParam().path.empty()) platform::RegisterModulePath(&module, GetParam().path);
    EXPECT_EQ(ModuleDirectory(&module), GetParam().folder);
    // A later case may get the same stack address for its variable, so a path left registered
    // could turn up in the Unknown case.
    platform::UnregisterModulePath(&module);
}

// LongestThatFits has 1 + 252 + 6 = 259 characters, or 260 with a terminator. TooLong has 307 and
// must give an empty folder, not a cut path. A path without a separator comes back whole. The
// lambda names the tests after the cases instead of numbering them.
INSTANTIATE_TEST_SUITE_P(
    Paths, ModuleFolder,
    testing::Values(ModuleCase{"Posix", u"/opt/host/Nesting.zlb", u"/opt/host"},
                    ModuleCase{"Backslash", u"C:\\Host\\Nesting.zlb", u"C:\\Host"},
                    ModuleCase{"NoSeparator", u"Nesting.zlb", u"Nesting.zlb"},
                    ModuleCase{"Unknown", u"", u""},
                    ModuleCase{"LongestThatFits", u"/" + std::u16string(252, u'd') + u"/x.zlb", u"/" + std::u16string(252, u'd')},
                    ModuleCase{"TooLong", u"/" + std::u16string(300, u'd') + u"/x.zlb", u""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nesting
