// A compound part's frame after the pairing: turned, its joined outline stays on the members as the
// host holds them; moved into another view, whose move copies the grouping object with the
// members' macro objects, it goes on working with the copies.
#include "host/access/views.h"
#include "model/tests/layout_checks.h"
#include "model/tests/model_fixture.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing_support::ModelFixture;

TEST_F(ModelFixture, ACompoundMovedIntoAnotherViewSavesItsMembersInTheCopy) {
    NestingModel model;
    model.sheetLength = 1000;
    model.sheetWidth = 500;
    model.AddFigure(TriangleRecord("gusset.zdg", 200, 150, 2));
    model.PrepareFigures();
    model.PairParts();
    ASSERT_EQ(model.figures.size(), 1u);
    auto compound = std::dynamic_pointer_cast<CompoundFigure>(model.figures.front());
    ASSERT_TRUE(compound);
    ASSERT_EQ(compound->members.size(), 2u);

    compound->MoveToView(EnsurePartsContainerView(30, 30, 1000, 500), true);
    compound->SetThickness(5);
    ASSERT_NO_THROW(compound->Save());

    std::vector<NestingMacroObjectPtr> children;
    compound->GetMacroObject()->GetChildren(children);
    ASSERT_EQ(children.size(), 2u);
    for (std::size_t j = 0; j < children.size(); ++j)
        EXPECT_EQ(compound->members[j]->GetReference(), children[j]->GetReference()) << "members are the copies";

    NestingModel reader;
    reader.ReadFiguresFromDocument(nullptr);
    ASSERT_EQ(reader.figures.size(), 1u);
    auto read = std::dynamic_pointer_cast<CompoundFigure>(reader.figures.front());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->members.size(), 2u);
    for (const FigurePtr& member : read->members) EXPECT_EQ(member->thickness, 5) << "the saved member blocks";
}

TEST_F(ModelFixture, ATurnedCompoundKeepsItsJoinedOutlineOnItsMembers) {
    NestingModel model;
    model.AddFigure(TriangleRecord("gusset.zdg", 200, 150, 2));
    model.PrepareFigures();
    model.PairParts();
    ASSERT_EQ(model.figures.size(), 1u);
    const FigurePtr compound = model.figures.front();
    model.PrepareFigures();
    for (double angle : {90.0, 35.0, -125.0}) {
        compound->Transform(40, -25, angle, false);
        // View 0 is the identity, so the host's outlines are in the compound's own coordinates.
        const NRect host = testing_support::BoxOf(testing_support::HostOutlines(*compound));
        const NRect joined = compound->outerContours.front()->BoundingBox();
        EXPECT_NEAR(joined.minX, host.minX, 0.05) << angle;
        EXPECT_NEAR(joined.minY, host.minY, 0.05) << angle;
        EXPECT_NEAR(joined.maxX, host.maxX, 0.05) << angle;
        EXPECT_NEAR(joined.maxY, host.maxY, 0.05) << angle;
        const NRect offset = compound->offsetContours.front()->BoundingBox();
        EXPECT_NEAR(offset.minX, host.minX - 2.5, 0.05) << angle;
        EXPECT_NEAR(offset.maxY, host.maxY + 2.5, 0.05) << angle;
    }
}

}  // namespace
}  // namespace nesting
