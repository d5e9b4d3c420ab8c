// The part's state block as bytes: sizes, offsets, trailing zeros, and refusal of damaged blocks.
#include "model/object_state_blob.h"
#include "model/tests/contour_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace nesting {
namespace {

using testing_support::Hexagon;
using testing_support::Rectangle;

// Copies the bytes because the offsets need not suit the type's alignment: the first label height,
// a double, lies at 228, which is no multiple of 8. The offset is not checked, so the caller must
// keep offset plus size within the vector.
template <typename T>
T At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Overwrites bytes in place and never grows the vector, so the block keeps its length and only the
// value at the offset changes. The range is the caller's duty, as in At.
template <typename T>
void Put(std::vector<std::uint8_t>& bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The other tests rely on the layout these values give: 224 fixed bytes, heights 4 + 2 * 8 = 20 up
// to 244, outer list 4 + 4 + 4 * 16 = 72 up to 316, offset list 4 + 4 + 6 * 16 = 104 up to 420,
// hull list 104 up to 524, then 24 zeros, 548 in all. Adding a point or a height here moves the
// offsets written out below.
PartStateBlob Example() {
    PartStateBlob blob;
    InitObjectParams(blob.objectParams);
    blob.objectParams.kind = 2;
    blob.objectParams.mirrored = 1;
    InitFigureParams(blob.figureParams);
    blob.figureParams.thickness = 3.0;
    blob.figureParams.gap = 5.0;
    blob.figureParams.area = 5000.0;
    blob.figureParams.cutLength = 300.0;
    blob.figureParams.inCompound = 1;
    blob.figureParams.convex = 1;
    blob.labelHeights = {2.5, 3.5};
    blob.outerContours = {Rectangle(0, 0, 100, 50)};
    blob.offsetContours = {Hexagon(0, 0, 10)};
    blob.hullContours = {Hexagon(0, 0, 9.9)};
    return blob;
}

TEST(PartStateBlob, EmptyPartSavesTheFixedItemsAndTwelveZeroBytes) {
    PartStateBlob blob;
    InitObjectParams(blob.objectParams);
    blob.objectParams.kind = 2;
    InitFigureParams(blob.figureParams);
    const std::vector<std::uint8_t> bytes = WritePartStateBlob(blob);
    // 64 bytes of object parameters, 160 of figure parameters, four counts of 4 bytes and 12 zeros
    // make 252.
    ASSERT_EQ(bytes.size(), 252u);
    EXPECT_EQ(At<std::int32_t>(bytes, 32), 2) << "kind of the base block";
    EXPECT_EQ(At<double>(bytes, 64 + 8), 1.0) << "scale numerator";
    EXPECT_EQ(At<double>(bytes, 64 + 16), 1.0) << "scale denominator";
    // An empty list still writes its count, so the four zeros stand for the heights and the outer,
    // offset and hull lists.
    for (std::size_t offset : {224u, 228u, 232u, 236u}) EXPECT_EQ(At<std::int32_t>(bytes, offset), 0) << offset;
    for (std::size_t i = 240; i < 252; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

TEST(PartStateBlob, ItemsLieAtTheirOffsetsAndTheBlockEndsInZeros) {
    const std::vector<std::uint8_t> bytes = WritePartStateBlob(Example());
    ASSERT_EQ(bytes.size(), 548u);
    EXPECT_EQ(At<std::int32_t>(bytes, 32), 2);
    EXPECT_EQ(bytes[56], 1) << "mirrored";
    EXPECT_EQ(At<double>(bytes, 64), 3.0) << "thickness";
    EXPECT_EQ(At<double>(bytes, 64 + 24), 5.0) << "gap";
    EXPECT_EQ(At<double>(bytes, 64 + 32), 5000.0) << "area";
    EXPECT_EQ(At<double>(bytes, 64 + 40), 300.0) << "cut length";
    EXPECT_EQ(bytes[64 + 152], 1) << "in compound";
    EXPECT_EQ(bytes[64 + 153], 1) << "convex";
    EXPECT_EQ(At<std::int32_t>(bytes, 224), 2) << "label height count";
    EXPECT_EQ(At<double>(bytes, 228), 2.5);
    EXPECT_EQ(At<double>(bytes, 236), 3.5);
    EXPECT_EQ(At<std::int32_t>(bytes, 244), 1) << "outer list count";
    EXPECT_EQ(At<std::int32_t>(bytes, 248), 4) << "outer point count";
    // The points begin at 252, after the list count and the point count. A point takes 16 bytes, x
    // before y, so the second x lies at 252 + 16.
    EXPECT_EQ(At<double>(bytes, 252 + 16), 100.0) << "second point x";
    // List count, point count and four points of 16 bytes follow 244, which puts the offset list
    // at 316. The hull list comes 8 + 96 bytes later, at 420.
    const std::size_t offsetList = 244 + 4 + 4 + 64;
    EXPECT_EQ(At<std::int32_t>(bytes, offsetList), 1);
    EXPECT_EQ(At<std::int32_t>(bytes, offsetList + 4), 6);
    const std::size_t hullList = offsetList + 8 + 96;
    EXPECT_EQ(At<std::int32_t>(bytes, hullList), 1);
    EXPECT_EQ(At<std::int32_t>(bytes, hullList + 4), 6);
    ASSERT_EQ(hullList + 8 + 96, 548u - 24u);
    for (std::size_t i = 524; i < 548; ++i) EXPECT_EQ(bytes[i], 0) << i;
    for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(bytes[i], 0) << "reserved " << i;
}

TEST(PartStateBlob, ReadsBackWhatWasWrittenAndIgnoresTheTail) {
    const PartStateBlob written = Example();
    std::vector<std::uint8_t> bytes = WritePartStateBlob(written);
    for (std::size_t i = 524; i < bytes.size(); ++i) bytes[i] = 0xAB;  // the tail is not read
    // A byte beyond the written length must not matter either: the reader stops after the hull
    // list and does not ask for an exact size.
    bytes.push_back(0xCD);
    PartStateBlob read;
    ASSERT_TRUE(ReadPartStateBlob(bytes, read));
    // The parameter structs are compared byte by byte, so their reserved bytes count as well as
    // the named fields.
    EXPECT_EQ(std::memcmp(&read.objectParams, &written.objectParams, sizeof(ObjectParams)), 0);
    EXPECT_EQ(std::memcmp(&read.figureParams, &written.figureParams, sizeof(FigureParams)), 0);
    EXPECT_EQ(read.labelHeights, written.labelHeights);
    ASSERT_EQ(read.outerContours.size(), 1u);
    ASSERT_EQ(read.offsetContours.size(), 1u);
    ASSERT_EQ(read.hullContours.size(), 1u);
    EXPECT_EQ(read.outerContours[0]->points.size(), 4u);
    EXPECT_EQ(read.offsetContours[0]->points[3].x, written.offsetContours[0]->points[3].x);
    EXPECT_EQ(read.hullContours[0]->points[5].y, written.hullContours[0]->points[5].y);
}

TEST(PartStateBlob, ReservedBytesPassThrough) {
    PartStateBlob blob = Example();
    // Nonzero marks in bytes without a named meaning show that the block is carried over whole and
    // not rebuilt field by field.
    blob.objectParams.reserved0[7] = 0x5A;
    blob.figureParams.spare0[50] = 0x6B;
    PartStateBlob read;
    ASSERT_TRUE(ReadPartStateBlob(WritePartStateBlob(blob), read));
    EXPECT_EQ(read.objectParams.reserved0[7], 0x5A);
    EXPECT_EQ(read.figureParams.spare0[50], 0x6B);
}

// Looks at each part a reader could have replaced before it failed. The outer list is checked by
// its count only, so this does not notice a change to the points.
bool SameAsSentinel(const PartStateBlob& blob) {
    return blob.labelHeights == std::vector<double>{9.0} && blob.outerContours.size() == 1 &&
           blob.offsetContours.empty() && blob.hullContours.empty() && blob.objectParams.kind == 77;
}

// Kind 77 and the single height 9.0 differ from what Example() writes, so a reader that filled its
// output before finding the damage would be caught.
PartStateBlob Sentinel() {
    PartStateBlob blob;
    blob.objectParams.kind = 77;
    blob.labelHeights = {9.0};
    blob.outerContours = {Rectangle(0, 0, 1, 1)};
    return blob;
}

TEST(PartStateBlob, EveryTruncationOfARealBlockIsRefused) {
    const std::vector<std::uint8_t> bytes = WritePartStateBlob(Example());
    // Everything up to the end of the hull list is needed; the trailing zeros are not.
    const std::size_t needed = 548 - 24;
    // Cuts at each length from 0 to 523, so the block ends once inside every count, point and
    // parameter. The output must stay untouched each time, which means it may be filled only after
    // the whole block has been read.
    for (std::size_t length = 0; length < needed; ++length) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + length);
        PartStateBlob out = Sentinel();
        EXPECT_FALSE(ReadPartStateBlob(cut, out)) << length;
        EXPECT_TRUE(SameAsSentinel(out)) << length;
    }
    // From 524 bytes on the hull list is complete, so a block that lost some or all of its 24
    // zeros still reads.
    for (std::size_t length = needed; length <= bytes.size(); ++length) {
        PartStateBlob out;
        EXPECT_TRUE(ReadPartStateBlob({bytes.begin(), bytes.begin() + length}, out)) << length;
    }
}

// One damaged block: the 4-byte count at offset is replaced by value, and name becomes the end of
// the test's name.
struct DamagedCount {
    const char* name;
    std::size_t offset;
    std::int32_t value;
};

class PartStateBlobDamage : public ::testing::TestWithParam<DamagedCount> {};

TEST_P(PartStateBlobDamage, IsRefusedAndLeavesTheOutputAlone) {
    std::vector<std::uint8_t> bytes = WritePartStateBlob(Example());
    Put(bytes, GetParam().offset, GetParam().value);
    PartStateBlob out = Sentinel();
    EXPECT_FALSE(ReadPartStateBlob(bytes, out));
    EXPECT_TRUE(SameAsSentinel(out));
}

// The offsets are those of Example(): heights at 224, outer list at 244 with its point count at
// 248, hull list at 420 with its point count at 424. 66 heights need 528 bytes where 320 are left
// after 228. 0x10000000 points of 16 bytes make 2^32, which a 32-bit product would turn into 0.
// Eight hull points would end at 428 + 128 = 556, past 548, while seven would still fit by running
// into the zeros.
INSTANTIATE_TEST_SUITE_P(
    Counts, PartStateBlobDamage,
    ::testing::Values(DamagedCount{"NegativeHeightCount", 224, -1}, DamagedCount{"HugeHeightCount", 224, 0x7fffffff},
                      DamagedCount{"HeightsPastTheEnd", 224, 66}, DamagedCount{"NegativeOuterCount", 244, -2},
                      DamagedCount{"NegativePointCount", 248, -4}, DamagedCount{"HugePointCount", 248, 0x10000000},
                      DamagedCount{"NegativeHullCount", 244 + 72 + 104, -1},
                      DamagedCount{"HullPointsPastTheEnd", 244 + 72 + 104 + 4, 8}),
    [](const ::testing::TestParamInfo<DamagedCount>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nesting
