// VARIANT and SAFEARRAY converters: what each reader accepts, and what the writers build.
#include "host/access/variant_helpers.h"

#include "platform/host_control.h"
#include "platform/safearray.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

// The element at vector position i goes to array index lowerBound + i. With lower bound 7, the
// values {4, 5} sit at indexes 7 and 8, which lets a test show that readers do not assume a start
// at 0.
Variant DoubleArray(std::vector<double> values, LONG lowerBound) {
    SAFEARRAY* a = SafeArrayCreateVector(VT_R8, lowerBound, static_cast<ULONG>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const LONG index = lowerBound + static_cast<LONG>(i);
        SafeArrayPutElement(a, &index, &values[i]);
    }
    return Variant::AttachArray(a, VT_R8);
}

Variant ByteMatrix() {
    // Each bound is an element count followed by a lower bound, so this is a 2 x 2 array with both
    // dimensions starting at 0.
    const SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
    return Variant::AttachArray(SafeArrayCreate(VT_UI1, 2, bounds), VT_UI1);
}

// Builds a VARIANT whose type announces an array while its pointer is null. Readers must check the
// pointer and not rely on the type alone.
Variant ArrayWithoutArray(VARTYPE vt) {
    VARIANT raw;
    VariantInit(&raw);
    raw.vt = static_cast<VARTYPE>(VT_ARRAY | vt);
    raw.parray = nullptr;
    return Variant::Attach(raw);
}

// The expected values are only the appended ones; the test itself puts the element that was there
// before in front of them.
struct DoubleReadCase {
    const char* name;
    Variant input;
    std::vector<double> expectedAppended;
};

class ReadDoubles : public testing::TestWithParam<DoubleReadCase> {};

TEST_P(ReadDoubles, AppendsAfterExistingElements) {
    const DoubleReadCase& c = GetParam();
    // The -1 stands for earlier content. A reader that cleared the vector, or wrote from its
    // start, would lose it and fail the comparison even if its count were right.
    std::vector<double> out{-1.0};
    EXPECT_EQ(VariantToDoubles(c.input, out), c.expectedAppended.size());
    std::vector<double> expected{-1.0};
    expected.insert(expected.end(), c.expectedAppended.begin(), c.expectedAppended.end());
    EXPECT_EQ(out, expected);
}

// The rows with an empty expectation cover different exits: no elements, a null array pointer, a
// plain value of another type, an array of another type and VT_EMPTY. The names become part of the
// test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadDoubles,
    testing::Values(DoubleReadCase{"Array", DoubleArray({1, 2, 3}, 0), {1, 2, 3}},
                    DoubleReadCase{"LowerBoundNotZero", DoubleArray({4, 5}, 7), {4, 5}},
                    DoubleReadCase{"Plain", Variant(2.5), {2.5}},
                    DoubleReadCase{"EmptyArray", DoubleArray({}, 0), {}},
                    DoubleReadCase{"ArrayTypeWithoutArray", ArrayWithoutArray(VT_R8), {}},
                    DoubleReadCase{"WrongPlainKind", Variant::Int(3), {}},
                    DoubleReadCase{"WrongArrayKind", ByteMatrix(), {}},
                    DoubleReadCase{"Empty", Variant(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadBytes, PlainByteAndMatrix) {
    std::vector<std::uint8_t> out;
    EXPECT_EQ(VariantToBytes(Variant::Byte(7), out), 1u);
    EXPECT_EQ(VariantToBytes(ByteMatrix(), out), 0u) << "two dimensions are not read";
    // Only the plain byte 7 was appended; the refused matrix left the vector as it was.
    EXPECT_EQ(out, std::vector<std::uint8_t>{7});
}

TEST(ReadBytes, ArrayDeclaredAsBytesButHoldingOtherElementsIsRefused) {
    // A malformed VARIANT claiming bytes over an array of doubles must not be read as bytes.
    Variant doubles = DoubleArray({1, 2}, 0);
    // Detach takes the array away from doubles, so after the type is altered lying is its single
    // owner and it is freed once. The array itself still records VT_R8 as its element type, and
    // that is what the reader compares.
    VARIANT raw = doubles.Detach();
    raw.vt = VT_ARRAY | VT_UI1;
    Variant lying = Variant::Attach(raw);
    std::vector<std::uint8_t> out;
    EXPECT_EQ(VariantToBytes(lying, out), 0u);
}

TEST(ReadStrings, CopiesTheTexts) {
    std::vector<std::u16string> in = {u"Лист", u"", u"Деталь 1"};
    SAFEARRAY* a = SafeArrayCreateVector(VT_BSTR, 1, 3);
    for (LONG i = 0; i < 3; ++i) {
        BStr s(in[i]);
        BSTR raw = s.Get();
        // The array was created with lower bound 1, so its valid indexes are 1 to 3 while the
        // vector runs from 0 to 2.
        const LONG index = i + 1;
        SafeArrayPutElement(a, &index, &raw);
    }
    Variant v = Variant::AttachArray(a, VT_BSTR);
    std::vector<std::u16string> out;
    EXPECT_EQ(VariantToStrings(v, out), 3u);
    EXPECT_EQ(out, in);
    // The vector still holds the three texts from the array, so the plain text is appended as the
    // fourth and is found at the back.
    EXPECT_EQ(VariantToStrings(Variant(u"one"), out), 1u);
    EXPECT_EQ(out.back(), u"one");
}

TEST(Writers, EmptyInputGivesEmptyVariant) {
    EXPECT_EQ(DoublesToVariant({}).Type(), VT_EMPTY);
    EXPECT_EQ(PointsToVariant({}).Type(), VT_EMPTY);
    EXPECT_EQ(BytesToVariant({}).Type(), VT_EMPTY);
    EXPECT_EQ(DispatchesToVariant(std::vector<IUnknown*>{}).Type(), VT_EMPTY);
}

TEST(Writers, PointsAreInterleaved) {
    const Variant v = PointsToVariant({{1, 2}, {3, 4}});
    ASSERT_EQ(v.Type(), VT_ARRAY | VT_R8);
    // Starts at a value that differs from the expected 0, so the check cannot pass unless the call
    // really wrote the bound.
    LONG lower = -1;
    ASSERT_EQ(SafeArrayGetLBound(v.Raw().parray, 1, &lower), S_OK);
    EXPECT_EQ(lower, 0);
    std::vector<double> out;
    EXPECT_EQ(VariantToDoubles(v, out), 4u);
    EXPECT_EQ(out, (std::vector<double>{1, 2, 3, 4}));
}

TEST(Writers, BytesRoundTrip) {
    // The block contains zeros and bytes above 0x7F, which would show a reader that stops at a
    // zero or mishandles the sign bit.
    const std::vector<std::uint8_t> block = {0, 1, 0xFF, 0, 0x80};
    std::vector<std::uint8_t> out;
    EXPECT_EQ(VariantToBytes(BytesToVariant(block), out), block.size());
    EXPECT_EQ(out, block);
}

// Makes reference counting visible. The count starts at 1 for the test's own reference, and
// Release only decrements, so the object can live on the stack and be inspected after the array is
// gone.
class Counted final : public IUnknown {
public:
    ULONG count = 1;
    HRESULT QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++count; }
    ULONG Release() override { return --count; }
};

TEST(Writers, DispatchArrayHoldsItsOwnReferences) {
    Counted a, b;
    {
        // The null entry takes a place in the array but has no reference to count, hence three
        // elements and one extra reference on each of the two objects.
        const Variant v = DispatchesToVariant(std::vector<IUnknown*>{&a, nullptr, &b});
        EXPECT_EQ(v.Type(), VT_ARRAY | VT_DISPATCH);
        EXPECT_EQ(a.count, 2u);
        EXPECT_EQ(b.count, 2u);
        EXPECT_EQ(v.Raw().parray->rgsabound[0].cElements, 3u);
    }
    // Leaving the inner scope destroyed the Variant and its array, which gave back exactly the
    // references it had taken.
    EXPECT_EQ(a.count, 1u);
    EXPECT_EQ(b.count, 1u);
}

TEST(Writers, FailedArrayCreationRaisesOutOfMemory) {
    // Just one creation is made to fail, so the call after the catch block can show that no
    // failure state lingers.
    platform::FailNextArrayCreations(1);
    try {
        DoublesToVariant({1.0});
        FAIL() << "no error raised";
    } catch (const ComError& e) {
        EXPECT_EQ(e.Error(), E_OUTOFMEMORY);
    }
    EXPECT_EQ(DoublesToVariant({1.0}).Type(), VT_ARRAY | VT_R8) << "the next creation works again";
}

}  // namespace
}  // namespace nesting
