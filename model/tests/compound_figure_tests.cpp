// Compound parts on in-memory twins: members saved and read back, clones, splits and propagation.
#include "model/compound_figure.h"
#include "model/tests/contour_fixtures.h"
#include "model/tests/fake_macro_object.h"
#include "model/tests/in_step.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing_support::FakeMacroObject;
using testing_support::FakeTwin;
using testing_support::Polygon;
using testing_support::Rectangle;

// A compound of two saved members whose twins are the children of the grouping twin.
struct Pair {
    FakeTwin group = FakeMacroObject::Make();
    FakeTwin firstTwin = FakeMacroObject::Make();
    FakeTwin secondTwin = FakeMacroObject::Make();
    // Declared after group because members are initialised in order of declaration, and the
    // compound is made from that twin.
    CompoundFigurePtr compound = MakeCompoundFigure(group);

    Pair() {
        // The children stand in the same order as the members set below; loading and splitting
        // match the two by position.
        group->children = {firstTwin, secondTwin};
        FigurePtr first = MakeFigure(firstTwin), second = MakeFigure(secondTwin);
        first->outerContours = {Rectangle(-20, 0, 20, 10)};
        first->thickness = 2;
        first->area = 400;
        first->inCompound = 1;
        second->outerContours = {Rectangle(-20, -12, 20, -2)};
        second->thickness = 2;
        second->area = 400;
        second->inCompound = 1;
        compound->members = {first, second};
        compound->outerContours = {Rectangle(-20, -12, 20, 10)};
        // The sum of the members' areas, 400 + 400, and not the 880 of the 40 by 22 joined
        // outline, which also spans the gap of 2 between them.
        compound->area = 800;
        compound->gap = 5;
        // Writes the group's block and both members' blocks, so each twin starts a test with one
        // save already counted.
        compound->Save();
    }
};

TEST(CompoundFigure, IsAPartMacroObjectOfItsOwnKind) {
    // A compound can be made without a twin; its kind and host kind are set by then.
    CompoundFigurePtr compound = MakeCompoundFigure(nullptr);
    EXPECT_EQ(compound->kind, 3);
    EXPECT_EQ(compound->hostKind, MacroObjectKind::Part);
}

TEST(CompoundFigure, SavesItsOwnBlockAndEveryMembersAndReadsThemBack) {
    Pair p;
    EXPECT_EQ(p.group->saveCalls, 1);
    EXPECT_EQ(p.firstTwin->saveCalls, 1);
    EXPECT_EQ(p.secondTwin->saveCalls, 1);

    // A second compound on the same twin starts without members, so what it holds after Load comes
    // from the saved blocks.
    CompoundFigurePtr loaded = MakeCompoundFigure(p.group);
    ASSERT_TRUE(loaded->Load());
    EXPECT_EQ(loaded->kind, 3);
    EXPECT_EQ(loaded->area, 800);
    ASSERT_EQ(loaded->members.size(), 2u);
    EXPECT_EQ(loaded->members[0]->GetMacroObject(), p.firstTwin);
    EXPECT_EQ(loaded->members[1]->area, 400);
    EXPECT_EQ(loaded->members[1]->inCompound, 1);
    testing_support::ExpectSameContours(loaded->members[1]->outerContours, p.compound->members[1]->outerContours);
}

TEST(CompoundFigure, AMemberWithADamagedBlockLeavesTheCompoundAsItWas) {
    Pair p;
    // Only the second member is damaged. The first still reads well, so this catches a Load that
    // takes over members one by one before all of them are known to be readable. The area of 1
    // marks the state that has to survive.
    p.secondTwin->blob.resize(100);
    CompoundFigurePtr loaded = MakeCompoundFigure(p.group);
    loaded->area = 1;
    EXPECT_FALSE(loaded->Load());
    EXPECT_TRUE(loaded->members.empty());
    EXPECT_EQ(loaded->area, 1);
}

TEST(CompoundFigure, ACloneIsACompoundWithItsMembers) {
    Pair p;
    FigurePtr clone = p.compound->Clone();
    ASSERT_TRUE(clone);
    // Clone returns a pointer to the base type, so the cast is what shows that the duplicate is
    // still a compound.
    auto* compound = dynamic_cast<CompoundFigure*>(clone.get());
    ASSERT_NE(compound, nullptr) << "a plain part would lose the members";
    ASSERT_EQ(compound->members.size(), 2u);
    EXPECT_NE(compound->members[0]->GetMacroObject(), p.firstTwin) << "the members of the duplicate";
    EXPECT_EQ(compound->kind, 3);
    std::vector<FigurePtr> parts;
    clone->SplitInto(parts);
    EXPECT_EQ(parts.size(), 2u);
}

TEST(CompoundFigure, SplitGivesTheMembersBackAsOrdinaryParts) {
    Pair p;
    // Set on the compound alone; the split hands it down to the parts.
    p.compound->keepHostObject = 1;
    p.compound->members[0]->thickness = 6;  // the members' values win over those in their blocks
    p.compound->members[1]->material = u"St3";
    std::vector<FigurePtr> parts;
    p.compound->SplitInto(parts);
    EXPECT_EQ(p.group->explodeCalls, 1);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->GetMacroObject(), p.firstTwin);
    EXPECT_EQ(parts[0]->thickness, 6);
    EXPECT_EQ(parts[1]->material, u"St3");
    EXPECT_EQ(parts[1]->keepHostObject, 1);
    EXPECT_EQ(parts[1]->gap, 5);
    // An ordinary part is of kind 2, the compound of kind 3.
    EXPECT_EQ(parts[0]->kind, 2);
    // One save comes from the fixture and one from the split.
    EXPECT_EQ(p.firstTwin->saveCalls, 2) << "each part is saved again";
}

TEST(CompoundFigure, SplitWithMismatchedCountsRemovesTheGroupAndGivesNothing) {
    Pair p;
    // Three children now face two members, so they cannot be matched by position. The group is
    // still exploded, but no part is handed out.
    p.group->children.push_back(FakeMacroObject::Make());
    std::vector<FigurePtr> parts;
    p.compound->SplitInto(parts);
    EXPECT_EQ(p.group->explodeCalls, 1);
    EXPECT_TRUE(parts.empty());
    CompoundFigurePtr none = MakeCompoundFigure(FakeMacroObject::Make());
    none->SplitInto(parts);
    EXPECT_TRUE(parts.empty()) << "no children, no members";
}

TEST(CompoundFigure, AMirroredMemberComesOutAtTheOriginMirroredBack) {
    Pair p;
    FigurePtr mirrored = p.compound->members[1];
    mirrored->mirrored = 1;
    // Saved so that the member's block carries the mirrored flag as well as the member itself
    // before the split.
    mirrored->Save();
    p.secondTwin->x = 30;
    p.secondTwin->y = -10;
    p.secondTwin->angle = 180;
    std::vector<FigurePtr> parts;
    p.compound->SplitInto(parts);
    ASSERT_EQ(parts.size(), 2u);
    // Starting from 1 makes sure that the zeros checked below were written by GetPlacement.
    double x = 1, y = 1, angle = 1;
    parts[1]->GetPlacement(x, y, angle);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    EXPECT_NEAR(angle, 0, 1e-9);
    EXPECT_EQ(p.secondTwin->mirrorCalls, 1);
    EXPECT_EQ(parts[1]->mirrored, 0);
    // The other member was not mirrored, so its twin must not be turned over.
    EXPECT_EQ(p.firstTwin->mirrorCalls, 0);
    // Back at the origin and mirrored: the outline (-20, -12)..(20, -2) becomes (-20, 2)..(20, 12).
    EXPECT_NEAR(parts[1]->outerContours[0]->BoundingBox().minY, 2, 1e-9);
    EXPECT_NEAR(parts[1]->outerContours[0]->BoundingBox().maxY, 12, 1e-9);
}

TEST(CompoundFigure, ThicknessAndMaterialReachEveryMember) {
    Pair p;
    p.compound->SetThickness(8);
    p.compound->SetMaterial(u"AlMg3");
    // The fixture gave the members a thickness of 2, so finding 8 here means that the compound's
    // setter passed the value on.
    for (const FigurePtr& member : p.compound->members) {
        EXPECT_EQ(member->thickness, 8);
        EXPECT_EQ(member->material, u"AlMg3");
    }
    EXPECT_EQ(p.compound->thickness, 8);
}

TEST(CompoundFigure, ExportCopiesGoThroughEachChildPlacedByTheCompound) {
    Pair p;
    p.compound->labelHeights = {4};
    HostObjectList copies;
    p.compound->CopyContents(copies, false);
    p.compound->CopyTexts(copies);
    for (const FakeTwin& child : {p.firstTwin, p.secondTwin}) {
        // One copy comes from CopyContents and one from CopyTexts. Both name the group as the
        // target, since the children are placed through it.
        ASSERT_EQ(child->copyTargets.size(), 2u);
        EXPECT_EQ(child->copyTargets[0], p.group.get());
        EXPECT_EQ(child->copyTargets[1], p.group.get());
    }
    // The group itself is not copied, or the members' geometry would be exported a second time.
    EXPECT_TRUE(p.group->copyTargets.empty());
}

TEST(CompoundFigure, FillsAreThoseOfTheMembers) {
    Pair p;
    p.compound->RedrawFill();
    // The compound has outer contours of its own, but filling those would also cover the gap
    // between the members.
    EXPECT_TRUE(p.group->fills.empty());
    EXPECT_EQ(p.firstTwin->fills.size(), 1u);
    EXPECT_EQ(p.secondTwin->fills.size(), 1u);
    p.compound->RemoveFill();
    EXPECT_TRUE(p.firstTwin->fills.empty());
}

TEST(CompoundFigure, LabelHeightsComeFromTheGroupingObject) {
    Pair p;
    p.group->textHeights = {2.5, 2.5};
    // A value that differs from the twin's shows that reading replaces the list: adding to it
    // would leave three heights.
    p.compound->labelHeights = {9};
    p.compound->ReadLabelHeights();
    EXPECT_EQ(p.compound->labelHeights, (std::vector<double>{2.5, 2.5}));
}

}  // namespace
}  // namespace nesting
