// The placement rule of the optimiser on the stand-in drawing: the choice among candidates, whole
// runs on a sheet, the 90-degree trial, the retry without holes and the pushes.
#include "placement/nesting_optimizer.h"
#include "placement/progress_state.h"
#include "host/macro/tests/macro_fixture.h"
#include "placement/tests/placement_fixtures.h"
#include "platform/host_control.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using namespace placement_testing;
using testing_support::FakeMacroObject;

struct ChoiceCase {
    const char* name;
    std::vector<NPoint> candidates;
    double x, y;
};

class LowestLeftChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LowestLeftChoice, LeftmostThenLowestWithinATenth) {
    const ChoiceCase& c = GetParam();
    double x = 0, y = 0;
    NestingOptimizer::LowestLeftPoint(c.candidates, x, y);
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LowestLeftChoice,
    ::testing::Values(ChoiceCase{"WithinTheWindow", {{10.0, 50.0}, {10.05, 20.0}}, 10.0, 20.0},
                      ChoiceCase{"OutsideTheWindow", {{10.0, 50.0}, {10.5, 20.0}}, 10.0, 50.0},
                      ChoiceCase{"ATenthApartIsOutside", {{1.0, 50.0}, {1.1, 20.0}}, 1.0, 50.0},
                      ChoiceCase{"OrderDoesNotMatter", {{10.05, 20.0}, {10.0, 50.0}}, 10.0, 20.0},
                      ChoiceCase{"None", {}, 2147483647.0, 2147483647.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Parts on macro objects of the stand-in drawing, drawn as line outlines in fragments and read back
// through the host, so that every move and turn goes through the host object.
class OptimizerTest : public nesting::testing::MacroFixture {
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
    // A part whose outline (and holes) stand where the rings say.
    FigurePtr MakePart(const Ring& outline, const std::vector<Ring>& holes = {}) {
        const std::string name = "part" + std::to_string(++partCount) + ".zdg";
        FigurePtr part = MakeFigure(MacroFixture::MakePart(name.c_str(), [&](Fragment& f) {
            for (const Ring* ring : [&] {
                     std::vector<const Ring*> all{&outline};
                     for (const Ring& h : holes) all.push_back(&h);
                     return all;
                 }())
                for (std::size_t i = 0; i < ring->size(); ++i) {
                    const NPoint& a = (*ring)[i];
                    const NPoint& b = (*ring)[(i + 1) % ring->size()];
                    f.Line(a.x, a.y, b.x, b.y);
                }
        }));
        part->ReadFromHost();
        part->BuildOffsetContours(0.0, 5.0, nullptr);
        EXPECT_FALSE(part->offsetContours.empty());
        NRect want;
        for (const NPoint& p : outline) want.Add(p);
        const NRect& have = part->outerContours.front()->BoundingBox();
        part->Transform(want.minX - have.minX, want.minY - have.minY, 0.0, false);
        return part;
    }
    static double Angle(const FigurePtr& part) {
        double x = 0, y = 0, a = 0;
        part->GetPlacement(x, y, a);
        return a;
    }
    // Lower-left corner of the part's true outline.
    static NPoint Corner(const FigurePtr& part) {
        const NRect& b = part->outerContours.front()->BoundingBox();
        return {b.minX, b.minY};
    }
    void Run(const std::vector<FigurePtr>& parts, PlacementMode mode = PlacementMode::Optimize) {
        optimizer.SetObjects(parts, {sheet});
        optimizer.Run(mode);
    }
    NestingSetting saved;
    int partCount = 0;
    NestingOptimizer optimizer;
    SheetPtr sheet = MakeSheet(1000, 500);
};

TEST_F(OptimizerTest, RunFillsFromTheInnerLowerLeftCorner) {
    FigurePtr a = MakePart(Box(500, 300, 700, 400));  // 200 x 100
    FigurePtr b = MakePart(Box(0, 0, 100, 100));
    FigurePtr c = MakePart(Box(0, 0, 100, 380));
    Run({c, a, b});
    EXPECT_TRUE(optimizer.figures.empty());
    for (const FigurePtr& p : {a, b, c}) EXPECT_EQ(p->sheet, sheet);
    EXPECT_NEAR(Corner(c).x, 10, 0.01);
    EXPECT_NEAR(Corner(c).y, 10, 0.01);
    EXPECT_NEAR(Corner(a).x, 115, 0.05) << "5 from the first part";
    EXPECT_NEAR(Corner(a).y, 10, 0.05);
    EXPECT_NEAR(Corner(b).x, 115, 0.05);
    EXPECT_NEAR(Corner(b).y, 115, 0.05);
}

TEST_F(OptimizerTest, PartTooLargeInBothOrientationsIsCountedButNotMoved) {
    // On an in-memory twin, which counts the moves into views.
    FigurePtr big = placement_testing::MakePart(Box(0, 0, 1200, 600));
    FigurePtr small = MakePart(Box(0, 0, 100, 100));
    std::vector<double> progress;
    GetProgressState().callback = [&](double v) { progress.push_back(v); };
    Run({big, small});
    GetProgressState().callback = nullptr;
    EXPECT_EQ(std::static_pointer_cast<FakeMacroObject>(big->GetMacroObject())->moveToViewCalls, 0);
    EXPECT_EQ(big->sheet, nullptr);
    EXPECT_EQ(small->sheet, sheet);
    ASSERT_EQ(optimizer.figures.size(), 1u);
    EXPECT_EQ(optimizer.figures[0], big);
    EXPECT_EQ(progress, (std::vector<double>{0.0, 50.0, 100.0}));
}

TEST_F(OptimizerTest, ClosedSheetIsSkippedAndTheNextOneFilled) {
    SheetPtr second = MakeSheet(1000, 500);
    sheet->closed = 1;
    FigurePtr part = MakePart(Box(0, 0, 100, 100));
    optimizer.SetObjects({part}, {sheet, second});
    optimizer.Run(PlacementMode::Optimize);
    EXPECT_EQ(part->sheet, second);
}

// Four copies fill the sheet; the fifth finds no place, so the sixth is not tried there and both go
// to the next sheet. A later run tries the shape again on the first sheet.
TEST_F(OptimizerTest, CopiesOfAShapeWithoutPlaceGoToTheNextSheetAndALaterRunTriesAgain) {
    SheetPtr second = MakeSheet(1000, 500);
    std::vector<FigurePtr> parts;
    for (int i = 0; i < 6; ++i) parts.push_back(MakePart(Box(0, 0, 480, 230)));  // offset 485 x 235
    optimizer.SetObjects(parts, {sheet, second});
    optimizer.Run(PlacementMode::Optimize);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(parts[i]->sheet, sheet) << i;
    EXPECT_EQ(parts[4]->sheet, second);
    EXPECT_EQ(parts[5]->sheet, second);
    EXPECT_EQ(optimizer.SkippedTrials(), 1u);

    parts[0]->sheet = nullptr;
    parts[4]->sheet = nullptr;
    optimizer.SetObjects({parts[4]}, {sheet});
    optimizer.Run(PlacementMode::Optimize);
    EXPECT_EQ(parts[4]->sheet, sheet);
    EXPECT_EQ(optimizer.SkippedTrials(), 1u);
}

// A part already on the sheet is placed again during the run and may leave room where it stood:
// a shape that found no place before it moved is tried again after.
TEST_F(OptimizerTest, PartMovedDuringTheRunMakesRoomForAShapeThatFoundNone) {
    FigurePtr first = MakePart(Box(0, 0, 150, 150));
    FigurePtr blocker = MakePart(Box(150, 50, 850, 450));  // in the middle of the sheet
    FigurePtr second = MakePart(Box(0, 0, 150, 150));
    blocker->sheet = sheet;
    Run({first, blocker, second});
    EXPECT_EQ(first->sheet, nullptr);
    EXPECT_EQ(blocker->sheet, sheet);
    EXPECT_NEAR(Corner(blocker).x, 10, 0.05);
    EXPECT_EQ(second->sheet, sheet);
}

TEST_F(OptimizerTest, PartFittingOnlyTurnedPassesTheFitTest) {
    sheet = MakeSheet(2000, 1000);
    optimizer.SetRotation(true);
    FigurePtr part = MakePart(Box(0, 0, 880, 1480));  // offset box 885 x 1485
    Run({part});
    EXPECT_EQ(part->sheet, sheet);
    EXPECT_NEAR(Angle(part), 90.0, 1e-9);
}

struct TurnCase {
    const char* name;
    double sheetLength, sheetWidth, partWidth, partHeight;
    bool placed;
    double angle;
};

class TurnTrial : public OptimizerTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTrial, KeepsThePlacementFurtherLeftTheTurnedOneOnEqualX) {
    const TurnCase& c = GetParam();
    sheet = MakeSheet(c.sheetLength, c.sheetWidth);
    optimizer.SetRotation(true);
    FigurePtr part = MakePart(Box(0, 0, c.partWidth, c.partHeight));
    Run({part});
    EXPECT_EQ(part->sheet != nullptr, c.placed);
    EXPECT_NEAR(Angle(part), c.angle, 1e-9);
    if (c.placed) {
        const NRect& b = part->outerContours.front()->BoundingBox();
        EXPECT_NEAR(b.minX, 10, 0.05);
        EXPECT_NEAR(b.minY, 10, 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnTrial,
    ::testing::Values(TurnCase{"UprightFurtherLeft", 1000, 500, 40, 200, true, 0.0},
                      TurnCase{"TurnedFurtherLeft", 1000, 500, 200, 40, true, 90.0},
                      TurnCase{"EqualXKeepsTurned", 1000, 500, 60, 60, true, 90.0},
                      TurnCase{"OnlyUpright", 1000, 150, 300, 100, true, 0.0},
                      TurnCase{"OnlyTurned", 150, 1000, 300, 100, true, 90.0},
                      TurnCase{"Neither", 1000, 500, 990, 50, false, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptimizerTest, BoxLayoutPlacesEveryPartByBoxes) {
    FigurePtr a = MakePart({{0, 0}, {100, 0}, {0, 100}});
    FigurePtr b = MakePart({{0, 0}, {100, 0}, {0, 100}});
    Run({a, b}, PlacementMode::BoxLayout);
    EXPECT_EQ(b->sheet, sheet);
    EXPECT_NEAR(Corner(b).x, 10, 0.05);
    EXPECT_NEAR(Corner(b).y, 115, 0.05) << "boxes one above the other, although the triangles would interlock";
}

TEST_F(OptimizerTest, PartFitsInsideAHoleOfAPartPlacedBefore) {
    FigurePtr frame = MakePart(Box(0, 0, 400, 400), {HoleBox(50, 50, 350, 350)});
    FigurePtr part = MakePart(Box(0, 0, 100, 100));
    Run({frame, part});
    ASSERT_EQ(part->sheet, sheet);
    EXPECT_NEAR(Corner(part).x, 65, 0.05) << "5 inside the hole's lower-left corner";
    EXPECT_NEAR(Corner(part).y, 65, 0.05);
}

// The check refuses the place in the hole (here the frame's hull counts the hole as material), so the
// part is placed once more with the holes ignored.
TEST_F(OptimizerTest, RefusedPlaceInAHoleIsRetriedWithoutHoles) {
    FigurePtr frame = MakePart(Box(0, 0, 400, 400), {HoleBox(50, 50, 350, 350)});
    FigurePtr part = MakePart(Box(0, 0, 100, 100));
    optimizer.SetObjects({frame}, {sheet});
    optimizer.Run(PlacementMode::Optimize);
    frame->hullContours.resize(1);
    optimizer.SetObjects({frame, part}, {sheet});
    EXPECT_TRUE(optimizer.PlaceFigure(part, sheet, PlacementMode::Optimize));
    EXPECT_NEAR(Corner(part).x, 415, 0.05) << "beside the frame";
    EXPECT_NEAR(Corner(part).y, 10, 0.05);
}

TEST_F(OptimizerTest, EditedPartIsPlacedOnlyWhileShiftIsHeld) {
    FigurePtr part = MakePart(Box(300, 300, 400, 400));
    optimizer.SetObjects({}, {sheet});
    platform::SetKeyDown(VK_SHIFT, false);
    EXPECT_FALSE(optimizer.PlaceFigure(part, sheet, PlacementMode::EditedFigure));
    EXPECT_NEAR(Corner(part).x, 300, 1e-9);
    platform::SetKeyDown(VK_SHIFT, true);
    EXPECT_TRUE(optimizer.PlaceFigure(part, sheet, PlacementMode::EditedFigure));
    platform::SetKeyDown(VK_SHIFT, false);
    EXPECT_NEAR(Corner(part).x, 10, 0.05);
}

// Without an offset outline a part's box says nothing about where its outline may go, but the parts
// container lays such parts out by their boxes all the same.
TEST_F(OptimizerTest, PartWithoutOffsetOutlineIsPlacedOnlyByItsBox) {
    FigurePtr part = MakePart(Box(300, 300, 400, 400));
    part->offsetContours.clear();
    part->hullContours.clear();
    optimizer.SetObjects({}, {sheet});
    EXPECT_FALSE(optimizer.PlaceFigure(part, sheet, PlacementMode::Optimize));
    EXPECT_FALSE(optimizer.MoveFigure(part, sheet, PlacementMode::PushLeft));
    EXPECT_NEAR(Corner(part).x, 300, 1e-9);
    EXPECT_TRUE(optimizer.PlaceFigure(part, sheet, PlacementMode::BoxLayout));
    EXPECT_EQ(part->sheet, sheet);
    EXPECT_LT(Corner(part).x, 100);
}

struct PushCase {
    const char* name;
    PlacementMode mode;
    bool neighbour;        // a part at (100..200, 300..400)
    double startX, startY;  // lower-left corner of the pushed 100 x 100 part
    bool moves;
    double endX, endY;
};

class Push : public OptimizerTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Push, StopsAtContactOrAtTheEdgeMargin) {
    const PushCase& c = GetParam();
    std::vector<FigurePtr> placed;
    if (c.neighbour) {
        FigurePtr q = MakePart(Box(100, 300, 200, 400));
        q->sheet = sheet;
        placed.push_back(q);
    }
    FigurePtr part = MakePart(Box(c.startX, c.startY, c.startX + 100, c.startY + 100));
    optimizer.SetObjects(placed, {sheet});
    EXPECT_EQ(optimizer.MoveFigure(part, sheet, c.mode), c.moves);
    EXPECT_NEAR(Corner(part).x, c.endX, 0.01);
    EXPECT_NEAR(Corner(part).y, c.endY, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Push,
    ::testing::Values(PushCase{"LeftToTheMargin", PlacementMode::PushLeft, false, 400, 300, true, 10, 300},
                      PushCase{"RightToTheMargin", PlacementMode::PushRight, false, 400, 300, true, 890, 300},
                      PushCase{"UpToTheMargin", PlacementMode::PushUp, false, 400, 100, true, 400, 390},
                      PushCase{"DownToTheMargin", PlacementMode::PushDown, false, 400, 300, true, 400, 10},
                      PushCase{"LeftToContact", PlacementMode::PushLeft, true, 400, 300, true, 205, 300},
                      PushCase{"NeighbourNotInTheWay", PlacementMode::PushDown, true, 400, 300, true, 400, 10},
                      PushCase{"AlreadyAtTheMargin", PlacementMode::PushLeft, false, 10, 300, false, 10, 300}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a sheet outline nothing can be slid along; keeping the edge margin must not push the part
// the other way.
TEST_F(OptimizerTest, PushWithoutSlideDistanceDoesNotMove) {
    sheet->outline = nullptr;
    FigurePtr part = MakePart(Box(400, 300, 500, 400));
    optimizer.SetObjects({}, {sheet});
    for (PlacementMode mode : {PlacementMode::PushLeft, PlacementMode::PushDown}) {
        EXPECT_FALSE(optimizer.MoveFigure(part, sheet, mode));
        EXPECT_NEAR(Corner(part).x, 400, 1e-9);
        EXPECT_NEAR(Corner(part).y, 300, 1e-9);
    }
}

}  // namespace
}  // namespace nesting
