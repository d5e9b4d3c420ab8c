#pragma once
// A nesting model over a stand-in drawing: part fragments saved as files, records that name them,
// and the settings the model reads back at their defaults.
#include "host/macro/tests/macro_fixture.h"
#include "model/nesting_model.h"
#include "model/nesting_setting.h"
#include "standin/host_state.h"

#include <string>
#include <vector>

namespace nesting::testing_support {

class ModelFixture : public nesting::testing::MacroFixture {
protected:
    void SetUp() override {
        MacroFixture::SetUp();
        static_cast<ConfigParams&>(GlobalNestingSetting) = ConfigParams{};
    }
    void TearDown() override {
        static_cast<ConfigParams&>(GlobalNestingSetting) = ConfigParams{};
        MacroFixture::TearDown();
    }

    // A record of a part drawn as a fragment file of that name.
    template <class Draw>
    PartRecord Record(const char* file, Draw draw, int copies = 1, double thickness = 0.0,
                      std::u16string material = u"") {
        return PartRecord{SaveFragment(file, draw), std::move(material), copies, thickness};
    }
    PartRecord BoxRecord(const char* file, double w, double h, int copies = 1) {
        return Record(file, [w, h](Fragment& f) { f.Box(0, 0, w, h); }, copies);
    }
    // A right triangle with its legs on the axes.
    PartRecord TriangleRecord(const char* file, double a, double b, int copies = 1) {
        return Record(file, [a, b](Fragment& f) {
            f.Line(0, 0, a, 0);
            f.Line(a, 0, 0, b);
            f.Line(0, b, 0, 0);
        }, copies);
    }

    // The sheets of most model tests: 1000 x 500, 10 thick.
    static void UseSmallSheets(NestingModel& model) {
        model.sheetLength = 1000;
        model.sheetWidth = 500;
        model.sheetThickness = 10;
    }
    // A prepared part of the record whose outline box starts at the point, standing in the view.
    static FigurePtr PlacedPart(NestingModel& model, const PartRecord& record, double x, double y, int view) {
        FigurePtr part = model.AddFigure(record);
        model.PrepareFigures();
        if (view != part->GetViewNumber()) part->MoveToView(view, false);
        const NRect box = part->outerContours.front()->BoundingBox();
        part->Transform(x - box.minX, y - box.minY, 0, false);
        return part;
    }

    static std::size_t LayoutSheetCount() { return Working().layoutSheets.size(); }
    static standin::MacroObject* HostObject(const NObjectPtr& object) {
        return object ? Stored<standin::MacroObject>(object->GetReference()) : nullptr;
    }
    static std::vector<std::uint32_t> References(const std::vector<FigurePtr>& parts) {
        std::vector<std::uint32_t> refs;
        for (const FigurePtr& part : parts) refs.push_back(part->GetReference());
        return refs;
    }
};

}  // namespace nesting::testing_support
