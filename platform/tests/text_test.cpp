// Text conversions: the system's Cyrillic texts through the ANSI code page (1251) and back, UTF-8
// file names, both path separators.
#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

struct CyrillicCase {
    std::u16string text;
    std::string ansi;  // the Windows-1251 bytes
};

class CodePage1251 : public testing::TestWithParam<CyrillicCase> {};

TEST_P(CodePage1251, RoundTrips) {
    const CyrillicCase& c = GetParam();
    EXPECT_EQ(Utf16ToAnsi(c.text), c.ansi);
    EXPECT_EQ(AnsiToUtf16(c.ansi), c.text);
    // The same texts also pass through UTF-8, which must give them back unchanged.
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(c.text)), c.text);
}

// Ё, №, « and » lie outside the run of basic letters from 0xC0 to 0xFF, so they exercise the
// irregular part of the table. The byte literals are split before a digit because a hex escape
// would otherwise swallow it.
INSTANTIATE_TEST_SUITE_P(
    SystemTexts, CodePage1251,
    testing::Values(CyrillicCase{u"Раскрой", "\xD0\xE0\xF1\xEA\xF0\xEE\xE9"},
                    CyrillicCase{u"Документ не является чертежом",
                                 "\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2 \xED\xE5 \xFF\xE2\xEB\xFF\xE5\xF2\xF1\xFF "
                                 "\xF7\xE5\xF0\xF2\xE5\xE6\xEE\xEC"},
                    CyrillicCase{u"Ёё №1 «Ст3»", "\xA8\xB8 \xB9" "1 \xAB\xD1\xF2" "3\xBB"},
                    CyrillicCase{u"", ""}));

TEST(CodePage1251, UnmappableCharactersBecomeTheDefault) {
    BOOL usedDefault = FALSE;
    char out[8] = {};
    // U+4E2D has no byte in 1251. One UTF-16 unit still yields one byte, so three go in and three
    // come out.
    const std::u16string text = u"a\u4e2db";
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), 3, out, sizeof out, "#", &usedDefault);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(std::string(out, 3), "a#b");
    EXPECT_TRUE(usedDefault);
}

TEST(CodePage1251, WindowsSizeConventions) {
    const char* ansi = "\xD0\xE0\xF1";
    // A zero target size asks only for the needed length: three letters plus the terminator.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0), 4) << "the terminator counts with -1";
    OLECHAR small[2];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, ansi, 3, small, 2), 0) << "too small a buffer fails";
    OLECHAR out[4];
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, ansi, -1, out, 4), 4);
    // Building the string from the bare pointer relies on the terminator that the -1 length had
    // converted.
    EXPECT_EQ(std::u16string(out), u"Рас");
    EXPECT_EQ(MultiByteToWideChar(1252, 0, ansi, -1, out, 4), 0) << "unknown code page";
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
    // The lead byte 0xC3 announces a second byte that never comes.
    EXPECT_EQ(Utf8ToUtf16("a\xC3"), u"a\uFFFD");
    // The bytes would decode to U+D800. The lead is refused, then each following byte is refused
    // in turn, giving three marks.
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD") << "encoded surrogates are refused";
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

// lastSeparator counts UTF-16 units, not bytes: the six Cyrillic letters before index 14 would
// take twelve bytes in UTF-8.
struct PathCase {
    std::u16string path;
    std::size_t lastSeparator;
    std::string fileSystem;
};

class Paths : public testing::TestWithParam<PathCase> {};

TEST_P(Paths, AcceptBothSeparators) {
    const PathCase& c = GetParam();
    EXPECT_EQ(LastPathSeparator(c.path), c.lastSeparator);
    EXPECT_EQ(ToFileSystemPath(c.path), c.fileSystem);
}

INSTANTIATE_TEST_SUITE_P(Separators, Paths,
                         testing::Values(PathCase{u"C:\\dir\\part.zdg", 6, "C:/dir/part.zdg"},
                                         PathCase{u"/home/u/Детали/a.dxf", 14, "/home/u/Детали/a.dxf"},
                                         PathCase{u"/mixed\\sep/x", 10, "/mixed/sep/x"},
                                         PathCase{u"plain", std::u16string::npos, "plain"}));

TEST(Paths, JoinWritesForwardSlash) {
    EXPECT_EQ(JoinPath(u"/a/b", u"c.xml"), u"/a/b/c.xml");
    // A folder that already ends in a separator gets no second one, and its backslashes are kept.
    EXPECT_EQ(JoinPath(u"C:\\cfg\\", u"c.xml"), u"C:\\cfg\\c.xml");
    // An empty folder adds no slash, which would turn the relative name into one at the root.
    EXPECT_EQ(JoinPath(u"", u"c.xml"), u"c.xml");
}

}  // namespace
