// The object wrappers as reference-counted objects: which interfaces each answers through each of
// its interfaces, one count and one identity behind them all, and what the last release destroys.
#include "model/api/nobject_from_api.h"
#include "model/api/tests/wrapper_probes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nesting {
namespace {

using testing_support::FakeMacroObject;
using testing_support::RefCount;

// An id that belongs to none of the interfaces declared for the model or its objects, used to
// check the refusal of an unknown interface.
constexpr IID kForeignIid{0x4e2fffff, 0x0001, 0x0000, {0xa2, 0, 0, 0, 0, 0, 0, 0x09}};

// The failure messages of the query test print these values as numbers, so the order matters when
// reading them: 2->4 is a query made through ISheet for IJumper.
enum class Iface { Unknown, Object, Sheet, Figure, Jumper, Waste, Foreign };

// The result is a reference, so each branch must name an id that outlives the call. Foreign leaves
// the switch and gets the constant after it.
const IID& IidFor(Iface which) {
    switch (which) {
    case Iface::Unknown: return IidOf<IUnknown>();
    case Iface::Object: return IidOf<INObject>();
    case Iface::Sheet: return IidOf<ISheet>();
    case Iface::Figure: return IidOf<IFigure>();
    case Iface::Jumper: return IidOf<IJumper>();
    case Iface::Waste: return IidOf<IWaste>();
    case Iface::Foreign: break;
    }
    return kForeignIid;
}

// The out pointer of a query for the interface, seen as the IUnknown its first slots are.
IUnknown* AsUnknownOf(Iface which, void* p) {
    // The untyped pointer must first be cast to the very interface that was queried, and only then
    // converted to its IUnknown base. Casting it straight to IUnknown would skip any pointer
    // adjustment between the two.
    switch (which) {
    case Iface::Object: return static_cast<INObject*>(p);
    case Iface::Sheet: return static_cast<ISheet*>(p);
    case Iface::Figure: return static_cast<IFigure*>(p);
    case Iface::Jumper: return static_cast<IJumper*>(p);
    case Iface::Waste: return static_cast<IWaste*>(p);
    default: return static_cast<IUnknown*>(p);
    }
}

// One row of the query test. The pointer from make carries a reference that the test has to
// release itself.
struct WrapperCase {
    const char* name;
    Iface typed;  // Object for the plain wrapper
    std::function<IUnknown*()> make;  // the wrapper's IUnknown with one reference
};

// The query adds a reference for the caller, and the ComPtr parameter drops its own when the
// function ends. The count goes from 1 to 2 and back to 1, and the raw pointer returned owns that
// one.
template <class I>
IUnknown* AsUnknown(ComPtr<I> p) {
    IUnknown* unknown = nullptr;
    EXPECT_EQ(p->QueryInterface(IidOf<IUnknown>(), reinterpret_cast<void**>(&unknown)), S_OK);
    return unknown;
}

std::vector<WrapperCase> WrapperCases() {
    using namespace testing_support;
    return {
        {"plain", Iface::Object,
         [] {
             // A new wrapper starts without a reference, and the query takes the first one. There
             // is therefore no Release to match the new, and the test finds a count of 1.
             auto* w = new NAPIObject(MakeFigure(FakeMacroObject::Make()));
             IUnknown* unknown = nullptr;
             EXPECT_EQ(w->QueryInterface(IidOf<IUnknown>(), reinterpret_cast<void**>(&unknown)), S_OK);
             return unknown;
         }},
        {"sheet", Iface::Sheet, [] { return AsUnknown(SheetApi(std::make_shared<Sheet>(FakeMacroObject::Make()))); }},
        {"figure", Iface::Figure, [] { return AsUnknown(FigureApi(MakeFigure(FakeMacroObject::Make()))); }},
        {"jumper", Iface::Jumper, [] { return AsUnknown(JumperApi(MakeJumper(FakeMacroObject::Make()))); }},
        {"waste", Iface::Waste, [] { return AsUnknown(WasteApi(MakeWaste(FakeMacroObject::Make()))); }},
    };
}

class WrapperQueries : public ::testing::TestWithParam<WrapperCase> {};

// Through every interface it answers, a wrapper answers IUnknown, INObject and its own typed
// interface, with one more reference on the one count; IUnknown is one pointer from every
// interface; anything else leaves a null pointer and gives E_NOINTERFACE.
TEST_P(WrapperQueries, AnswerMatrixSharesOneCountAndOneIdentity) {
    const WrapperCase& c = GetParam();
    const int liveBefore = NAPIObject::LiveCount();
    IUnknown* unknown = c.make();
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(NAPIObject::LiveCount(), liveBefore + 1);
    EXPECT_EQ(RefCount(unknown), 1u);

    // Every interface is asked for, including those that must be refused, while the queries start
    // only from interfaces the wrapper answers.
    const std::vector<Iface> all = {Iface::Unknown, Iface::Object, Iface::Sheet, Iface::Figure,
                                    Iface::Jumper,  Iface::Waste,  Iface::Foreign};
    // The expected matrix. A sheet wrapper answers Unknown, Object and Sheet and refuses the other
    // four; the plain wrapper has Object as its typed interface, so it answers two and refuses
    // five.
    auto answers = [&](Iface which) {
        return which == Iface::Unknown || which == Iface::Object || which == c.typed;
    };
    std::vector<Iface> starts = {Iface::Unknown, Iface::Object};
    // For the plain wrapper the typed interface is already in the list, and adding it would only
    // repeat the same round.
    if (c.typed != Iface::Object) starts.push_back(c.typed);

    for (Iface start : starts) {
        void* from = nullptr;
        ASSERT_EQ(unknown->QueryInterface(IidFor(start), &from), S_OK);
        IUnknown* through = AsUnknownOf(start, from);
        // One reference comes from make and one from the query just made. This 2 is the base for
        // the whole inner loop.
        EXPECT_EQ(RefCount(unknown), 2u);
        for (Iface target : all) {
            // Starts non-null so that the null expected after a refusal must have been written by
            // the query.
            void* out = reinterpret_cast<void*>(0x1);
            const HRESULT hr = through->QueryInterface(IidFor(target), &out);
            if (!answers(target)) {
                EXPECT_EQ(hr, E_NOINTERFACE) << c.name << " " << int(start) << "->" << int(target);
                EXPECT_EQ(out, nullptr);
                EXPECT_EQ(RefCount(unknown), 2u);
                continue;
            }
            ASSERT_EQ(hr, S_OK) << c.name << " " << int(start) << "->" << int(target);
            EXPECT_EQ(RefCount(unknown), 3u);
            IUnknown* answered = AsUnknownOf(target, out);
            // The pointers are compared without another query: the IUnknown part of each interface
            // must lie at the same address.
            EXPECT_EQ(answered, unknown) << "every interface leads back to the one IUnknown";
            // Dropping the answered reference returns the count from 3 to 2, so the next target
            // starts from the same state.
            EXPECT_EQ(answered->Release(), 2u);
        }
        EXPECT_EQ(through->QueryInterface(IidOf<INObject>(), nullptr), E_POINTER);
        EXPECT_EQ(through->Release(), 1u);
    }
    // The count returned is 0 only if every reference taken in the loops was given back.
    EXPECT_EQ(unknown->Release(), 0u);
    EXPECT_EQ(NAPIObject::LiveCount(), liveBefore);
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(EveryWrapper, WrapperQueries, ::testing::ValuesIn(WrapperCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WrapperLifetime, TheLastReleaseDestroysTheWrapperAndKeepsTheObjectAndItsHostObject) {
    auto twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);
    // The holders are counted before the wrapper exists. While it lives the count must be higher,
    // and after its last release exactly this value again.
    const long uses = part.use_count();
    ComPtr<IFigure> figure = testing_support::FigureApi(part);
    EXPECT_GT(part.use_count(), uses);
    {
        ComPtr<INObject> object(figure);  // a query: the same wrapper, a second reference
        EXPECT_EQ(RefCount(figure.Get()), 2u);
        EXPECT_EQ(RefCount(object.Get()), 2u);
    }
    EXPECT_EQ(RefCount(figure.Get()), 1u);
    figure = nullptr;
    EXPECT_EQ(part.use_count(), uses);
    // Destroying a wrapper only lets go of the part; the host object must not be deleted with it.
    EXPECT_EQ(twin->deleteCalls, 0);
    EXPECT_EQ(part->GetReference(), twin->reference);
}

TEST(WrapperLifetime, AWrapperKeepsItsObjectAliveAfterEveryOtherHolderLetGo) {
    auto twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);
    part->objectName = u"Деталь";
    // A weak pointer watches the part without keeping it alive.
    std::weak_ptr<Figure> watch = part;
    // The part is moved in, which leaves the wrapper as its only owner. With a copy the local
    // pointer would keep the part alive and the last check would fail.
    ComPtr<IFigure> figure = testing_support::FigureApi(std::move(part));
    EXPECT_FALSE(watch.expired());
    std::u16string name;
    figure->GetName(&name);
    EXPECT_EQ(name, u"Деталь");
    figure = nullptr;
    EXPECT_TRUE(watch.expired());
}

TEST(WrapperHandOut, EveryHandOutIsANewWrapperAndNoObjectGivesNull) {
    FigurePtr part = MakeFigure(FakeMacroObject::Make());
    ComPtr<IFigure> a = testing_support::FigureApi(part);
    ComPtr<IFigure> b = testing_support::FigureApi(part);
    EXPECT_NE(a.Get(), b.Get());
    // Identity belongs to the wrapper and not to the part. Whether two interfaces stand for one
    // part can be seen from FigureOf, as the next line does.
    EXPECT_FALSE(SameObject(a.Get(), b.Get()));
    EXPECT_EQ(NAPIFigure::FigureOf(a.Get()), NAPIFigure::FigureOf(b.Get()));
    EXPECT_EQ(testing_support::FigureApi(nullptr), nullptr);
}

TEST(NObjectFromApi, GivesThePartOrSheetAndNothingForOtherKinds) {
    using namespace testing_support;
    FigurePtr part = MakeFigure(FakeMacroObject::Make());
    SheetPtr sheet = std::make_shared<Sheet>(FakeMacroObject::Make());
    ComPtr<INObject> figureObject(FigureApi(part));
    ComPtr<INObject> sheetObject(SheetApi(sheet));
    ComPtr<INObject> bridgeObject(JumperApi(MakeJumper(FakeMacroObject::Make())));
    ComPtr<INObject> remnantObject(WasteApi(MakeWaste(FakeMacroObject::Make())));

    EXPECT_EQ(NObjectFromApi(figureObject.Get()), part);
    EXPECT_EQ(NObjectFromApi(sheetObject.Get()), sheet);
    EXPECT_EQ(NObjectFromApi(bridgeObject.Get()), nullptr);
    EXPECT_EQ(NObjectFromApi(remnantObject.Get()), nullptr);
    EXPECT_EQ(NObjectFromApi(nullptr), nullptr);
    // The conversion works on borrowed pointers. Each count is still the one reference of the
    // ComPtr above, so nothing was taken or released on the way.
    for (INObject* object : {figureObject.Get(), sheetObject.Get(), bridgeObject.Get(), remnantObject.Get()})
        EXPECT_EQ(RefCount(object), 1u) << "the interface keeps its references";
}

}  // namespace
}  // namespace nesting
