// Part bookkeeping on an in-memory twin: moves, copies, checks and label heights.
#include "geometry/constants.h"
#include "host/libobj/last_bound_ref.h"
#include "model/figure.h"
#include "model/tests/contour_fixtures.h"
#include "model/tests/fake_macro_object.h"
#include "model/tests/in_step.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing_support::ExpectInStep;
using testing_support::ExpectSameContours;
using testing_support::FakeMacroObject;
using testing_support::FakeTwin;
using testing_support::Hexagon;
using testing_support::Rectangle;
using testing_support::RectangleHole;

// A part read at placement (0, 0, 0), then moved to (120, 80) and turned by 30 degrees.
struct MovedPart {
    // Declared before part, whose initializer needs it.
    FakeTwin twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);
    std::vector<std::uint8_t> blockAtOrigin;

    MovedPart() {
        part->outerContours = {Rectangle(-40, -20, 40, 20), RectangleHole(-10, -10, 10, 10)};
        part->offsetContours = {Rectangle(-42.5, -22.5, 42.5, 22.5), RectangleHole(-7.5, -7.5, 7.5, 7.5)};
        part->hullContours = {Rectangle(-42.4, -22.4, 42.4, 22.4), RectangleHole(-7.6, -7.6, 7.6, 7.6)};
        // Saved before the move, so the block describes the part at (0, 0, 0). The tests load it
        // again at the twin's current placement to get reference contours; a block saved after
        // Transform could not show whether that move was right.
        part->Save();
        blockAtOrigin = twin->blob;
        part->Transform(120, 80, 30, false);
    }
};

TEST(FigureTransform, RelativeMovesKeepTheContoursWithTheTwin) {
    MovedPart m;
    EXPECT_EQ(m.twin->x, 120);
    EXPECT_EQ(m.twin->angle, 30);
    ExpectInStep(m.blockAtOrigin, *m.twin, *m.part);
    // Adds to the first move: x becomes 120 - 5 = 115, y 80 + 7 = 87, and the turn goes back past
    // zero, 30 - 75 = -45.
    m.part->Transform(-5, 7, -75, false);
    ExpectInStep(m.blockAtOrigin, *m.twin, *m.part);
    // No tolerance: the part's box has to be the very box of its offset outline, taken again after
    // the move.
    EXPECT_NEAR(m.part->box.minX, m.part->offsetContours[0]->BoundingBox().minX, 0.0);
}

TEST(FigureTransform, SettingThePlacementPutsTheContoursWhereTheTwinIs) {
    MovedPart m;
    // The absolute form has to undo the earlier turn of 30 degrees as well as the shift, because
    // the twin ends at angle 0. The box then starts at 10 - 42.5 = -32.5 and ends in y at 20 +
    // 22.5 = 42.5.
    m.part->Transform(10, 20, 45, true);
    EXPECT_EQ(m.twin->x, 10);
    EXPECT_EQ(m.twin->y, 20);
    EXPECT_EQ(m.twin->angle, 0) << "the absolute form drops the angle";
    ExpectInStep(m.blockAtOrigin, *m.twin, *m.part);
    EXPECT_NEAR(m.part->box.minX, 10 - 42.5, 1e-9);
    EXPECT_NEAR(m.part->box.maxY, 20 + 22.5, 1e-9);
}

TEST(FigureTransform, MirrorFlipsEveryListAboutTheXAxis) {
    FakeTwin twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);
    // The triangles are not symmetric about the x axis, so a missed flip changes the bounds.
    part->outerContours = {testing_support::Polygon({{0, 0}, {30, 0}, {0, 10}})};
    part->offsetContours = {testing_support::Polygon({{-1, -1}, {33, -1}, {-1, 12}})};
    part->hullContours = {testing_support::Polygon({{-0.9, -0.9}, {32.8, -0.9}, {-0.9, 11.8}})};
    part->Mirror();
    EXPECT_EQ(twin->mirrorCalls, 1);
    for (const auto* list : {&part->outerContours, &part->offsetContours, &part->hullContours}) {
        // A flip alone reverses the winding, so the point order has to be reversed too for the
        // outline to stay counter-clockwise.
        EXPECT_TRUE((*list)[0]->IsCounterClockwise()) << "the winding stays";
        EXPECT_LE((*list)[0]->BoundingBox().maxY, 1.0 + 1e-12) << "bounds follow the flip";
    }
    // The offset triangle's y range -1..12 becomes -12..1, and the part's box follows the offsets.
    EXPECT_NEAR(part->box.minY, -12, 1e-12);
    EXPECT_NEAR(part->box.maxY, 1, 1e-12);
}

TEST(FigureMoveToView, RecordsThePartAndSendsTheMaterial) {
    FakeTwin twin = FakeMacroObject::Make(777);
    FigurePtr part = MakeFigure(twin);
    part->material = u"AISI 304";
    // Clears the global that other calls may have set, so 777 can come only from the move below.
    LastBoundRef = 0;
    part->MoveToView(3, false);
    EXPECT_EQ(LastBoundRef, 777u);
    EXPECT_EQ(twin->materialProperty, u"AISI 304");
}

TEST(FigureCopy, CopyFromTakesTheCutLengthButNotTheGapOrScale) {
    FigurePtr source = MakeFigure(FakeMacroObject::Make());
    source->cutLength = 512.5;
    source->area = 1000;
    source->gap = 5;
    source->scaleNumerator = 2;
    source->convex = 1;
    source->mirrored = 1;
    source->thickness = 3;
    source->material = u"St3";
    source->labelHeights = {2.5};
    source->mark = 1;
    source->valid = 0;
    source->selected = 1;
    source->kind = 3;
    source->outerContours = {Rectangle(0, 0, 10, 10)};
    FigurePtr copy = MakeFigure(FakeMacroObject::Make());
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->cutLength, 512.5);
    EXPECT_EQ(copy->area, 1000);
    // The gap and the scale keep the values of a new part, although the source has 5 and 2.
    EXPECT_EQ(copy->gap, 0);
    EXPECT_EQ(copy->scaleNumerator, 1);
    // The convex, mirrored and selected flags are 1 in the source and must still be 0 in the copy,
    // while mark, valid and kind are taken over.
    EXPECT_EQ(copy->convex, 0);
    EXPECT_EQ(copy->mirrored, 0);
    EXPECT_EQ(copy->thickness, 3);
    EXPECT_EQ(copy->material, u"St3");
    EXPECT_EQ(copy->labelHeights, source->labelHeights);
    EXPECT_EQ(copy->mark, 1);
    EXPECT_EQ(copy->valid, 0);
    EXPECT_EQ(copy->selected, 0);
    EXPECT_EQ(copy->kind, 3);
    ASSERT_EQ(copy->outerContours.size(), 1u);
    // Shared polygons would make a move of one part shift the contours of the other.
    EXPECT_NE(copy->outerContours[0], source->outerContours[0]) << "new polygons";
}

TEST(FigureCopy, ACloneSavesTheCutLengthOfItsSource) {
    FakeTwin twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);
    part->outerContours = {Rectangle(0, 0, 10, 10)};
    part->cutLength = 40;
    FigurePtr clone = part->Clone();
    ASSERT_TRUE(clone);
    // The clone stands on a host object of its own, so saving it does not write into the source's
    // block.
    EXPECT_NE(clone->GetReference(), part->GetReference());
    clone->Save();
    // A third part on the clone's twin reads the block back, which shows that 40 was really
    // written and not just held in memory.
    FigurePtr reread = MakeFigure(clone->GetMacroObject());
    ASSERT_TRUE(reread->Load());
    EXPECT_EQ(reread->cutLength, 40);
}

TEST(FigureCopy, ACloneOfAMovedPartTurnsWithItsTwin) {
    MovedPart m;
    FigurePtr clone = m.part->Clone();
    ASSERT_TRUE(clone);
    // Relies on a fake twin cloning into another fake twin.
    auto* cloneTwin = static_cast<FakeMacroObject*>(clone->GetMacroObject().get());
    // The clone starts at (120, 80) turned by 30 degrees. Its polygons must have kept the
    // placement point as origin, or this turn would carry them away from the twin.
    clone->Transform(0, 0, 90, false);
    ExpectInStep(m.blockAtOrigin, *cloneTwin, *clone);
}

// Clone needs a host object to copy and returns null without one, so callers have to check the
// result.
TEST(FigureCopy, NoCloneWithoutTwin) { EXPECT_FALSE(MakeFigure(nullptr)->Clone()); }

TEST(FigureCopy, OffsetsFromASameShapePartAreCopiesMovedByMinusItsPlacementPoint) {
    FakeTwin otherTwin = FakeMacroObject::Make();
    otherTwin->x = 200;
    otherTwin->y = 100;
    FigurePtr other = MakeFigure(otherTwin);
    other->offsetContours = {Rectangle(190, 90, 210, 110)};
    other->hullContours = {Rectangle(190.1, 90.1, 209.9, 109.9)};
    FigurePtr part = MakeFigure(FakeMacroObject::Make());
    // Moves the copies by (-200, -100), so 190..210 becomes -10..10 and the hull's 190.1 becomes
    // -9.9. The other part keeps its own polygons.
    part->CopyOffsetsFrom(*other);
    ASSERT_EQ(part->offsetContours.size(), 1u);
    EXPECT_NE(part->offsetContours[0], other->offsetContours[0]);
    ExpectSameContours(part->offsetContours, {Rectangle(-10, -10, 10, 10)});
    ExpectSameContours(part->hullContours, {Rectangle(-9.9, -9.9, 9.9, 9.9)});
}

TEST(FigureLabels, CopyingTextsForTheExportLeavesTheLabelAnchorsWhereTheyWere) {
    FakeTwin twin = FakeMacroObject::Make();
    // At this scale the kept height 5.0 shows as 5.0 * 0.25 = 1.25, the twin's height below.
    // Copying may change the drawn heights on the way but has to put them back.
    twin->viewScale = 0.25;
    twin->AddLabel(u"1", 40, 12);
    twin->textHeights = {1.25};
    FigurePtr part = MakeFigure(twin);
    part->labelHeights = {5.0};
    HostObjectList copies;
    // Repeated so that a small shift of the anchor left by each round would add up.
    for (int i = 0; i < 3; ++i) part->CopyTexts(copies);
    EXPECT_NEAR(twin->anchors[0].x, 40, 1e-12);
    EXPECT_NEAR(twin->anchors[0].y, 12, 1e-12);
    EXPECT_EQ(twin->textHeights, std::vector<double>{1.25}) << "the heights shown in the drawing come back";
}

TEST(FigureLabels, CopyingContentsWithTextsAsCurvesLeavesTheAnchorsWhereTheyWere) {
    FakeTwin twin = FakeMacroObject::Make();
    twin->viewScale = 0.25;
    twin->AddLabel(u"1", 40, 12);
    twin->textHeights = {1.25};
    FigurePtr part = MakeFigure(twin);
    part->labelHeights = {5.0};
    HostObjectList copies;
    // With true the texts are exported as curves. This path must put anchors and heights back as
    // well.
    part->CopyContents(copies, true);
    EXPECT_NEAR(twin->anchors[0].x, 40, 1e-12);
    EXPECT_EQ(twin->textHeights, std::vector<double>{1.25});
    ASSERT_EQ(twin->copyTargets.size(), 1u);
    EXPECT_FALSE(twin->copyTargets[0]) << "a plain part copies without a target";
}

TEST(FigureLabels, SetLabelChangesTheDrawingButNotTheHeightsKept) {
    FakeTwin twin = FakeMacroObject::Make();
    twin->textHeights = {2.0, 3.0};
    FigurePtr part = MakeFigure(twin);
    part->labelHeights = {2.0, 3.0};
    // Both labels on the twin take the new height, while the part keeps 2.0 and 3.0 as its own
    // record.
    part->SetLabel(u"GOST Type AU", 7.0, false);
    EXPECT_EQ(twin->textHeights, (std::vector<double>{7.0, 7.0}));
    EXPECT_EQ(part->labelHeights, (std::vector<double>{2.0, 3.0}));
}

TEST(FigureFill, RedrawDrawsTheOutlinesInTheTwinsOwnFrameAndKeepsTheContours) {
    MovedPart m;
    // Copies the points by value; holding the polygon itself would compare it with itself later.
    const auto before = m.part->outerContours[0]->points;
    m.part->RedrawFill();
    ASSERT_EQ(m.twin->fills.size(), 1u);
    EXPECT_EQ(m.twin->fills[0], kFigureFillColor);
    // The part stands at (120, 80) turned by 30 degrees, yet the fill outlines equal the contours
    // as read at the origin. The placement is taken out again before drawing, since the twin
    // applies its own.
    ExpectSameContours(m.twin->fillOutlines, {Rectangle(-40, -20, 40, 20), RectangleHole(-10, -10, 10, 10)});
    // Exact equality: the way back to the twin's frame must not run over the part's own contours,
    // where it would leave rounding.
    EXPECT_EQ(m.part->outerContours[0]->points[2].x, before[2].x);
    m.part->RemoveFill();
    EXPECT_TRUE(m.twin->fills.empty());
}

// A part and a sheet thickness with the expected answer; 0 on either side fits any thickness.
struct ThicknessCase {
    double part, sheet;
    bool fits;
};

class FigureFitsThickness : public ::testing::TestWithParam<ThicknessCase> {};

TEST_P(FigureFitsThickness, StoresItsAnswerInValid) {
    FigurePtr part = MakeFigure(nullptr);
    part->thickness = GetParam().part;
    // Starts from the opposite of the expected flag, so a call that forgets to store its answer
    // fails.
    part->valid = GetParam().fits ? 0 : 1;
    EXPECT_EQ(part->FitsThickness(GetParam().sheet), GetParam().fits);
    EXPECT_EQ(part->valid, GetParam().fits ? 1 : 0);
}

// A difference of 0.00005 still fits and one of 0.001 does not, whichever side is thicker.
INSTANTIATE_TEST_SUITE_P(Cases, FigureFitsThickness,
                         ::testing::Values(ThicknessCase{3, 0, true}, ThicknessCase{0, 3, true},
                                           ThicknessCase{3.00005, 3, true}, ThicknessCase{3.001, 3, false},
                                           ThicknessCase{3, 3.001, false}));

struct MaterialCase {
    const char16_t* part;
    const char16_t* sheet;
    bool fits;
};

class FigureFitsMaterial : public ::testing::TestWithParam<MaterialCase> {};

// Upper and lower case count as different, and so does a trailing space.
TEST_P(FigureFitsMaterial, ComparesCharacterForCharacter) {
    FigurePtr part = MakeFigure(nullptr);
    part->material = GetParam().part;
    EXPECT_EQ(part->FitsMaterial(GetParam().sheet), GetParam().fits);
    EXPECT_EQ(part->valid, GetParam().fits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FigureFitsMaterial,
                         ::testing::Values(MaterialCase{u"Сталь", u"", true}, MaterialCase{u"", u"Сталь", true},
                                           MaterialCase{u"Сталь", u"Сталь", true},
                                           MaterialCase{u"Сталь", u"сталь", false},
                                           MaterialCase{u"Сталь", u"Сталь ", false}));

TEST(Figure, SameThicknessAndMaterial) {
    FigurePtr a = MakeFigure(nullptr), b = MakeFigure(nullptr);
    a->thickness = 2;
    // The thicknesses differ by 0.00005, which is within the tolerance. Only the material changes
    // afterwards, so the second answer comes from that alone.
    b->thickness = 2.00005;
    EXPECT_TRUE(a->SameThicknessAndMaterial(*b));
    b->material = u"x";
    EXPECT_FALSE(a->SameThicknessAndMaterial(*b));
}

TEST(Figure, OutlineQueriesWorkOnTheOuterContours) {
    FigurePtr part = MakeFigure(nullptr);
    part->outerContours = {Rectangle(0, 0, 100, 50), RectangleHole(40, 20, 60, 30)};
    NPoint near;
    // From (50, 24) the hole's lower edge at y = 20 is 4 away, its upper edge 6 and the outline
    // 24.
    EXPECT_TRUE(part->NearestOutlinePoint({50, 24}, 10, near));
    EXPECT_NEAR(near.y, 20, 1e-12) << "the hole's edge is nearer than the outline";
    // From (50, 25) both hole edges are 5 away, beyond the limit of 4.
    EXPECT_FALSE(part->NearestOutlinePoint({50, 25}, 4, near));
    // x = 101 lies 1 outside the edge at 100 and is near; x = 103 lies 3 outside and is not.
    EXPECT_TRUE(part->IsNearOutline({101, 10}, 2));
    EXPECT_FALSE(part->IsNearOutline({103, 10}, 2));
    NPoint crossing;
    // The line crosses edges at y = 0, 20, 30 and 50. Measured from (50, -10) the nearest is y =
    // 0.
    EXPECT_TRUE(part->NearestIntersection({{50, -10}, {50, 100}}, {50, -10}, crossing));
    EXPECT_NEAR(crossing.y, 0, 1e-9);
    EXPECT_FALSE(MakeFigure(nullptr)->NearestIntersection({{50, -10}, {50, 100}}, {50, -10}, crossing));
}

TEST(Figure, SameContoursComparesShapesInOrder) {
    FigurePtr a = MakeFigure(nullptr), b = MakeFigure(nullptr);
    // Two parts without contours count as the same.
    EXPECT_TRUE(a->SameContours(*b));
    a->outerContours = {Rectangle(0, 0, 10, 5)};
    EXPECT_FALSE(a->SameContours(*b));
    b->outerContours = {Rectangle(100, 100, 110, 105)};
    // The position does not matter, since both rectangles are 10 x 5. The next pair shows that
    // orientation does: 5 x 10 is taken as another shape.
    EXPECT_TRUE(a->SameContours(*b));
    b->outerContours = {Rectangle(100, 100, 105, 110)};
    EXPECT_FALSE(a->SameContours(*b));
}

TEST(Figure, OffsetOutlineAndHoles) {
    FigurePtr part = MakeFigure(nullptr);
    // Without contours both getters return null, so the result must be checked before use.
    EXPECT_FALSE(part->GetOffsetOutline());
    EXPECT_FALSE(part->GetOuterOutline());
    part->offsetContours = {Rectangle(0, 0, 10, 10), RectangleHole(2, 2, 4, 4), RectangleHole(6, 6, 8, 8)};
    // Starts with one entry to show that GetOffsetHoles appends and does not clear the list: 1 + 2
    // holes = 3. The entries are the part's own polygons, not copies.
    std::vector<NPolygonPtr> holes{Hexagon(0, 0, 1)};
    part->GetOffsetHoles(holes);
    ASSERT_EQ(holes.size(), 3u);
    EXPECT_EQ(holes[1], part->offsetContours[1]);
    EXPECT_EQ(part->GetOffsetOutline(), part->offsetContours[0]);
}

TEST(Figure, RotatingToThePrincipalAngleTurnsTwinAndContoursTogether) {
    FakeTwin twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);
    // A rectangle with sides of 20 * sqrt(2) and 10 * sqrt(2), lying at 45 degrees. Its upright
    // box is 30 x 30 = 900 before the turn and 400 after it.
    auto diamond = testing_support::Polygon({{0, -10}, {20, 10}, {10, 20}, {-10, 0}});
    part->offsetContours = {diamond};
    part->RotateToPrincipalAngle();
    // fmod accepts 45 plus whole quarter turns, whichever side ends up horizontal. It keeps the
    // sign, so an angle of -45 would not pass.
    EXPECT_NEAR(std::fmod(twin->angle, 90.0), 45.0, 1e-6);
    EXPECT_NEAR(part->boxArea, 20 * std::sqrt(2.0) * 10 * std::sqrt(2.0), 1e-6);
}

TEST(Figure, ThicknessGoesToTheHostProperty) {
    FakeTwin twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);
    part->thickness = 6;
    part->SetThicknessProperty();
    ASSERT_EQ(twin->numbers.size(), 1u);
    // Looks at the value alone; the key it is stored under is left open here.
    EXPECT_EQ(twin->numbers.begin()->second, 6.0);
}

}  // namespace
}  // namespace nesting
