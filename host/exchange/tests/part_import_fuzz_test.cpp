// Damaged DXF files through the whole part import: files written by ezdxf, changed at random
// (fixed seed, a bounded count), each either read as a part or refused and counted, never a crash,
// an error escaping or a drawing left open.
#include "host/exchange/part_import.h"
#include "host/exchange/tests/exchange_fixture.h"

#include <fstream>
#include <random>

namespace nesting {
namespace {

using nlohmann::json;
using standin::Host;
using testing_support::ExchangeFixture;

// One engine seeded with this value serves the whole run, so the damage to file k depends on the
// draws made for the files before it. To repeat a failure at one k, run the loop from 0. The
// standard distributions may draw differently under another standard library.
constexpr unsigned kSeed = 20240917;
// The files go round the three bases by k % 3, so 250 gives the first base 84 turns and the other
// two 83 each.
constexpr int kFiles = 250;

// Splits at '\n' alone, so a '\r' stays at the end of its line. A closing newline adds no empty
// line: "0\nEOF\n" and "0\nEOF" both give {"0", "EOF"}.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Takes the lines by value, so the base they came from stays whole for later files. Each change
// works on the result of the one before.
std::string Mutated(std::vector<std::string> lines, std::mt19937& random) {
    // Besides codes and entity names there are numbers at the edge of the integer types:
    // 2147483647 is the largest signed 32-bit value and 99999999999 does not fit in one.
    static const char* const kTokens[] = {"0", "LWPOLYLINE", "90", "10", "42", "INSERT", "SEQEND", "VERTEX", "nan",
                                          "1e300", "-1", "2147483647", "99999999999", "BLOCK", "ENDBLK", "EOF", "\xD1\xF2"};
    const int changes = std::uniform_int_distribution<int>(1, 6)(random);
    // An erase or a cut can leave no lines. The emptiness check ends the loop then, because
    // lines.size() - 1 would wrap round to a huge upper bound.
    for (int k = 0; k < changes && !lines.empty(); ++k) {
        const std::size_t i = std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(random);
        switch (std::uniform_int_distribution<int>(0, 6)(random)) {
        case 0: lines[i] = kTokens[std::uniform_int_distribution<std::size_t>(0, std::size(kTokens) - 1)(random)]; break;
        // DXF alternates lines of group code and value, so one line removed here, or added in the
        // next case, makes the reader take codes for values from that point on.
        case 1: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i)); break;
        // The token follows from the position instead of a further draw: of the 17 tokens, i = 20
        // takes index 3, which is "10".
        case 2: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), kTokens[i % std::size(kTokens)]); break;
        // Cuts the file off before line i; i = 0 leaves an empty file.
        case 3: lines.resize(i); break;
        case 4: {
            // The length may be 0, which blanks the line, and the bytes may include '\n', which
            // makes several lines of it once the text is joined.
            std::string bytes(std::uniform_int_distribution<std::size_t>(0, 24)(random), '\0');
            for (char& c : bytes) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
            lines[i] = bytes;
            break;
        }
        case 5: std::swap(lines[i], lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(random)]); break;
        default: {
            // A run of groups repeated: entities, vertices or a block twice.
            const std::size_t n = std::min<std::size_t>(lines.size() - i, 40);
            // The run is copied out first, because a vector may not insert a range of its own
            // elements into itself. Near the end it is shorter than 40: with 100 lines and i = 90
            // it has 10.
            std::vector<std::string> run(lines.begin() + static_cast<std::ptrdiff_t>(i),
                                         lines.begin() + static_cast<std::ptrdiff_t>(i + n));
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), run.begin(), run.end());
            break;
        }
        }
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class PartImportFuzz : public ExchangeFixture {};

// Each pass writes one damaged file, imports it as the only record and checks the host afterwards.
// The ASSERT macros leave the test at the first failure, and the streamed k tells which file it
// was.
TEST_F(PartImportFuzz, DamagedFilesAreReadOrRefusedAndNothingStaysOpen) {
    const json style = {{"linetype", "Continuous"}, {"color", 7}, {"lineweight", 25}};
    json hole = {{"type", "circle"}, {"center", {30, 20}}, {"radius", 5}};
    hole.update(style);
    std::vector<std::vector<std::string>> bases;
    for (const char* version : {"R12", "R2000", "R2018"}) {
        json entities = {testing_support::ClosedPolyline({{0, 0, 0.4}, {100, 0}, {100, 50}, {0, 50}}, style), hole,
                         {{"type", "insert"}, {"name", "B"}, {"insert", {60, 20}}}, testing_support::Text("[M]Ст3", 5, 5)};
        const std::u16string file = Dxf({{"version", version},
                                         {"encoding", "cp1251"},
                                         {"blocks", {{"B", {{"entities", {hole}}}}}},
                                         {"entities", entities}},
                                        std::string("base-") + version + ".dxf");
        // Binary mode keeps line ends and the cp1251 bytes as ezdxf wrote them, so the mutations
        // are the only damage.
        std::ifstream in(ToFileSystemPath(file), std::ios::binary);
        bases.push_back(Lines(std::string(std::istreambuf_iterator<char>(in), {})));
    }
    std::mt19937 random(kSeed);
    NestingModel model;
    int read = 0, refused = 0;
    for (int k = 0; k < kFiles; ++k) {
        const std::string bytes = Mutated(bases[static_cast<std::size_t>(k) % bases.size()], random);
        const std::filesystem::path file = folder_ / "fuzz.dxf";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the import opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        std::vector<PartRecord> records = {{file.u16string(), u"", 1, 0.0}};
        // Cleared on each pass, so the comparison of MessageTexts below sees the messages of this
        // file alone.
        Boxes().clear();
        ASSERT_NO_THROW(ImportPartFiles(model, records)) << "file " << k;
        // The one document left must be the working drawing, which also has to be active again,
        // whether the file was read or refused.
        ASSERT_EQ(Host().Documents().size(), 1u) << "file " << k;
        ASSERT_EQ(Host().ActiveDocument(), working_) << "file " << k;
        // The import takes a refused file's record out of the vector, so with one record given an
        // empty vector means refusal.
        if (records.empty()) {
            ++refused;
            ASSERT_EQ(MessageTexts(), std::vector<std::u16string>{u"Не удалось загрузить 1 деталей. Не обнаружен внешний контур."});
        } else {
            ++read;
            ASSERT_EQ(records[0].sourceDrawing, (folder_ / "fuzz.zdg").u16string());
        }
    }
    // Both outcomes must occur, or the loop would have exercised just one of its branches.
    EXPECT_GT(read, 0) << "some damage leaves a part";
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace nesting
