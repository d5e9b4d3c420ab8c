// The model interface as a reference-counted object: what it answers, one count, the release that
// destroys the model, wrappers that outlive it, null out pointers and the slots that do nothing.
#include "model/api/napi_model.h"
#include "model/api/tests/wrapper_probes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nesting {
namespace {

using testing_support::FakeMacroObject;
using testing_support::FakeTwin;
using testing_support::RefCount;

// The cast to NAPIModel holds because the tests here obtain their interface from
// CreateNestingModelApi. The result is a plain reference into the object behind the interface and
// adds no count, so it may be used only while the interface is still held.
NestingModel& ModelOf(const ComPtr<INestingModel>& api) { return static_cast<NAPIModel*>(api.Get())->Model(); }

TEST(ModelInterface, AnswersOnlyItsOwnInterfaceAndIUnknownOnOneCount) {
    ComPtr<INestingModel> api = CreateNestingModelApi();
    ASSERT_TRUE(api);
    EXPECT_EQ(RefCount(api.Get()), 1u);

    void* unknown = nullptr;
    ASSERT_EQ(api->QueryInterface(IidOf<IUnknown>(), &unknown), S_OK);
    // A query hands back an untyped pointer, so both sides are brought to IUnknown before they are
    // compared.
    EXPECT_EQ(static_cast<IUnknown*>(unknown), static_cast<IUnknown*>(api.Get()));
    void* again = nullptr;
    ASSERT_EQ(api->QueryInterface(IidOf<INestingModel>(), &again), S_OK);
    EXPECT_EQ(again, api.Get());
    // One reference from creation and one for each of the two successful queries make 3. The two
    // releases below bring the count back to 1, which the last line of the test checks again after
    // the refused queries.
    EXPECT_EQ(RefCount(api.Get()), 3u);
    static_cast<IUnknown*>(unknown)->Release();
    static_cast<INestingModel*>(again)->Release();

    for (const IID& other : {IidOf<INObject>(), IidOf<ISheet>(), IidOf<IFigure>(), IidOf<IJumper>(), IidOf<IWaste>()}) {
        // The non-null start value shows that a refused query itself writes null and does not just
        // leave the pointer as it was.
        void* out = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(api->QueryInterface(other, &out), E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
    }
    // IUnknown is an interface the model answers, so E_POINTER here can only come from the missing
    // out pointer.
    EXPECT_EQ(api->QueryInterface(IidOf<IUnknown>(), nullptr), E_POINTER);
    EXPECT_EQ(RefCount(api.Get()), 1u);
}

TEST(ModelInterface, TheLastReleaseDestroysTheModelOnceAndWrappersOutliveIt) {
    // Live objects are compared with the counts at the start, so wrappers or models that other
    // tests hold do not disturb the result.
    const int modelsBefore = NAPIModel::LiveCount();
    const int wrappersBefore = NAPIObject::LiveCount();
    ComPtr<INestingModel> api = CreateNestingModelApi();
    EXPECT_EQ(NAPIModel::LiveCount(), modelsBefore + 1);

    FakeTwin twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);
    part->thickness = 4;
    // The part goes straight into the model's list, which gives GetFigures exactly one object to
    // wrap.
    ModelOf(api).figures.push_back(part);
    InterfaceList<INObject> figures;
    api->GetFigures(&figures);
    ASSERT_EQ(figures.size(), 1u);

    // AddRef and Release return the new count. The pair goes from 1 to 2 and back, and the model
    // must survive it because one reference is still held.
    EXPECT_EQ(api->AddRef(), 2u);
    EXPECT_EQ(api->Release(), 1u);
    EXPECT_EQ(NAPIModel::LiveCount(), modelsBefore + 1);
    // This gives up the last reference. The list still holds a figure wrapper at this moment, and
    // that must not keep the model alive.
    api = nullptr;
    EXPECT_EQ(NAPIModel::LiveCount(), modelsBefore);

    // The wrapper still reaches its part, and the part still its twin.
    ComPtr<IFigure> figure(figures.front());
    double thickness = 0;
    EXPECT_EQ(figure->GetThickness(&thickness), S_OK);
    EXPECT_EQ(thickness, 4);
    // The test holds the same part through its own pointer, so a name set through the wrapper can
    // be read directly on the part.
    figure->SetName(u"kept");
    EXPECT_EQ(part->objectName, u"kept");
    EXPECT_EQ(figure->GetReference(), static_cast<int>(twin->reference));
    EXPECT_EQ(twin->deleteCalls, 0) << "destroying the model leaves the drawing alone";
    // The local pointer and the list each hold a reference to the same wrapper, so both must let
    // go before the wrapper count returns to its start value.
    figure = nullptr;
    figures.clear();
    EXPECT_EQ(NAPIObject::LiveCount(), wrappersBefore);
}

// Null out pointers and null records do nothing and give null, false or an empty value.
TEST(ModelInterface, NullPointersDoNothing) {
    ComPtr<INestingModel> api = CreateNestingModelApi();
    NestingModel& model = ModelOf(api);
    model.figures.push_back(MakeFigure(FakeMacroObject::Make()));
    // The model gets values that can be told from empty ones, so that a call which wrongly writes
    // something shows up in the checks below.
    model.sheetMaterial = u"Ст3";
    model.labelHeight = 2.5;
    model.adapters = {{u"trim", true}};

    api->GetFigures(nullptr);
    api->GetBridges(nullptr);
    api->GetRemnants(nullptr);
    api->GetSheets(nullptr);
    api->GetSelectedSheets(nullptr);
    api->GetSelectedFigures(nullptr);
    api->GetSelectedBridges(nullptr);
    api->GetSelectedRemnants(nullptr);
    api->GetSelectedCompounds(nullptr);
    api->GetFiguresByName(nullptr, u"x");
    api->GetFiguresByThickness(nullptr, 1.0);
    api->GroupIdenticalFigures(nullptr);
    api->GetUsableRemnants(nullptr);
    api->GetSheetMaterial(nullptr);
    api->GetScaleText(nullptr);
    api->GetStyleLibraryPath(nullptr);
    EXPECT_EQ(api->GetSheetName(nullptr, 0), u"");
    // The answer is returned as well as written to the out pointer, so with a null pointer the
    // model's adapters still come back as the return value.
    EXPECT_EQ(api->GetAdapters(nullptr), model.adapters);
    EXPECT_EQ(api->AddFigure(nullptr), nullptr);
    EXPECT_EQ(model.figures.size(), 1u);
    api->SetModelParams(nullptr);
    EXPECT_EQ(model.labelHeight, 2.5);
    double y = 0;
    // Each coordinate is null once while the other is valid, so neither check can stand in for the
    // other.
    EXPECT_EQ(api->SnapPointToObject(1, nullptr, &y, 10, 2), nullptr);
    EXPECT_EQ(api->SnapPointToObject(1, &y, nullptr, 10, 2), nullptr);
    api->RemoveSheet(nullptr);
    api->RemoveFigure(nullptr);
    api->AddRemnant(nullptr);
    api->RemoveRemnant(nullptr);
    api->AddBridge(nullptr, 0);
    api->RemoveBridge(nullptr);
    // The count is checked again because the removals above ran after the first check.
    EXPECT_EQ(model.figures.size(), 1u);
    EXPECT_TRUE(model.remnants.empty());
    EXPECT_TRUE(model.bridges.empty());
}

// Wrappers over no object taken in do nothing, as a null argument does.
TEST(ModelInterface, EmptyWrappersTakenInDoNothing) {
    using testing_support::EmptyWrapper;
    ComPtr<INestingModel> api = CreateNestingModelApi();
    NestingModel& model = ModelOf(api);
    model.figures.push_back(MakeFigure(FakeMacroObject::Make()));
    // These differ from a null argument: the interface pointer is valid and can be queried, but no
    // model object stands behind it.
    ComPtr<IFigure> figure = EmptyWrapper<NAPIFigure, IFigure>();
    ComPtr<IWaste> remnant = EmptyWrapper<NAPIWaste, IWaste>();
    ComPtr<IJumper> bridge = EmptyWrapper<NAPIJumper, IJumper>();
    ComPtr<ISheet> sheet = EmptyWrapper<NAPISheet, ISheet>();
    api->RemoveFigure(figure);
    api->AddRemnant(remnant);
    api->AddBridge(bridge, 3);
    api->RemoveSheet(sheet);
    EXPECT_EQ(model.figures.size(), 1u);
    EXPECT_TRUE(model.remnants.empty());
    EXPECT_TRUE(model.bridges.empty());
    // Only the local pointer still holds each wrapper, so the calls above released what they took
    // and the model kept nothing.
    for (IUnknown* p : std::initializer_list<IUnknown*>{figure.Get(), remnant.Get(), bridge.Get(), sheet.Get()})
        EXPECT_EQ(RefCount(p), 1u);
}

// The three slots that do nothing keep their places and touch neither the model nor its objects.
TEST(ModelInterface, TheEmptySlotsDoNothing) {
    ComPtr<INestingModel> api = CreateNestingModelApi();
    NestingModel& model = ModelOf(api);
    FakeTwin twin = FakeMacroObject::Make();
    twin->x = 12;
    model.figures.push_back(MakeFigure(twin));
    // Copying the model into its base type keeps just the parameter block. The byte comparison at
    // the end then covers the whole block without naming its fields.
    const ModelParams before = model;
    api->CompleteOptimization();
    api->OptimizeStep(3);
    api->FinishLoading();
    EXPECT_EQ(model.figures.size(), 1u);
    EXPECT_EQ(twin->x, 12);
    // The counters are added up so that one check covers them all: a single save, delete, view
    // move or selection makes the sum differ from zero.
    EXPECT_EQ(twin->saveCalls + twin->deleteCalls + twin->moveToViewCalls + twin->selectCalls, 0);
    EXPECT_EQ(std::memcmp(&before, static_cast<ModelParams*>(&model), sizeof before), 0);
}

TEST(ModelInterface, ParameterBlockAndReportRowsAreTheModelsOwn) {
    ComPtr<INestingModel> api = CreateNestingModelApi();
    NestingModel& model = ModelOf(api);
    // The pointers themselves are compared, so the interface must give out the model's own block
    // and not a copy. The same holds for the report rows below.
    EXPECT_EQ(api->GetModelParams(), static_cast<ModelParams*>(&model));
    ModelParams params = model;
    params.labelHeight = 7;
    params.remnantLayerColor = 0x123456;
    // The changes to the local block reach the model only through this call.
    api->SetModelParams(&params);
    EXPECT_EQ(model.labelHeight, 7);
    EXPECT_EQ(api->GetRemnantLayerColor(), 0x123456);
    EXPECT_EQ(api->GetReportRows(), &model.reportRows);

    std::map<std::u16string, bool> adapters{{u"trim", true}, {u"merge", false}};
    api->SetAdapters(adapters);
    EXPECT_EQ(model.adapters, adapters);
    // The stale entry must be gone afterwards, which shows that the out map is replaced and not
    // merged into.
    std::map<std::u16string, bool> out{{u"stale", true}};
    EXPECT_EQ(api->GetAdapters(&out), adapters);
    EXPECT_EQ(out, adapters);
}

}  // namespace
}  // namespace nesting
