// The model interface's slots that hand model objects out and take them in, counted on the
// wrappers: every result a new wrapper of the object's type with one reference, in model order;
// every argument released once by the callee, which reached the model operation.
#include "model/api/tests/model_interface_drawing_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nesting {
namespace {

using testing_support::AsObjectPtrs;
using testing_support::AsObjects;
using testing_support::ModelInterfaceOnDrawing;
using testing_support::ObjectBehind;
using testing_support::RefCount;

using Objects = std::vector<ComPtr<INObject>>;

// One row of the hand-out table. The test runs prepare, then call, then expected, then call again,
// and compares both results with the model's own objects.
struct HandOutCase {
    // Becomes the last part of the test name, so it must be unique within the table and hold only
    // letters, digits or underscores.
    const char* name;
    // Stored as a pointer, so the IID it refers to must still exist when the test runs, long after
    // the table is built.
    const IID* typed;  // the typed interface every result answers
    // May be null when the drawing needs no change; otherwise it runs once, before the first call.
    std::function<void(NestingModel&)> prepare;
    std::function<Objects(INestingModel&, NestingModel&)> call;
    std::function<std::vector<NObjectPtr>(NestingModel&)> expected;  // read after the first call
};

class HandOuts : public ModelInterfaceOnDrawing, public ::testing::WithParamInterface<HandOutCase> {};

// The wrappers of the first call stay alive in first while the second call runs. Were they freed
// earlier, a new wrapper could land at an old address and look like the same object.
TEST_P(HandOuts, GiveNewWrappersWithOneReferenceInModelOrder) {
    const HandOutCase& c = GetParam();
    // A row's nullptr gives an empty std::function, and calling that would throw.
    if (c.prepare) c.prepare(*model);
    const Objects first = c.call(*api, *model);
    const std::vector<NObjectPtr> expected = c.expected(*model);
    const Objects second = c.call(*api, *model);
    // With nothing expected the loop below would run zero times and the test would pass without
    // checking anything. The size checks that follow also stop the test, because the loop indexes
    // all three lists with one counter.
    ASSERT_FALSE(expected.empty()) << "the drawing holds objects for this slot";
    ASSERT_EQ(first.size(), expected.size());
    ASSERT_EQ(second.size(), expected.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Read before QueryInterface adds a reference. A count of one means the ComPtr in first is
        // the sole owner, so neither the slot nor the conversion in the row left a reference
        // behind.
        EXPECT_EQ(RefCount(first[i].Get()), 1u) << i;
        EXPECT_EQ(ObjectBehind(first[i].Get()), expected[i]) << i;
        EXPECT_FALSE(SameObject(first[i].Get(), second[i].Get())) << "every call makes new wrappers";
        void* typed = nullptr;
        EXPECT_EQ(first[i]->QueryInterface(*c.typed, &typed), S_OK);
        // The type behind the void pointer is known only through the IID at run time, so the
        // reference from QueryInterface is given back through the INObject pointer. This relies on
        // both interfaces sharing one count.
        if (typed) static_cast<INObject*>(first[i].Get())->Release();
    }
}

// The reference as the int that the Find slots and SnapPointToObject take.
int RefOf(const NObjectPtr& object) { return static_cast<int>(object->GetReference()); }

// The rows are built before a fixture exists, so they capture no model and get it as an argument
// when the test runs. Slots that fill a typed list go through AsObjects, so that one test body can
// compare every row.
std::vector<HandOutCase> HandOutCases() {
    // Leaves figures[1] and sheets[0] unselected, so a slot that returned the whole list would
    // fail. For bridges and remnants the selected set is expected to equal the full list.
    auto selectSome = [](NestingModel& m) {
        m.figures[0]->SetSelected(true);
        m.figures[2]->SetSelected(true);
        m.sheets[1]->SetSelected(true);
        m.bridges[0]->SetSelected(true);
        m.remnants[0]->SetSelected(true);
    };
    return {
        {"GetFigures", &IidOf<IFigure>(), nullptr,
         [](INestingModel& api, NestingModel&) {
             InterfaceList<INObject> out;
             api.GetFigures(&out);
             return out;
         },
         [](NestingModel& m) { return AsObjectPtrs(m.figures); }},
        {"GetBridges", &IidOf<IJumper>(), nullptr,
         [](INestingModel& api, NestingModel&) {
             InterfaceList<INObject> out;
             api.GetBridges(&out);
             return out;
         },
         [](NestingModel& m) { return AsObjectPtrs(m.bridges); }},
        {"GetRemnants", &IidOf<IWaste>(), nullptr,
         [](INestingModel& api, NestingModel&) {
             InterfaceList<INObject> out;
             api.GetRemnants(&out);
             return out;
         },
         [](NestingModel& m) { return AsObjectPtrs(m.remnants); }},
        {"GetSheets", &IidOf<ISheet>(), nullptr,
         [](INestingModel& api, NestingModel&) {
             InterfaceList<INObject> out;
             api.GetSheets(&out);
             return out;
         },
         [](NestingModel& m) { return AsObjectPtrs(m.sheets); }},
        {"GetSelectedSheets", &IidOf<ISheet>(), selectSome,
         [](INestingModel& api, NestingModel&) {
             // The typed list is a local that dies when the lambda returns, so only the converted
             // pointers still hold the wrappers when the count is read.
             InterfaceList<ISheet> out;
             api.GetSelectedSheets(&out);
             return AsObjects(out);
         },
         [](NestingModel& m) { return std::vector<NObjectPtr>{m.sheets[1]}; }},
        {"GetSelectedFigures", &IidOf<IFigure>(), selectSome,
         [](INestingModel& api, NestingModel&) {
             InterfaceList<IFigure> out;
             api.GetSelectedFigures(&out);
             return AsObjects(out);
         },
         [](NestingModel& m) { return std::vector<NObjectPtr>{m.figures[0], m.figures[2]}; }},
        {"GetSelectedBridges", &IidOf<IJumper>(), selectSome,
         [](INestingModel& api, NestingModel&) {
             InterfaceList<IJumper> out;
             api.GetSelectedBridges(&out);
             return AsObjects(out);
         },
         [](NestingModel& m) { return AsObjectPtrs(m.bridges); }},
        {"GetSelectedRemnants", &IidOf<IWaste>(), selectSome,
         [](INestingModel& api, NestingModel&) {
             InterfaceList<IWaste> out;
             api.GetSelectedRemnants(&out);
             return AsObjects(out);
         },
         [](NestingModel& m) { return AsObjectPtrs(m.remnants); }},
        {"GetFiguresByName", &IidOf<IFigure>(), nullptr,
         [](INestingModel& api, NestingModel&) {
             InterfaceList<INObject> out;
             // The name is expected to match two parts, figures[0] and figures[1], so this row
             // checks the order of the matches as well as the filter.
             api.GetFiguresByName(&out, u"plate");
             return out;
         },
         [](NestingModel& m) { return std::vector<NObjectPtr>{m.figures[0], m.figures[1]}; }},
        {"GetFiguresByThickness", &IidOf<IFigure>(), nullptr,
         [](INestingModel& api, NestingModel&) {
             InterfaceList<INObject> out;
             api.GetFiguresByThickness(&out, 3.0);
             return out;
         },
         [](NestingModel& m) { return std::vector<NObjectPtr>{m.figures[2]}; }},
        {"GroupIdenticalFigures", &IidOf<IFigure>(), nullptr,
         [](INestingModel& api, NestingModel&) {
             std::vector<InterfaceList<IFigure>> groups;
             api.GroupIdenticalFigures(&groups);
             // A non-fatal check, since gtest's ASSERT macros need a function returning void and
             // this lambda returns the objects.
             EXPECT_EQ(groups.size(), 2u);
             Objects all;
             // The groups are joined one after another and must give the model's full figure list
             // in its order. A part missing from the groups, or present in two of them, would
             // therefore show up in the comparison.
             for (const auto& group : groups)
                 for (ComPtr<INObject>& p : AsObjects(group)) all.push_back(std::move(p));
             return all;
         },
         [](NestingModel& m) { return AsObjectPtrs(m.figures); }},
        {"GetUsableRemnants", &IidOf<IWaste>(), [](NestingModel& m) { m.BuildRectangularRemnants(); },
         [](INestingModel& api, NestingModel&) {
             InterfaceList<INObject> out;
             api.GetUsableRemnants(&out);
             return out;
         },
         [](NestingModel& m) {
             // The rectangles built are usable, the picked region is not a rectangle.
             std::vector<WastePtr> usable;
             m.GetUsableRemnants(usable);
             // Shows that the filter drops something; if every remnant were usable, a slot that
             // skipped the filter would pass too.
             EXPECT_LT(usable.size(), m.remnants.size());
             return AsObjectPtrs(usable);
         }},
        {"FindFigureByReference", &IidOf<IFigure>(), nullptr,
         [](INestingModel& api, NestingModel& m) { return AsObjects(api.FindFigureByReference(RefOf(m.figures[1]))); },
         [](NestingModel& m) { return std::vector<NObjectPtr>{m.figures[1]}; }},
        {"FindRemnantByReference", &IidOf<IWaste>(), nullptr,
         [](INestingModel& api, NestingModel& m) { return AsObjects(api.FindRemnantByReference(RefOf(m.remnants[0]))); },
         [](NestingModel& m) { return AsObjectPtrs(m.remnants); }},
        {"FindBridgeByReference", &IidOf<IJumper>(), nullptr,
         [](INestingModel& api, NestingModel& m) { return AsObjects(api.FindBridgeByReference(RefOf(m.bridges[0]))); },
         [](NestingModel& m) { return AsObjectPtrs(m.bridges); }},
        {"SnapPointToAPart", &IidOf<IFigure>(), [](NestingModel& m) { m.sheets[0]->ActivateView(); },
         [](INestingModel& api, NestingModel& m) {
             // The slot writes the snapped point back through the pointers: x moves from 118 to
             // 120 and y stays at 45. Both are locals, so the second call starts from 118 again
             // and not from the snapped point.
             double x = 118, y = 45;
             Objects out = AsObjects(api.SnapPointToObject(RefOf(m.figures[0]), &x, &y, 5, 2));
             EXPECT_NEAR(x, 120, 1e-6);
             EXPECT_NEAR(y, 45, 1e-6);
             return out;
         },
         [](NestingModel& m) { return std::vector<NObjectPtr>{m.figures[0]}; }},
        {"SnapPointToASheet", &IidOf<ISheet>(), [](NestingModel& m) { m.sheets[0]->ActivateView(); },
         [](INestingModel& api, NestingModel& m) {
             // Here x moves by the same distance, from 998 to 1000, but the object expected back
             // is the sheet and not a part.
             double x = 998, y = 250;
             Objects out = AsObjects(api.SnapPointToObject(RefOf(m.sheets[0]), &x, &y, 5, 1));
             EXPECT_NEAR(x, 1000, 1e-6);
             return out;
         },
         [](NestingModel& m) { return std::vector<NObjectPtr>{m.sheets[0]}; }},
    };
}

INSTANTIATE_TEST_SUITE_P(Slots, HandOuts, ::testing::ValuesIn(HandOutCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The slots that make an object hand it out with one reference: a new part (listed only when it has
// an outline), a bridge without a host object, a remnant in the drawing but not listed.
TEST_F(ModelInterfaceOnDrawing, NewObjectsComeWithOneReference) {
    // Taken before anything is added, so the checks below compare with the drawing's own number of
    // parts.
    const std::size_t parts = api->GetFigureCount();
    const PartRecord washer = Record("washer.zdg", [](Fragment& f) { f.Circle(0, 0, 30); });
    ComPtr<IFigure> added = api->AddFigure(&washer);
    ASSERT_TRUE(added);
    EXPECT_EQ(RefCount(added.Get()), 1u);
    EXPECT_EQ(api->GetFigureCount(), parts + 1);
    // A listed part goes to the end of the model's list.
    EXPECT_EQ(ObjectBehind(added.Get()), model->figures.back());

    // A single line from (0, 0) to (10, 0) closes no shape, unlike the circle above, so the part
    // has no outline.
    const PartRecord empty = Record("empty.zdg", [](Fragment& f) { f.Line(0, 0, 10, 0); });
    ComPtr<IFigure> unlisted = api->AddFigure(&empty);
    ASSERT_TRUE(unlisted) << "a part without an outline is handed out";
    EXPECT_EQ(RefCount(unlisted.Get()), 1u);
    // The one extra part is still the washer.
    EXPECT_EQ(api->GetFigureCount(), parts + 1) << "but not listed";

    ComPtr<IJumper> bridge = api->CreateBridge(5000, 5000, 12, static_cast<int>(JumperType::Start), true);
    ASSERT_TRUE(bridge);
    EXPECT_EQ(RefCount(bridge.Get()), 1u);
    // The starting values 0 and false differ from the expected 12 and true, so a getter that
    // returns S_OK without writing its result fails below.
    double width = 0;
    int type = -1;
    bool normal = false;
    EXPECT_EQ(bridge->GetWidth(&width), S_OK);
    EXPECT_EQ(bridge->GetType(&type), S_OK);
    EXPECT_EQ(bridge->GetNormalToContour(&normal), S_OK);
    EXPECT_EQ(width, 12);
    EXPECT_EQ(type, static_cast<int>(JumperType::Start));
    EXPECT_TRUE(normal);
    EXPECT_EQ(bridge->GetReference(), 0) << "no host object yet";
    // Still the one bridge of the drawing: creating a bridge doesn't list it, which is left to
    // AddBridge.
    EXPECT_EQ(api->GetBridgeCount(), 1u);

    // CreateRemnantAtPoint takes a point but no sheet, so the view of the sheet meant has to be
    // activated first.
    model->sheets[1]->ActivateView();
    ComPtr<IWaste> remnant = api->CreateRemnantAtPoint(700, 250);
    ASSERT_TRUE(remnant);
    EXPECT_EQ(RefCount(remnant.Get()), 1u);
    // Unlike the new bridge, the remnant already has a nonzero reference, although the count on
    // the next line shows it isn't listed.
    EXPECT_NE(remnant->GetReference(), 0);
    EXPECT_EQ(api->GetRemnantCount(), 1u);
    EXPECT_EQ(api->CreateRemnantAtPoint(-5000, -5000), nullptr) << "a point on no sheet";
}

TEST_F(ModelInterfaceOnDrawing, SelectedCompoundsAreOnlyTheCompoundParts) {
    const PartRecord triangle = TriangleRecord("tri.zdg", 120, 60, 2);
    api->AddFigure(&triangle);
    api->PrepareFigures();
    api->PairParts();
    // Pairing has to leave a compound at the end of the list. Without one the checks below would
    // have nothing to tell apart, so the test stops here.
    ASSERT_EQ(model->figures.back()->kind, static_cast<std::int32_t>(ObjectKind::CompoundFigure));
    // With every part selected, the two slots can differ only by the kind of part: one compound
    // from the first, the full list from the second.
    for (const FigurePtr& part : model->figures) part->SetSelected(true);
    InterfaceList<IFigure> compounds, selected;
    api->GetSelectedCompounds(&compounds);
    api->GetSelectedFigures(&selected);
    ASSERT_EQ(compounds.size(), 1u);
    EXPECT_EQ(ObjectBehind(compounds[0].Get()), model->figures.back());
    EXPECT_EQ(RefCount(compounds[0].Get()), 1u);
    EXPECT_EQ(selected.size(), model->figures.size());
}

// One row of the take-in table: argument makes the wrapper, call hands it to the slot under test,
// and measure is read before and after to see whether the model changed by change.
struct TakeInCase {
    const char* name;
    // The argument, and the call that hands it over with the one reference it carries.
    std::function<ComPtr<INObject>(INestingModel&, NestingModel&)> argument;
    std::function<void(INestingModel&, InterfaceArg<INObject>)> call;
    std::function<std::size_t(NestingModel&)> measure;
    int change;
};

class TakeIns : public ModelInterfaceOnDrawing, public ::testing::WithParamInterface<TakeInCase> {};

// The typed interface of the argument, carrying one reference of its own.
template <class I>
InterfaceArg<I> Typed(InterfaceArg<INObject> object) {
    // The inner ComPtr takes a reference of its own to the object and is then converted to the
    // typed interface. The reference carried by the parameter isn't used up by this and remains
    // the parameter's to release.
    return InterfaceArg<I>(ComPtr<I>(ComPtr<INObject>(object.Get())));
}

// The count goes from 1 to 3 by the two AddRef calls, to 2 once the call has released its
// reference, and to 1 after the explicit Release. The last reference belongs to the ComPtr.
TEST_P(TakeIns, ReleaseTheArgumentOnceAndReachTheModel) {
    const TakeInCase& c = GetParam();
    ComPtr<INObject> argument = c.argument(*api, *model);
    ASSERT_TRUE(argument);
    // Measured after the argument is made, so that only the call under test can account for the
    // change.
    const std::size_t before = c.measure(*model);
    // One reference for the call, one held back so that a second release would show as a count.
    argument->AddRef();
    argument->AddRef();
    // Also proves that the argument arrived with exactly one reference, without which the count
    // after the call would mean nothing.
    ASSERT_EQ(RefCount(argument.Get()), 3u);
    // Adopt takes over one of the references added above without adding another, which leaves it
    // to the call to release it.
    c.call(*api, InterfaceArg<INObject>::Adopt(argument.Get()));
    EXPECT_EQ(RefCount(argument.Get()), 2u) << "released exactly once";
    argument->Release();
    // The sum is done in int because change can be negative: one bridge before and a change of -1
    // give 0.
    EXPECT_EQ(c.measure(*model), static_cast<std::size_t>(static_cast<int>(before) + c.change));
}

std::vector<TakeInCase> TakeInCases() {
    // Turns a list slot into an argument maker that returns the last wrapper of the list, which
    // therefore mustn't be empty. The list is destroyed on return, so the copied ComPtr holds the
    // wrapper's only reference.
    auto listed = [](auto member) {
        return [member](INestingModel& api, NestingModel&) {
            InterfaceList<INObject> out;
            (api.*member)(&out);
            return out.back();
        };
    };
    return {
        {"RemoveSheet", listed(&INestingModel::GetSheets),
         [](INestingModel& api, InterfaceArg<INObject> o) { api.RemoveSheet(Typed<ISheet>(std::move(o))); },
         [](NestingModel& m) { return m.sheets.size(); }, -1},
        {"RemoveFigure", listed(&INestingModel::GetFigures),
         [](INestingModel& api, InterfaceArg<INObject> o) { api.RemoveFigure(Typed<IFigure>(std::move(o))); },
         [](NestingModel& m) { return m.figures.size(); }, -1},
        {"RemoveRemnant", listed(&INestingModel::GetRemnants),
         [](INestingModel& api, InterfaceArg<INObject> o) { api.RemoveRemnant(Typed<IWaste>(std::move(o))); },
         [](NestingModel& m) { return m.remnants.size(); }, -1},
        {"AddRemnant",
         [](INestingModel& api, NestingModel& m) {
             // Needed before the remnant can be made at a bare point; the remnant stays unlisted
             // until AddRemnant, so the measured count rises by one.
             m.sheets[1]->ActivateView();
             return ComPtr<INObject>(api.CreateRemnantAtPoint(700, 250));
         },
         [](INestingModel& api, InterfaceArg<INObject> o) { api.AddRemnant(Typed<IWaste>(std::move(o))); },
         [](NestingModel& m) { return m.remnants.size(); }, +1},
        {"RemoveBridge", listed(&INestingModel::GetBridges),
         [](INestingModel& api, InterfaceArg<INObject> o) { api.RemoveBridge(Typed<IJumper>(std::move(o))); },
         [](NestingModel& m) { return m.bridges.size(); }, -1},
        {"AddBridge",
         [](INestingModel& api, NestingModel&) {
             // The new bridge isn't in the model's list yet, so measure sees the increase only
             // from AddBridge.
             return ComPtr<INObject>(api.CreateBridge(0, 0, 10, static_cast<int>(JumperType::Break), false));
         },
         [](INestingModel& api, InterfaceArg<INObject> o) { api.AddBridge(Typed<IJumper>(std::move(o)), 0); },
         [](NestingModel& m) { return m.bridges.size(); }, +1},
    };
}

INSTANTIATE_TEST_SUITE_P(Slots, TakeIns, ::testing::ValuesIn(TakeInCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nesting
