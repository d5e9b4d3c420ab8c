// Pairing two parts into a compound part: the joint outline centred on the view's origin, the two
// parts moved with it, and everything put back when the joined parts overlap.
#include "host/entry/tests/library_fixture.h"
#include "model/compound_figure.h"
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
using testing_support::Rectangle;

// The 10 x 2 bar of the joining example, read at placement (0, 0, 0) with its offset and hull contours.
struct Bar {
    FakeTwin twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);
    // The state block as saved at placement (0, 0, 0). The first test hands it to ExpectInStep
    // with the twin and the part as pairing left them.
    std::vector<std::uint8_t> blockAtOrigin;

    explicit Bar(double area = 20) {
        part->outerContours = {Rectangle(-5, -1, 5, 1)};
        part->offsetContours = {Rectangle(-5, -1, 5, 1)};
        // The hull lies 0.1 inside the other two contours on each side, so a hull mixed up with an
        // outer contour shows in a comparison.
        part->hullContours = {Rectangle(-4.9, -0.9, 4.9, 0.9)};
        part->area = area;
        part->cutLength = 24;
        part->thickness = 3;
        part->UpdateBox();
        part->Save();
        blockAtOrigin = twin->blob;
        // The Save above has already counted once. From 0, a finished pairing must show exactly 1
        // save and a refused one none.
        twin->saveCalls = 0;
    }
};

class CompoundPairing : public testing::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
        // The counter outlives a single test and its value ends the compound's name, so it goes
        // back to 0 and the first pair becomes number 1.
        CompoundNumber = 0;
    }
};

TEST_F(CompoundPairing, JoinsTheLongestEdgesAndCentresThePairOnTheOrigin) {
    // Areas 20 and 30 differ, so the 50 expected below cannot come from counting one part twice.
    Bar a, b(30);
    CompoundFigurePtr compound = MakeCompoundFigure(nullptr);
    ASSERT_TRUE(compound->PairFigures(a.part, b.part, 0));

    // The joint outline (5, 1), (-5, 1), (-5, -3), (5, -3), moved up by 1.
    ASSERT_EQ(compound->outerContours.size(), 1u);
    const NRect joint = compound->outerContours[0]->BoundingBox();
    EXPECT_NEAR(joint.minX + joint.maxX, 0, 1e-9);
    EXPECT_NEAR(joint.minY + joint.maxY, 0, 1e-9);
    EXPECT_NEAR(joint.maxY, 2, 1e-9);
    // The second bar hangs under the first, from y -3 to -1. The joint box -3..1 has its middle at
    // -1, so both move up by 1: the first placement comes to y 1, the second to -2 + 1 = -1.
    EXPECT_EQ(a.twin->x, 0);
    EXPECT_NEAR(a.twin->y, 1, 1e-9);
    EXPECT_NEAR(b.twin->y, -1, 1e-9);
    // A half turn may be stored as 180 or -180; both are accepted.
    EXPECT_NEAR(std::fabs(b.twin->angle), 180, 1e-9) << "the second part is turned by a half turn";
    ExpectInStep(a.blockAtOrigin, *a.twin, *a.part);
    ExpectInStep(b.blockAtOrigin, *b.twin, *b.part);

    EXPECT_EQ(compound->objectName, u"Составной объект 1");
    EXPECT_EQ(CompoundNumber, 1);
    EXPECT_EQ(compound->area, 50);
    EXPECT_EQ(compound->cutLength, 48);
    EXPECT_EQ(compound->thickness, 3);
    EXPECT_TRUE(compound->material.empty());
    ASSERT_EQ(compound->members.size(), 2u);
    EXPECT_EQ(compound->members[0], a.part);
    EXPECT_EQ(a.part->inCompound, 1);
    EXPECT_EQ(b.part->inCompound, 1);
    EXPECT_EQ(a.twin->saveCalls, 1) << "the members are saved at their new places";
    EXPECT_EQ(b.twin->saveCalls, 1);
    EXPECT_EQ(a.part->valid, 1);
    EXPECT_TRUE(compound->GetMacroObject()) << "a twin is asked for even when the members' are not host objects";

    CompoundFigurePtr second = MakeCompoundFigure(nullptr);
    Bar c, d;
    ASSERT_TRUE(second->PairFigures(c.part, d.part, 3));
    EXPECT_EQ(second->objectName, u"Составной объект 2");
    // Two bars of height 2 with the gap between them: 2 + 3 + 2 = 7.
    EXPECT_NEAR(second->outerContours[0]->BoundingBox().Height(), 7, 1e-9) << "the gap lies between them";
}

TEST_F(CompoundPairing, AnOverlappingPairIsPutBackAndBothStayValid) {
    Bar a, b;
    // Starting from 0 shows that the refused pairing itself sets the flags to 1.
    a.part->valid = b.part->valid = 0;
    CompoundFigurePtr compound = MakeCompoundFigure(nullptr);
    // A negative gap pushes the second bar into the first.
    EXPECT_FALSE(compound->PairFigures(a.part, b.part, -1));
    EXPECT_NEAR(a.twin->x, 0, 1e-9);
    EXPECT_NEAR(a.twin->y, 0, 1e-9);
    EXPECT_NEAR(b.twin->y, 0, 1e-9);
    EXPECT_NEAR(b.twin->angle, 0, 1e-9);
    ExpectSameContours(a.part->outerContours, {Rectangle(-5, -1, 5, 1)});
    ExpectSameContours(b.part->hullContours, {Rectangle(-4.9, -0.9, 4.9, 0.9)});
    EXPECT_EQ(a.part->valid, 1);
    EXPECT_EQ(b.part->valid, 1);
    EXPECT_TRUE(compound->members.empty());
    // A refused pairing uses up no number, so the next compound's name leaves no hole.
    EXPECT_EQ(CompoundNumber, 0);
    EXPECT_EQ(a.part->inCompound, 0);
    EXPECT_EQ(a.twin->saveCalls, 0);
}

TEST_F(CompoundPairing, MissingPartsOrOutlinesGiveNoCompound) {
    Bar a;
    CompoundFigurePtr compound = MakeCompoundFigure(nullptr);
    EXPECT_FALSE(compound->PairFigures(a.part, nullptr, 0));
    EXPECT_FALSE(compound->PairFigures(nullptr, a.part, 0));
    // This part exists but has had no contours set, unlike the null parts in the two calls before.
    EXPECT_FALSE(compound->PairFigures(a.part, MakeFigure(FakeMacroObject::Make()), 0));
    EXPECT_EQ(a.twin->x, 0);
    EXPECT_TRUE(compound->members.empty());
}

}  // namespace
}  // namespace nesting
