// The model's bridges on the stand-in drawing: read back and linked to the parts and sheets at their
// ends, points snapped onto outlines, and bridges found by position.
#include "host/access/views.h"
#include "model/tests/model_fixture.h"

#include <gtest/gtest.h>

namespace nesting {
namespace {

using testing_support::ModelFixture;

class ModelBridges : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        UseSmallSheets(model);
        model.AddSheet();
        view = model.sheets[0]->GetViewNumber();
        // A 200 x 100 part at (5, 100) on the sheet, 5 from its left edge.
        part = PlacedPart(model, BoxRecord("plate.zdg", 200, 100), 5, 100, view);
        part->Save();
        part->sheet = model.sheets[0];
    }
    // A bridge of the type drawn into the sheet's view from a to b and saved.
    JumperPtr DrawBridge(JumperType type, NPoint a, NPoint b) {
        model.sheets[0]->ActivateView();
        JumperPtr bridge = model.CreateBridge(10, static_cast<int>(type), false);
        bridge->firstObject = part;
        bridge->SetFirstPoint(a);
        bridge->SetSecondPoint(b);
        model.AddBridge(bridge, 0);
        return bridge;
    }
    static void Read(NestingModel& reader) {
        reader.ReadSheetsFromDocument();
        reader.ReadFiguresFromDocument(nullptr);
    }

    NestingModel model;
    int view = 0;
    FigurePtr part;
};

struct LinkCase {
    const char* name;
    JumperType type;
    NPoint first, second;
    bool firstOnPart, firstOnSheet;
    bool secondOnPart, secondOnSheet;
};

class BridgeLinks : public ModelBridges, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(BridgeLinks, EachEndLinksThePartOrElseTheSheetNearIt) {
    const LinkCase& c = GetParam();
    DrawBridge(c.type, c.first, c.second);
    NestingModel reader;
    Read(reader);
    reader.ReadBridgesFromDocument();
    ASSERT_EQ(reader.bridges.size(), 1u);
    const JumperPtr& bridge = reader.bridges.front();
    EXPECT_EQ(bridge->keepHostObject, 1);
    const NObjectPtr readPart = reader.figures.front(), readSheet = reader.sheets.front();
    EXPECT_EQ(bridge->firstObject == readPart, c.firstOnPart);
    EXPECT_EQ(bridge->firstObject == readSheet, c.firstOnSheet);
    EXPECT_EQ(bridge->secondObject == readPart, c.secondOnPart);
    EXPECT_EQ(bridge->secondObject == readSheet, c.secondOnSheet);
    EXPECT_EQ(bridge->valid, bridge->CheckLinks() ? 1 : 0);

    // A temporary model finds the same objects in the drawing.
    JumperPtr relinked = MakeJumper(bridge->GetMacroObject());
    relinked->Load();
    relinked->Rebuild();
    reader.LinkBridge(relinked);
    EXPECT_EQ(relinked->firstObject != nullptr, c.firstOnPart || c.firstOnSheet);
    if (relinked->firstObject) {
        EXPECT_EQ(relinked->firstObject->kind,
                  static_cast<std::int32_t>(c.firstOnPart ? ObjectKind::Figure : ObjectKind::Sheet));
    }
    EXPECT_EQ(relinked->secondObject != nullptr, c.secondOnPart || c.secondOnSheet);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BridgeLinks,
    ::testing::Values(
        // From the part's right edge to the sheet's right edge.
        LinkCase{"PartToSheet", JumperType::DoubleBridge, {205, 150}, {1000, 150}, true, false, false, true},
        // A point near both the part and the sheet: the part wins.
        LinkCase{"PartWinsOverSheet", JumperType::DoubleBridge, {2, 150}, {205, 150}, true, false, true, false},
        // A one-object type gets no second link, whatever lies near its second point.
        LinkCase{"OneObjectType", JumperType::Break, {205, 150}, {1000, 150}, true, false, false, false},
        // An end with nothing near it links nothing.
        LinkCase{"SecondEndInTheOpen", JumperType::DoubleBridge, {205, 150}, {600, 300}, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelBridges, AnEndWithoutACandidateKeepsItsFormerLink) {
    JumperPtr bridge = DrawBridge(JumperType::DoubleBridge, {205, 150}, {600, 300});
    bridge->secondObject = model.sheets[0];
    model.LinkBridgeInModel(bridge);
    EXPECT_EQ(bridge->firstObject, part);
    EXPECT_EQ(bridge->secondObject, model.sheets[0]);
}

TEST_F(ModelBridges, SnappingMovesThePointOntoTheOutlineUnlessABridgeIsThere) {
    double x = 208, y = 150;
    model.sheets[0]->ActivateView();
    EXPECT_EQ(model.SnapPointToObject(static_cast<int>(part->GetReference()), x, y, 5, 2), part);
    EXPECT_NEAR(x, 205, 1e-6);
    EXPECT_NEAR(y, 150, 1e-6);
    x = 320;
    EXPECT_FALSE(model.SnapPointToObject(static_cast<int>(part->GetReference()), x, y, 5, 2)) << "out of reach";
    EXPECT_EQ(x, 320);
    EXPECT_FALSE(model.SnapPointToObject(0, x, y, 5, 2));
    EXPECT_FALSE(model.SnapPointToObject(static_cast<int>(part->GetReference()), x, y, 50, 4)) << "no such kind";

    DrawBridge(JumperType::Break, {205, 120}, {205, 120});
    x = 208;
    y = 122;
    EXPECT_FALSE(model.SnapPointToObject(static_cast<int>(part->GetReference()), x, y, 5, 2)) << "a bridge is there";
    EXPECT_EQ(x, 208);
    EXPECT_TRUE(model.IsBridgeAt(205, 121, 5));
    EXPECT_FALSE(model.IsBridgeAt(600, 121, 5));
}

TEST_F(ModelBridges, ASnapIntoAnotherViewConvertsThePointAndMakesThatViewCurrent) {
    ActivateFirstView();
    // The part's edge point (205, 150) of the sheet's view, given in view 0's coordinates, which are
    // the layout sheet's.
    const ViewPlacement sheetView = *GetViewPlacement(view);
    double x = sheetView.x + 207 * sheetView.scale, y = sheetView.y + 150 * sheetView.scale;
    EXPECT_EQ(model.SnapPointToObject(static_cast<int>(part->GetReference()), x, y, 5, 2), part);
    EXPECT_EQ(GetActiveViewNumber(), view);
    EXPECT_NEAR(x, 205, 1e-6);
    EXPECT_NEAR(y, 150, 1e-6);
    // The sheet snaps as kind 1.
    double sx = 1002, sy = 250;
    EXPECT_EQ(model.SnapPointToObject(static_cast<int>(model.sheets[0]->GetReference()), sx, sy, 5, 1),
              model.sheets[0]);
    EXPECT_NEAR(sx, 1000, 1e-6);
}

TEST_F(ModelBridges, BridgesAreFoundRemovedAndClearedByTheirKeepMark) {
    JumperPtr made = DrawBridge(JumperType::DoubleBridge, {205, 150}, {1000, 150});
    EXPECT_EQ(model.FindBridgeByReference(static_cast<int>(made->GetReference())), made);
    EXPECT_FALSE(model.FindBridgeByReference(0));
    NestingModel reader;
    Read(reader);
    reader.ReadBridgesFromDocument();
    reader.ReadBridgesFromDocument();
    EXPECT_EQ(reader.bridges.size(), 2u) << "reading twice lists every bridge twice";
    const std::uint32_t ref = made->GetReference();
    reader.ClearBridges();
    EXPECT_TRUE(Stored<standin::MacroObject>(ref)) << "bridges read from the drawing stay in it";
    reader.ReadBridgesFromDocument();
    reader.RemoveBridge(reader.bridges.front());
    EXPECT_FALSE(Stored<standin::MacroObject>(ref));
    EXPECT_TRUE(reader.bridges.empty());
}

}  // namespace
}  // namespace nesting
