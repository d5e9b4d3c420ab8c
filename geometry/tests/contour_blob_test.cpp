#include "geometry/contour_blob.h"
#include "outline_generators.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace nesting {
namespace {

using testing::Points;
using Bytes = std::vector<std::uint8_t>;

std::size_t BlobSize(const std::vector<NPolygonPtr>& list) {
    std::size_t size = 4;
    for (const NPolygonPtr& p : list) size += 4 + 16 * p->points.size();
    return size;
}

Bytes Write(const std::vector<std::vector<NPolygonPtr>>& lists) {
    std::size_t size = 0;
    for (const auto& l : lists) size += BlobSize(l);
    Bytes bytes(size, 0xEE);
    std::size_t offset = 0;
    for (const auto& l : lists) WriteContourBlob(bytes.data(), bytes.size(), l, offset);
    EXPECT_EQ(offset, size);
    return bytes;
}

void Put32(Bytes& bytes, std::size_t at, std::int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

const Points kSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const Points kTriangle{{5, 5}, {7, 5}, {6, 8.25}};

TEST(ContourBlob, GoldenUnitSquare) {
    const Bytes bytes = Write({{testing::Polygon(kSquare)}});
    ASSERT_EQ(bytes.size(), 72u);
    Bytes expected(72, 0);
    Put32(expected, 0, 1);
    Put32(expected, 4, 4);
    const double values[] = {0, 0, 1, 0, 1, 1, 0, 1};
    std::memcpy(expected.data() + 8, values, sizeof values);
    EXPECT_EQ(bytes, expected);
}

TEST(ContourBlob, EmptyList) {
    const Bytes bytes = Write({{}});
    EXPECT_EQ(bytes, (Bytes{0, 0, 0, 0}));
    std::vector<NPolygonPtr> out;
    std::size_t offset = 0;
    ReadContourBlob(bytes.data(), bytes.size(), out, offset);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(offset, 4u);
}

// Lists without empty outlines read back to the same bytes; origins are not stored.
TEST(ContourBlob, RoundTripsByteForByteAtRunningOffset) {
    auto moved = std::make_shared<NPolygon>(NPoint{5, 5}, kTriangle);
    const std::vector<std::vector<NPolygonPtr>> lists{
        {testing::Polygon(kSquare), moved}, {testing::Polygon(kTriangle)}, {}};
    const Bytes bytes = Write(lists);
    std::vector<std::vector<NPolygonPtr>> read(3);
    std::size_t offset = 0;
    for (auto& l : read) ReadContourBlob(bytes.data(), bytes.size(), l, offset);
    EXPECT_EQ(offset, bytes.size());
    ASSERT_EQ(read[0].size(), 2u);
    EXPECT_EQ(read[0][1]->origin, (NPoint{0, 0}));
    EXPECT_EQ(read[0][1]->points, kTriangle);
    EXPECT_EQ(read[0][1]->bounds.maxY, 8.25);
    EXPECT_EQ(Write(read), bytes);
}

TEST(ContourBlob, EmptyOutlineReadsBackWithoutIt) {
    const Bytes bytes = Write({{testing::Polygon(kSquare), std::make_shared<NPolygon>(), testing::Polygon(kTriangle)}});
    std::int32_t count = 0, middle = -1;
    std::memcpy(&count, bytes.data(), 4);
    std::memcpy(&middle, bytes.data() + 4 + 4 + 64, 4);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(middle, 0);
    std::vector<NPolygonPtr> out;
    std::size_t offset = 0;
    ReadContourBlob(bytes.data(), bytes.size(), out, offset);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->points, kSquare);
    EXPECT_EQ(out[1]->points, kTriangle);
    EXPECT_EQ(offset, bytes.size());
}

// Corrupt counts raise the length error, append nothing and leave the offset where it was.
TEST(ContourBlob, CorruptCountsRaiseLengthError) {
    const Bytes good = Write({{testing::Polygon(kSquare), testing::Polygon(kTriangle)}});
    struct Case {
        const char* name;
        std::size_t at;  // where a count is replaced, or the length the buffer is cut to
        std::int32_t value;
        bool cut;
    } cases[] = {
        {"negative list count", 0, -1, false},
        {"oversized list count", 0, 1000000, false},
        {"huge list count", 0, 0x7fffffff, false},
        {"negative point count", 4, -4, false},
        {"oversized point count", 4, 5, false},
        {"huge point count", 4, 0x7fffffff, false},
        {"second outline too long", 72, 4, false},
        {"truncated in a point", 100, 0, true},
        {"truncated before a count", 74, 0, true},
        {"no count at all", 3, 0, true},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        std::size_t length = bytes.size();
        if (c.cut) length = c.at;
        else Put32(bytes, c.at, c.value);
        std::vector<NPolygonPtr> out{testing::Polygon(kTriangle)};
        std::size_t offset = 0;
        EXPECT_THROW(ReadContourBlob(bytes.data(), length, out, offset), std::length_error) << c.name;
        EXPECT_EQ(out.size(), 1u) << c.name;
        EXPECT_EQ(offset, 0u) << c.name;
    }
    std::vector<NPolygonPtr> out;
    std::size_t offset = good.size() + 8;  // past the end
    EXPECT_THROW(ReadContourBlob(good.data(), good.size(), out, offset), std::length_error);
    EXPECT_EQ(offset, good.size() + 8);
}

TEST(ContourBlob, WriteRefusesTooSmallBuffer) {
    Bytes bytes(71, 0);
    std::size_t offset = 0;
    EXPECT_THROW(WriteContourBlob(bytes.data(), bytes.size(), {testing::Polygon(kSquare)}, offset), std::length_error);
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(bytes, Bytes(71, 0));
}

}  // namespace
}  // namespace nesting
