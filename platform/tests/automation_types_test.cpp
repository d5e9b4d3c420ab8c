// BSTR, VARIANT and SAFEARRAY: round trips of every kind the library uses, ownership, and the
// dimension count and lower bounds of arrays.
#include "platform/host_control.h"
#include "platform/safearray.h"

#include <gtest/gtest.h>

namespace {

// Lives on the stack, and Release never deletes it, so a test can still read count after the
// wrappers have dropped their references. The count starts at 1 for the test's own hold.
class Counted final : public IDispatch {
public:
    ULONG count = 1;
    HRESULT QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++count; }
    ULONG Release() override { return --count; }
    HRESULT Invoke(std::int32_t, const VARIANT*, UINT, VARIANT*) override { return E_NOTIMPL; }
};

TEST(Bstr, HoldsLengthAndEmbeddedZeros) {
    const char16_t raw[] = {u'a', 0, u'б'};
    // The explicit length carries the text past its embedded zero; a zero-terminated read would
    // stop after the first letter.
    BSTR s = SysAllocStringLen(raw, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 3u);
    // Index 3 lies just past the counted length, where the allocation adds its own terminator.
    EXPECT_EQ(s[3], 0) << "terminated";
    EXPECT_EQ(s[2], u'б');
    SysFreeString(s);
    // A null BSTR stands for an empty string: its length is 0 and freeing it does nothing.
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(Bstr, WrapperCopiesAndMoves) {
    BStr a(u"Контур");
    BStr b = a;
    // Different pointers show that each wrapper has its own allocation, so destroying one cannot
    // invalidate the other.
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(b.Str(), u"Контур");
    BStr c = std::move(a);
    // Moving hands the allocation to c and leaves a null, which still reads as an empty text.
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(a.Str(), u"");
    EXPECT_EQ(c.Length(), 6u);
    BStr d;
    *d.Put() = SysAllocString(u"x");
    EXPECT_EQ(d.Str(), u"x");
}

struct ScalarCase {
    const char* name;
    Variant value;
    VARTYPE vt;
};

class VariantScalars : public testing::TestWithParam<ScalarCase> {};

TEST_P(VariantScalars, CopyKeepsKindAndValue) {
    const ScalarCase& c = GetParam();
    Variant copy = c.value;
    EXPECT_EQ(copy.Type(), c.vt);
    const VARIANT& a = copy.Raw();
    const VARIANT& b = c.value.Raw();
    // The value sits in a union, so each kind has to be compared through its own member. VT_EMPTY
    // carries no value and ends in the default branch, where the type check above is enough.
    switch (c.vt) {
    case VT_R8: EXPECT_EQ(a.dblVal, b.dblVal); break;
    case VT_INT: EXPECT_EQ(a.intVal, b.intVal); break;
    case VT_I4: EXPECT_EQ(a.lVal, b.lVal); break;
    case VT_I2: EXPECT_EQ(a.iVal, b.iVal); break;
    case VT_UI1: EXPECT_EQ(a.bVal, b.bVal); break;
    case VT_BOOL: EXPECT_EQ(a.boolVal, b.boolVal); break;
    case VT_BSTR:
        EXPECT_NE(a.bstrVal, b.bstrVal) << "texts are duplicated";
        EXPECT_EQ(BStr(a.bstrVal).Str(), BStr(b.bstrVal).Str());
        break;
    default: break;
    }
}

// The last argument turns the case name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, VariantScalars,
                         testing::Values(ScalarCase{"Empty", Variant(), VT_EMPTY},
                                         ScalarCase{"Double", Variant(2.5), VT_R8},
                                         ScalarCase{"Int", Variant::Int(3), VT_INT},
                                         ScalarCase{"Long", Variant::Long(-7), VT_I4},
                                         ScalarCase{"Short", Variant::Short(12), VT_I2},
                                         ScalarCase{"Byte", Variant::Byte(255), VT_UI1},
                                         ScalarCase{"Bool", Variant::Bool(true), VT_BOOL},
                                         ScalarCase{"Text", Variant(u"Лист"), VT_BSTR}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VariantObjects, HoldAndReleaseTheirReference) {
    Counted object;
    {
        Variant v(static_cast<IDispatch*>(&object));
        EXPECT_EQ(v.Type(), VT_DISPATCH);
        // One reference belongs to the test and one to v; the copy adds a third. Both variants end
        // with the inner scope, which brings the count back to 1.
        EXPECT_EQ(object.count, 2u);
        Variant copy = v;
        EXPECT_EQ(object.count, 3u);
    }
    EXPECT_EQ(object.count, 1u);
    EXPECT_EQ(Variant::Bool(true).Raw().boolVal, VARIANT_TRUE);
    // Automation's true has all bits set, so it is -1 and must not be compared with 1.
    EXPECT_EQ(VARIANT_TRUE, -1);
}

TEST(SafeArray, TwoDimensionsWithLowerBounds) {
    // Each bound is an element count followed by a lower bound: {3, -1} covers -1 to 1 and {2, 5}
    // covers 5 to 6.
    const SAFEARRAYBOUND bounds[2] = {{3, -1}, {2, 5}};
    SAFEARRAY* a = SafeArrayCreate(VT_R8, 2, bounds);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(SafeArrayGetDim(a), 2u);
    EXPECT_EQ(SafeArrayGetElemsize(a), sizeof(double));
    LONG lo = 0, hi = 0;
    // Dimensions are numbered from 1, so on this array 1 and 2 are valid and 3 is refused.
    ASSERT_EQ(SafeArrayGetLBound(a, 1, &lo), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(a, 1, &hi), S_OK);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, 1);
    ASSERT_EQ(SafeArrayGetLBound(a, 2, &lo), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(a, 2, &hi), S_OK);
    EXPECT_EQ(lo, 5);
    EXPECT_EQ(hi, 6);
    EXPECT_EQ(SafeArrayGetLBound(a, 3, &lo), DISP_E_BADINDEX);

    for (LONG i = -1; i <= 1; ++i)
        for (LONG j = 5; j <= 6; ++j) {
            const LONG index[2] = {i, j};
            // The six values are all different (-5, -4, 5, 6, 15, 16), so a read from a wrong slot
            // shows up.
            const double value = i * 10 + j;
            ASSERT_EQ(SafeArrayPutElement(a, index, &value), S_OK);
        }
    // Index 2 is one past the upper bound of the first dimension, while 5 is valid in the second.
    const LONG outside[2] = {2, 5};
    const double any = 0;
    EXPECT_EQ(SafeArrayPutElement(a, outside, &any), DISP_E_BADINDEX);
    const LONG at[2] = {1, 6};
    double read = 0;
    ASSERT_EQ(SafeArrayGetElement(a, at, &read), S_OK);
    EXPECT_EQ(read, 16.0);

    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(a, &data), S_OK);
    // Slot 0 belongs to both lower bounds, (-1, 5), hence -5.
    EXPECT_EQ(static_cast<double*>(data)[0], -1 * 10 + 5) << "dimension 1 varies fastest";
    // Access holds a lock on the array, and destruction is refused until the matching unaccess;
    // the same call then succeeds.
    EXPECT_EQ(SafeArrayDestroy(a), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnaccessData(a), S_OK);
    EXPECT_EQ(SafeArrayDestroy(a), S_OK);
}

TEST(SafeArray, TextsAndObjectsAreOwnedByTheArray) {
    Counted object;
    // The arguments after the type are the lower bound and the count, so texts runs from 1 to 2
    // and objects from 0 to 1.
    SAFEARRAY* texts = SafeArrayCreateVector(VT_BSTR, 1, 2);
    SAFEARRAY* objects = SafeArrayCreateVector(VT_DISPATCH, 0, 2);
    ASSERT_TRUE(texts && objects);
    BStr text(u"Остаток");
    const LONG one = 1, two = 2, zero = 0;
    BSTR raw = text.Get();
    // Elements are passed by address here, even a BSTR or an interface pointer.
    ASSERT_EQ(SafeArrayPutElement(texts, &two, &raw), S_OK);
    IDispatch* p = &object;
    ASSERT_EQ(SafeArrayPutElement(objects, &zero, &p), S_OK);
    ASSERT_EQ(SafeArrayPutElement(objects, &one, &p), S_OK);
    // The test's own reference plus one for each of the two filled slots.
    EXPECT_EQ(object.count, 3u);
    ASSERT_EQ(SafeArrayPutElement(objects, &one, &p), S_OK) << "replacing releases the old element";
    EXPECT_EQ(object.count, 3u);

    // Attaching hands the array over without new references, so objects must not be destroyed
    // separately. Assigning an empty Variant at the end frees it and returns the count to 1.
    Variant copy = Variant::AttachArray(objects, VT_DISPATCH);
    {
        Variant second = copy;
        // The count goes from 3 to 5 because both elements of the duplicate add a reference.
        EXPECT_EQ(object.count, 5u) << "a copied array holds its own references";
    }
    EXPECT_EQ(object.count, 3u);

    BSTR out = nullptr;
    // The array returns a fresh copy that the caller owns; Attach takes it over so that it gets
    // freed.
    ASSERT_EQ(SafeArrayGetElement(texts, &two, &out), S_OK);
    EXPECT_NE(out, raw);
    EXPECT_EQ(BStr::Attach(out).Str(), u"Остаток");
    EXPECT_EQ(SafeArrayDestroy(texts), S_OK);
    copy = Variant();
    EXPECT_EQ(object.count, 1u);
}

TEST(SafeArray, RefusesWhatItCannotHold) {
    EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 3), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_R8, 0, nullptr), nullptr);
    // The failure is armed directly before the call it should hit, because a creation uses it up.
    platform::FailNextArrayCreations(1);
    EXPECT_EQ(SafeArrayCreateVector(VT_R8, 0, 3), nullptr);
    SAFEARRAY* ok = SafeArrayCreateVector(VT_R8, 0, 0);
    ASSERT_NE(ok, nullptr) << "only the next creation fails; an empty vector is an array";
    EXPECT_EQ(SafeArrayGetDim(ok), 1u);
    SafeArrayDestroy(ok);
}

}  // namespace
