#pragma once
// A model driven through its interface on a stand-in drawing: two 1000 x 500 sheets, two plates
// (one on each sheet) and a bar of another thickness on no sheet, a bridge from the first plate to
// the first sheet's edge, and a remnant picked on the first sheet.
#include "model/api/napi_model.h"
#include "model/api/tests/wrapper_probes.h"
#include "model/tests/model_fixture.h"

namespace nesting::testing_support {

class ModelInterfaceOnDrawing : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        wrappersBefore = NAPIObject::LiveCount();
        api = CreateNestingModelApi();
        model = &static_cast<NAPIModel*>(api.Get())->Model();
        api->SetSheetLength(1000);
        api->SetSheetWidth(500);
        api->AddSheet();
        api->AddSheet();
        const PartRecord plate = BoxRecord("plate.zdg", 100, 50, 2);
        PartRecord bar = BoxRecord("bar.zdg", 200, 20);
        bar.thickness = 3;
        api->AddFigure(&plate);
        api->AddFigure(&bar);
        api->PrepareFigures();
        PutOn(model->figures[0], 0, 20, 20);
        PutOn(model->figures[1], 1, 20, 20);

        model->sheets[0]->ActivateView();
        ComPtr<IJumper> bridge = api->CreateBridge(0, 0, 10, static_cast<int>(JumperType::DoubleBridge), false);
        bridge->SetFirstPoint(120, 30);
        bridge->SetSecondPoint(1000, 30);
        api->AddBridge(bridge, 0);
        api->AddRemnant(api->CreateRemnantAtPoint(700, 250));
        api->SetRemnantMinSide(10);
    }
    void TearDown() override {
        api = nullptr;
        EXPECT_EQ(NAPIObject::LiveCount(), wrappersBefore) << "every wrapper handed out was released";
        ModelFixture::TearDown();
    }

    // Puts the part on the sheet with the lower-left corner of its outline at (x, y).
    void PutOn(const FigurePtr& part, std::size_t sheet, double x, double y) {
        part->MoveToView(model->sheets[sheet]->GetViewNumber(), false);
        const NRect box = part->outerContours.front()->BoundingBox();
        part->Transform(x - box.minX, y - box.minY, 0, false);
        part->sheet = model->sheets[sheet];
    }

    ComPtr<INestingModel> api;
    NestingModel* model = nullptr;
    int wrappersBefore = 0;
};

// The model object behind any of this program's wrappers.
inline NObjectPtr ObjectBehind(INObject* object) {
    auto* wrapper = dynamic_cast<NAPIObject*>(object);
    return wrapper ? wrapper->GetObject() : nullptr;
}

template <class I>
std::vector<ComPtr<INObject>> AsObjects(const InterfaceList<I>& list) {
    std::vector<ComPtr<INObject>> objects;
    for (const ComPtr<I>& p : list) objects.push_back(ComPtr<INObject>(p));
    return objects;
}

template <class I>
std::vector<ComPtr<INObject>> AsObjects(const ComPtr<I>& single) {
    std::vector<ComPtr<INObject>> objects;
    if (single) objects.push_back(ComPtr<INObject>(single));
    return objects;
}

template <class T>
std::vector<NObjectPtr> AsObjectPtrs(const std::vector<std::shared_ptr<T>>& list) {
    return std::vector<NObjectPtr>(list.begin(), list.end());
}

}  // namespace nesting::testing_support
