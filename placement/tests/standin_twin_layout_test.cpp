// Whole runs on parts whose twins are macro objects of the stand-in drawing: every move goes
// through the host object, and the contours the host reads back afterwards must be the ones the
// optimiser placed and checked.
#include "host/macro/tests/macro_fixture.h"
#include "model/figure.h"
#include "model/nesting_setting.h"
#include "model/sheet.h"
#include "placement/nesting_optimizer.h"
#include "placement/tests/placement_fixtures.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

class StandInLayout : public testing::MacroFixture {
protected:
    void SetUp() override {
        MacroFixture::SetUp();
        saved = GlobalNestingSetting;
        GlobalNestingSetting.between_parts = 5.0;
        GlobalNestingSetting.to_sheet = 10.0;
    }
    void TearDown() override {
        GlobalNestingSetting = saved;
        MacroFixture::TearDown();
    }
    FigurePtr Part(const char* name, double w, double h) {
        FigurePtr part = MakeFigure(MakePart(name, [&](Fragment& f) { f.Box(0, 0, w, h); }));
        part->ReadFromHost();
        part->BuildOffsetContours(0.0, 5.0, nullptr);
        return part;
    }
    NestingSetting saved;
};

TEST_F(StandInLayout, HostObjectsFollowThePlacementsWithTheTurnTrial) {
    std::vector<FigurePtr> parts{Part("a.zdg", 300, 80), Part("b.zdg", 200, 150), Part("c.zdg", 60, 240)};
    for (const FigurePtr& p : parts) ASSERT_FALSE(p->offsetContours.empty());
    const SheetPtr sheet = placement_testing::MakeSheet(1000, 500);
    NestingOptimizer optimizer;
    optimizer.SetRotation(true);
    optimizer.SetObjects(parts, {sheet});
    optimizer.Run(PlacementMode::Optimize);
    for (const FigurePtr& p : parts) {
        ASSERT_EQ(p->sheet, sheet);
        // What the host object holds now, read afresh as placed outlines, against the contours the
        // optimiser moved (the sheet's view is the identity, so drawing and sheet coordinates agree).
        std::vector<NPolygonPtr> fresh;
        p->GetMacroObject()->ReadOutlines(fresh);
        ASSERT_FALSE(fresh.empty());
        fresh.front()->UpdateBoundingBox();
        const NRect& a = fresh.front()->BoundingBox();
        const NRect& b = p->outerContours.front()->BoundingBox();
        EXPECT_NEAR(a.minX, b.minX, 0.01);
        EXPECT_NEAR(a.minY, b.minY, 0.01);
        EXPECT_NEAR(a.maxX, b.maxX, 0.01);
        EXPECT_NEAR(a.maxY, b.maxY, 0.01);
        // The offset outline turned and moved with the outline.
        const NRect& o = p->offsetContours.front()->BoundingBox();
        EXPECT_NEAR(o.minX, b.minX - 2.5, 0.01);
        EXPECT_NEAR(o.maxY, b.maxY + 2.5, 0.01);
        EXPECT_GE(b.minX, 10 - 1e-6);
        EXPECT_GE(b.minY, 10 - 1e-6);
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t k = i + 1; k < parts.size(); ++k) EXPECT_FALSE(parts[i]->OverlapsFigure(*parts[k]));
}

}  // namespace
}  // namespace nesting
