// The automation convention: failures raise ComError with the code and the interface's text, calls
// through a null pointer raise E_POINTER, an unsupported interface gives null without error.
#include "platform/com_ptr.h"

#include <gtest/gtest.h>

namespace {

struct IProbe : IUnknown {
    static constexpr IID kIid{0x11111111, 1, 1, {1, 2, 3, 4, 5, 6, 7, 8}};
    virtual HRESULT Fail(HRESULT hr, const char16_t* text) = 0;
};

// Probe does not implement this interface, so converting a probe to it always ends in the answer
// the test has chosen.
struct IOther : IUnknown {
    static constexpr IID kIid{0x22222222, 2, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
    virtual HRESULT Ping() = 0;
};

// Answers IProbe; a query for IOther answers a chosen result.
class Probe final : public IProbe {
public:
    HRESULT otherAnswer = E_NOINTERFACE;
    // The probe lives on the stack and Release only counts; the initial 1 stands for the test's
    // own hold.
    ULONG count = 1;

    HRESULT QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        // Both identifiers lead to the same pointer, which lets object identity be checked by
        // comparing IUnknown pointers.
        if (iid == IUnknown::kIid || iid == IProbe::kIid) {
            *out = static_cast<IProbe*>(this);
            // Only a successful query gives the caller a reference; the refusals leave a null
            // pointer and the count alone.
            AddRef();
            return S_OK;
        }
        return iid == IOther::kIid ? otherAnswer : E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++count; }
    ULONG Release() override { return --count; }
    HRESULT Fail(HRESULT hr, const char16_t* text) override {
        // With a null text nothing is stored, and the raised error then describes itself through
        // HResultText.
        if (text) SetErrorText(text);
        return hr;
    }
};

struct FailureCase {
    const char* name;
    HRESULT hr;
    const char16_t* text;
    std::u16string expected;
};

class FailingCall : public testing::TestWithParam<FailureCase> {};

TEST_P(FailingCall, RaisesTheCodeAndTheInterfaceText) {
    const FailureCase& c = GetParam();
    Probe probe;
    ComPtr<IProbe> p(&probe);
    try {
        // The call stores its text and the check around it picks the text up, so no other failing
        // call may come between them.
        ThrowIfFailed(p->Fail(c.hr, c.text));
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below cannot hide it.
        FAIL() << "no error raised";
    } catch (const ComError& e) {
        EXPECT_EQ(e.Error(), c.hr);
        EXPECT_EQ(e.Description(), c.expected);
        EXPECT_NE(std::string(e.what()).find("0x"), std::string::npos);
    }
    // A text left behind would be attached to the next, unrelated failure.
    EXPECT_TRUE(TakeErrorText().empty()) << "the error text is consumed by the raise";
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FailingCall,
    testing::Values(FailureCase{"WithText", E_FAIL, u"Объект удалён", u"Объект удалён"},
                    FailureCase{"InvalidArg", E_INVALIDARG, u"bad index", u"bad index"},
                    FailureCase{"WithoutText", E_OUTOFMEMORY, nullptr, HResultText(E_OUTOFMEMORY)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComConvention, SuccessCodesDoNotRaise) {
    EXPECT_NO_THROW(ThrowIfFailed(S_OK));
    // S_FALSE is 1. Failure codes have the top bit set and are negative, so it counts as success.
    EXPECT_NO_THROW(ThrowIfFailed(S_FALSE));
}

TEST(ComConvention, CallThroughNullPointerRaisesEPointer) {
    ComPtr<IProbe> p;
    try {
        // The arrow operator raises before Fail is entered. Passing S_OK makes sure that the error
        // cannot come from the method.
        p->Fail(S_OK, nullptr);
        FAIL() << "no error raised";
    } catch (const ComError& e) {
        EXPECT_EQ(e.Error(), E_POINTER);
    }
}

struct QueryCase {
    const char* name;
    HRESULT answer;
    bool raises;
};

class QueryOnAssignment : public testing::TestWithParam<QueryCase> {};

TEST_P(QueryOnAssignment, GivesNullOrRaises) {
    Probe probe;
    probe.otherAnswer = GetParam().answer;
    ComPtr<IProbe> p(&probe);
    if (GetParam().raises) {
        // Any failure other than E_NOINTERFACE is a real error and raises out of the converting
        // constructor.
        EXPECT_THROW({ ComPtr<IOther> other(p); }, ComError);
    } else {
        ComPtr<IOther> other;
        EXPECT_NO_THROW(other = p);
        EXPECT_FALSE(other);
    }
    // One reference is the test's and one is held by p.
    EXPECT_EQ(probe.count, 2u) << "no reference leaked by the query";
}

INSTANTIATE_TEST_SUITE_P(Answers, QueryOnAssignment,
                         testing::Values(QueryCase{"NoInterface", E_NOINTERFACE, false},
                                         QueryCase{"OtherFailure", E_UNEXPECTED, true},
                                         QueryCase{"AccessDenied", E_FAIL, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComConvention, QueryOfNullGivesNull) {
    ComPtr<IProbe> p;
    // A null source is not an error here, unlike the method call through a null pointer above.
    ComPtr<IOther> other(p);
    EXPECT_FALSE(other);
}

TEST(ComConvention, ReferencesBalance) {
    Probe probe;
    {
        ComPtr<IProbe> a(&probe);
        ComPtr<IProbe> b = a;
        // The move passes b's reference on without a new one. The count of 4 is the test, a, c and
        // u.
        ComPtr<IProbe> c = std::move(b);
        ComPtr<IUnknown> u(a);
        EXPECT_TRUE(u);
        EXPECT_TRUE(SameObject(u.Get(), c.Get()));
        EXPECT_EQ(probe.count, 4u);
    }
    EXPECT_EQ(probe.count, 1u);
}

}  // namespace
