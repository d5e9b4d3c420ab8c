// Compound parts and sheets on macro objects of the stand-in drawing.
#include "model/compound_figure.h"
#include "model/sheet.h"
#include "model/tests/contour_fixtures.h"
#include "model/tests/host_part_fixture.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing_support::Rectangle;

class CompoundOnHost : public testing_support::HostDrawing {
protected:
    void SetUp() override {
        HostDrawing::SetUp();
        // The counter is global and outlives a test. Resetting it makes the first compound of each
        // test number 1, which the name check relies on.
        CompoundNumber = 0;
    }
    // A 60 x 20 bar read from its host object, with offset and hull contours for a gap of 4.
    static FigurePtr HostBar() {
        FigurePtr part = MakeFigure(MakeHostPart({Rectangle(-30, -10, 30, 10)}));
        // The offset contours are built from the outline, so the outline has to be read from the
        // host first.
        part->ReadFromHost();
        part->BuildOffsetContours(5, 4, nullptr);
        return part;
    }
};

TEST_F(CompoundOnHost, PairedPartsGroupIntoOneMacroObjectAndSplitBack) {
    FigurePtr a = HostBar(), b = HostBar();
    // Noted before pairing, so that the later checks can tell the original objects from recreated
    // ones.
    const std::uint32_t refA = a->GetReference(), refB = b->GetReference();
    // The compound starts without a macro object; a successful PairFigures creates the grouping
    // object and names it.
    CompoundFigurePtr compound = MakeCompoundFigure(nullptr);
    ASSERT_TRUE(compound->PairFigures(a, b, 4));
    ASSERT_TRUE(compound->GetMacroObject());
    EXPECT_NE(compound->GetReference(), 0u);
    EXPECT_EQ(compound->objectName, u"Составной объект 1");
    EXPECT_EQ(compound->GetMacroObject()->GetName(), compound->objectName);
    std::vector<NestingMacroObjectPtr> children;
    compound->GetMacroObject()->GetChildren(children);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->GetReference(), refA) << "the members' objects move into the group as they are";
    EXPECT_EQ(children[1]->GetReference(), refB);
    ExpectBoxInStep(*a);
    ExpectBoxInStep(*b);
    EXPECT_NEAR(compound->area, a->area + b->area, 1e-9);

    // Saved and read back from the drawing, the compound finds its members again.
    compound->Save();
    // A second compound on the same macro object starts with no members in memory, so what it
    // finds after Load comes from the drawing.
    CompoundFigurePtr read = MakeCompoundFigure(compound->GetMacroObject());
    ASSERT_TRUE(read->Load());
    EXPECT_EQ(read->kind, 3);
    ASSERT_EQ(read->members.size(), 2u);
    EXPECT_EQ(read->members[1]->GetReference(), refB);
    EXPECT_EQ(read->objectName, compound->objectName);

    std::vector<FigurePtr> parts;
    // Splitting dissolves the group without recreating the members: the references are the ones
    // noted at the start. The parts come back as kind 2 instead of the compound's 3, each with its
    // outer contour and with inCompound set.
    read->SplitInto(parts);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(read->GetReference(), 0u) << "the grouping object is gone";
    EXPECT_EQ(parts[0]->GetReference(), refA);
    for (const FigurePtr& part : parts) {
        EXPECT_EQ(part->kind, 2);
        EXPECT_EQ(part->inCompound, 1);
        ASSERT_EQ(part->outerContours.size(), 1u);
        ExpectBoxInStep(*part);
    }
}

TEST_F(CompoundOnHost, ACloneIsACompoundOfCopiesOfTheMembers) {
    FigurePtr a = HostBar(), b = HostBar();
    CompoundFigurePtr compound = MakeCompoundFigure(nullptr);
    ASSERT_TRUE(compound->PairFigures(a, b, 4));
    compound->Save();
    FigurePtr clone = compound->Clone();
    ASSERT_TRUE(clone);
    // Clone returns the base pointer, so the cast both proves that the copy is a compound and
    // gives access to its members.
    auto* copy = dynamic_cast<CompoundFigure*>(clone.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->members.size(), 2u);
    // Different references show that the member and the group were duplicated in the drawing and
    // not shared with the original.
    EXPECT_NE(copy->members[0]->GetReference(), a->GetReference());
    EXPECT_NE(copy->GetReference(), compound->GetReference());
    std::vector<FigurePtr> parts;
    clone->SplitInto(parts);
    EXPECT_EQ(parts.size(), 2u) << "the clone splits like the original";
}

TEST_F(CompoundOnHost, AnOverlappingPairLeavesBothHostObjectsWhereTheyWere) {
    FigurePtr a = HostBar(), b = HostBar();
    NRect before;
    b->GetMacroObject()->GetBoundingBox(before);
    CompoundFigurePtr compound = MakeCompoundFigure(nullptr);
    // A gap of -6 drives the bars into each other, so pairing is refused. By then the second bar
    // may have been moved, which is why its host box is compared with the one taken before.
    EXPECT_FALSE(compound->PairFigures(a, b, -6));
    NRect after;
    b->GetMacroObject()->GetBoundingBox(after);
    EXPECT_NEAR(after.minX, before.minX, 1e-9);
    EXPECT_NEAR(after.minY, before.minY, 1e-9);
    EXPECT_NEAR(after.maxY, before.maxY, 1e-9);
    ExpectBoxInStep(*a);
    ExpectBoxInStep(*b);
    // A refused pairing must not leave a grouping object behind.
    EXPECT_FALSE(compound->GetMacroObject());
}

class SheetOnHost : public testing_support::HostDrawing {};

TEST_F(SheetOnHost, SizesComeFromTheRectangleAndChangeWithIt) {
    const int view = CreateView();
    // The view's placement must not leak into the sheet: its box still starts at 0 and its length
    // still reads 3000.
    SetViewPlacement(view, 30, 20, 0.1);
    NestingMacroObjectPtr twin = CreateSheetMacroObject(u"Лист1", 3000, 1500, 102);
    ASSERT_TRUE(twin && twin->GetReference());
    Sheet sheet(twin);
    sheet.ReadFromHost();
    ASSERT_TRUE(sheet.outline);
    EXPECT_EQ(sheet.objectName, u"Лист1");
    EXPECT_NEAR(sheet.GetLength(), 3000, 1e-6);
    EXPECT_NEAR(sheet.GetWidth(), 1500, 1e-6);
    EXPECT_NEAR(sheet.box.minX, 0, 1e-9);
    EXPECT_TRUE(sheet.outline->IsRectangle());

    sheet.SetLength(2500);
    sheet.SetWidth(1250);
    EXPECT_NEAR(sheet.GetLength(), 2500, 1e-6);
    EXPECT_NEAR(sheet.GetWidth(), 1250, 1e-6);

    // A point picked in the sheet's view.
    EXPECT_TRUE(sheet.ContainsHostPoint({1000, 600}));
    // 2600 lay within the original length of 3000 and is outside only after the change to 2500, so
    // the test also shows that the outline was refreshed.
    EXPECT_FALSE(sheet.ContainsHostPoint({2600, 600}));
}

}  // namespace
}  // namespace nesting
