// Files that are no sound DXF files are refused with the reason, and nothing of them is read.
#include "standin/dxf/tests/dxf_files.h"

#include <fstream>

namespace nesting::dxf_testing {
namespace {

// Closes the section and the file properly, so a case built with it is refused for the fault in
// its groups and not for being cut short. The groups must end with a line feed.
std::string Entities(const std::string& groups) { return "0\nSECTION\n2\nENTITIES\n" + groups + "0\nENDSEC\n0\nEOF\n"; }

// AC1032 is the version mark of R2018, whose texts are UTF-8. The byte D1 opens a two-byte
// sequence that F2 cannot continue, so the Windows-1251 text is refused.
std::string Utf8Header(const std::string& groups) {
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1032\n0\nENDSEC\n" + Entities(groups);
}

std::string Blocks(const std::string& blocks, const std::string& entities) {
    return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n" + Entities(entities);
}

struct Refusal {
    const char* name;
    std::string bytes;
    const char16_t* reason;  // a part of the message
};

class Refusals : public DxfFiles, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, GiveTheReasonAndReadNothing) {
    const std::filesystem::path file = File("bad.dxf");
    // Binary mode keeps the carriage returns, line feeds and zero bytes of the cases as they are.
    std::ofstream(file, std::ios::binary) << GetParam().bytes;
    const std::u16string error = Read(file);
    EXPECT_NE(error.find(GetParam().reason), std::u16string::npos) << Utf16ToUtf8(error);
    // Searching backwards from position 0 can match only at the start, so the message has to begin
    // with the path.
    EXPECT_EQ(error.rfind(file.u16string(), 0), 0u) << "the message names the file";
    EXPECT_TRUE(Active().ViewObjects(0).empty());
    // A file read successfully names the first layer "0". One layer with an empty name shows that
    // the refusal left even the layer table alone.
    EXPECT_EQ(Active().views[0].layers.size(), 1u);
    EXPECT_TRUE(Active().views[0].layers[0].name.empty());
}

const std::string kLine = "0\nLINE\n8\nCUT\n10\n0\n20\n0\n11\n10\n21\n0\n";

// The two cases with zero bytes give their length, since a plain C string would end at the first
// zero. The literal "\xF2" "3" is split because the hex escape would otherwise take in the 3. The
// array of 100000 by 100000 asks for ten thousand million copies of a tiny block, so it must be
// refused before it is exploded.
INSTANTIATE_TEST_SUITE_P(
    Files, Refusals,
    ::testing::Values(
        Refusal{"Empty", "", u"no DXF groups"},
        Refusal{"CutInsideAGroup", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10", u"cut short"},
        Refusal{"CutBetweenGroups", "0\nSECTION\n2\nENTITIES\n" + kLine, u"cut short"},
        Refusal{"BinaryDxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0\x01", 26), u"binary DXF"},
        Refusal{"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\x02", 18), u"group code was expected"},
        Refusal{"HugeVertexCount", Entities("0\nLWPOLYLINE\n8\n0\n90\n2000000000\n70\n1\n10\n0\n20\n0\n"), u"count"},
        Refusal{"NegativeVertexCount", Entities("0\nLWPOLYLINE\n8\n0\n90\n-5\n70\n1\n10\n0\n20\n0\n"), u"count"},
        Refusal{"CoordinateFarAway", Entities("0\nLINE\n10\n1e300\n20\n0\n11\n0\n21\n0\n"), u"range"},
        Refusal{"CoordinateNotANumber", Entities("0\nCIRCLE\n10\nnan\n20\n0\n40\n1\n"), u"no finite number"},
        Refusal{"CoordinateUnreadable", Entities("0\nCIRCLE\n10\n1,5\n20\n0\n40\n1\n"), u"no finite number"},
        Refusal{"Windows1251ClaimingUtf8", Utf8Header("0\nTEXT\n10\n0\n20\n0\n40\n2\n1\n\xD1\xF2" "3\n"), u"not UTF-8"},
        Refusal{"LineTooLong", Entities("0\nTEXT\n10\n0\n20\n0\n40\n2\n1\n" + std::string(1500, 'x') + "\n"), u"longer"},
        Refusal{"BlockInsertingItself",
                Blocks("0\nBLOCK\n2\nSELF\n10\n0\n20\n0\n0\nINSERT\n2\nSELF\n10\n1\n20\n0\n0\nENDBLK\n", "0\nINSERT\n2\nSELF\n10\n0\n20\n0\n"),
                u"16 levels"},
        Refusal{"UnknownBlock", Entities("0\nINSERT\n2\nNOWHERE\n10\n0\n20\n0\n"), u"not defined"},
        Refusal{"HugeArray",
                Blocks("0\nBLOCK\n2\nB\n10\n0\n20\n0\n" + kLine + "0\nENDBLK\n",
                       "0\nINSERT\n2\nB\n10\n0\n20\n0\n70\n100000\n71\n100000\n44\n1\n45\n1\n"),
                u"million"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nesting::dxf_testing
