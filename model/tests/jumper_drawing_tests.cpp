// Bridges drawn in the stand-in host: the geometry of every type relative to the base point, in view
// 0 and in a scaled sheet view; relabelling, redrawing and reloading; failed host calls; the cursor
// preview; coinciding ends.
#include "host/access/host2d_geometry.h"
#include "host/access/host2d_objects.h"
#include "host/access/views.h"
#include "host/entry/tests/library_fixture.h"
#include "model/figure.h"
#include "model/jumper.h"
#include "model/tests/standin_macro_objects.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

namespace nesting {
namespace {

using testing_support::MacroOf;
using testing_support::MembersOf;
using testing_support::StandinMacroAround;

// Points are relative to the bridge's base point. Equal start and end stand for a whole circle,
// not an empty arc, so the direction flag matters only when the two differ.
struct ArcRow {
    NPoint centre, start, end;
    bool ccw;
};
struct LineRow {
    NPoint from, to;
};
// The order of the rows is part of the expectation, because ExpectDrawn pairs them with the macro
// object's arcs and lines by index. The box runs min x, min y, max x, max y.
struct Drawn {
    std::vector<ArcRow> arcs;
    std::vector<LineRow> lines;
    std::array<double, 4> box;  // in the bridge's own frame
};

constexpr NPoint kBase{30, 20};
constexpr NPoint kEnd{130, 20};
// The arcs' radius is half of this, which is where the offsets of 10 in the tables below come
// from.
constexpr double kWidth = 20;

// What each type draws for a bridge from (30, 20) to (130, 20) of width 20, relative to the base
// point. The circle's ends are the drawing origin, where the drawer puts them: coinciding, so the
// host draws the whole circle.
const Drawn kCircle{{{{0, 0}, {-30, -20}, {-30, -20}, true}}, {}, {-10, -10, 10, 10}};
// Both half circles bulge into the strip: counter-clockwise from (0, -10) to (0, 10) passes
// through (10, 0), and the far one passes through (90, 0). That is why the box stops at x = 0 and
// x = 100 instead of reaching -10 and 110.
const Drawn kDouble{{{{0, 0}, {0, -10}, {0, 10}, true}, {{100, 0}, {100, 10}, {100, -10}, true}},
                    {{{0, 10}, {100, 10}}, {{0, -10}, {100, -10}}},
                    {0, -10, 100, 10}};
// Start and end of each arc coincide, so both are whole circles and the box grows by the radius to
// -10 and 110. The two lines lie on top of each other along y = 10; the next table is the mirror
// image along y = -10.
const Drawn kLeft{{{{0, 0}, {0, 10}, {0, 10}, true}, {{100, 0}, {100, 10}, {100, 10}, true}},
                  {{{0, 10}, {100, 10}}, {{0, 10}, {100, 10}}},
                  {-10, -10, 110, 10}};
const Drawn kRight{{{{0, 0}, {0, -10}, {0, -10}, true}, {{100, 0}, {100, -10}, {100, -10}, true}},
                   {{{0, -10}, {100, -10}}, {{0, -10}, {100, -10}}},
                   {-10, -10, 110, 10}};
// The lines swap sides between the ends. The far arc starts at (100, -10) and so has to run
// clockwise to bulge inwards through (90, 0); counter-clockwise it would pass through (110, 0) and
// widen the box.
const Drawn kCross{{{{0, 0}, {0, -10}, {0, 10}, true}, {{100, 0}, {100, -10}, {100, 10}, false}},
                   {{{0, 10}, {100, -10}}, {{0, -10}, {100, 10}}},
                   {0, -10, 100, 10}};
// Indexed by type number. Types 5 and 7 look like type 1, type 6 like type 0, and types 8 to 10
// like 2 to 4. A larger kJumperTypeCount without new entries here would leave null pointers at the
// end, which the type loop dereferences.
const Drawn* const kByType[kJumperTypeCount] = {&kCircle, &kDouble, &kLeft,  &kRight, &kCross, &kDouble,
                                                &kCircle, &kDouble, &kLeft, &kRight, &kCross};

// Holds a drawing with view 0 and one scaled sheet view, plus helpers that build parts and bridges
// and count what stands in a view, so that leftovers of a redraw or a preview show up as a changed
// count.
class BridgeDrawing : public testing::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
        sheetView = CreateView();
        SetViewPlacement(sheetView, 120, 40, 0.1);
        // View 0 is made current again after the sheet view is created. A bridge found in the
        // sheet view therefore got there through its parts and not through the current view.
        Document().currentView = 0;
    }
    static standin::Document& Document() { return *standin::Host().ActiveDocument(); }

    // A part in the view: a macro object holding one line.
    FigurePtr Part(int view, const std::u16string& name) {
        const int current = Document().currentView;
        Document().currentView = view;
        auto line = std::make_unique<standin::LineObject>();
        line->p2 = {10, 0};
        const std::uint32_t lineRef = standin::Host().AddObject(std::move(line));
        NestingMacroObjectPtr twin = StandinMacroAround({lineRef}, {0, 0}, MacroObjectKind::Part, name);
        Document().currentView = current;
        FigurePtr part = MakeFigure(twin);
        part->objectName = name;
        return part;
    }
    // As the model adds a bridge: made without a macro object, then drawn on the layer, named, saved.
    JumperPtr AddBridge(int type, NPoint p, NPoint q, const NObjectPtr& first, const NObjectPtr& second) {
        // The order matters. The two parts are set before drawing because the bridge lands in
        // their view and carries their names, and Save comes last because it needs the macro
        // object that DrawIntoHost creates; the tests later load a second bridge from that same
        // object.
        JumperPtr bridge = MakeJumper(nullptr);
        bridge->SetType(type);
        bridge->SetWidth(kWidth);
        bridge->Rebuild();
        bridge->firstObject = first;
        bridge->secondObject = second;
        bridge->SetFirstPoint(p);
        bridge->SetSecondPoint(q);
        bridge->DrawIntoHost(5);
        bridge->UpdateDescription();
        bridge->Save();
        return bridge;
    }
    // Objects standing in the view itself other than the parts' and bridges' macro objects.
    std::size_t LooseObjects(int view) {
        // Primitives left outside a macro object after a redraw, or a preview group not deleted,
        // are counted here. Parts and bridges are macro objects and are passed over.
        std::size_t loose = 0;
        for (standin::Object* object : Document().ViewObjects(view))
            if (object->Type() != standin::kTypeMacro) ++loose;
        return loose;
    }
    std::size_t BridgeObjects(int view) {
        std::size_t bridges = 0;
        // Parts are macro objects too, so the kind has to be compared as well as the class.
        for (standin::Object* object : Document().ViewObjects(view))
            if (auto* macro = dynamic_cast<standin::MacroObject*>(object);
                macro && macro->kind == static_cast<int>(MacroObjectKind::Bridge))
                ++bridges;
        return bridges;
    }
    // Fits bridges of width kWidth only, since the radius is compared with kWidth / 2; call it
    // before a test changes the width. A failed count check leaves this helper but not the calling
    // test, and it keeps the indexed loops below within both lists.
    static void ExpectDrawn(const NestingMacroObjectPtr& twin, const Drawn& expected, const std::string& what) {
        const auto arcs = MembersOf<standin::ArcObject>(twin);
        const auto lines = MembersOf<standin::LineObject>(twin);
        ASSERT_EQ(arcs.size(), expected.arcs.size()) << what;
        ASSERT_EQ(lines.size(), expected.lines.size()) << what;
        auto near = [](standin::Point a, NPoint b) { return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9; };
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            const ArcRow& row = expected.arcs[i];
            EXPECT_TRUE(near(arcs[i]->centre, row.centre)) << what << " arc " << i << " centre";
            EXPECT_TRUE(near(arcs[i]->p1, row.start)) << what << " arc " << i << " start";
            EXPECT_TRUE(near(arcs[i]->p2, row.end)) << what << " arc " << i << " end";
            EXPECT_EQ(arcs[i]->radius, kWidth / 2) << what << " arc " << i;
            EXPECT_EQ(arcs[i]->ccw, row.ccw) << what << " arc " << i;
            EXPECT_EQ(arcs[i]->style, 2) << what;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(near(lines[i]->p1, expected.lines[i].from)) << what << " line " << i;
            EXPECT_TRUE(near(lines[i]->p2, expected.lines[i].to)) << what << " line " << i;
            EXPECT_EQ(lines[i]->style, 2) << what;
        }
    }

    int sheetView = 0;
};

// Bridges are not removed between types, so after the inner loop the view must hold exactly one
// bridge object per type. A type that drew two objects or none would break the final count.
TEST_F(BridgeDrawing, EveryTypeIsDrawnRelativeToItsBasePointInViewZeroAndInASheetView) {
    for (int view : {0, sheetView}) {
        const standin::View& placement = *Document().FindView(view);
        const FigurePtr a = Part(view, u"A"), b = Part(view, u"B");
        for (int type = 0; type < kJumperTypeCount; ++type) {
            const std::string what = "view " + std::to_string(view) + " type " + std::to_string(type);
            const JumperPtr bridge = AddBridge(type, kBase, kEnd, a, b);
            const NestingMacroObjectPtr twin = bridge->macroObject;
            ASSERT_TRUE(MacroOf(twin)) << what;
            EXPECT_EQ(MacroOf(twin)->view, view) << what << ": drawn in the view of its parts";
            EXPECT_EQ(MacroOf(twin)->x, kBase.x) << what;
            EXPECT_EQ(MacroOf(twin)->y, kBase.y) << what;
            EXPECT_EQ(MacroOf(twin)->layer, 5) << what;
            ExpectDrawn(twin, *kByType[type], what);

            // The host sees the bridge at the base point of the view, in layout-sheet coordinates.
            std::array<double, 4> box{};
            ASSERT_TRUE(Host2D::GetBoundingRect(twin->GetReference(), box.data())) << what;
            const std::array<double, 4>& own = kByType[type]->box;
            // The view scales first and shifts afterwards. For type 1 in the sheet view at (120,
            // 40) with scale 0.1, x runs from 120 + 0.1 * (0 + 30) = 123 to 120 + 0.1 * (100 + 30)
            // = 133, and y from 40 + 0.1 * (-10 + 20) = 41 to 43.
            const std::array<double, 4> expected{placement.x + placement.scale * (own[0] + kBase.x),
                                                 placement.y + placement.scale * (own[1] + kBase.y),
                                                 placement.x + placement.scale * (own[2] + kBase.x),
                                                 placement.y + placement.scale * (own[3] + kBase.y)};
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(box[i], expected[i], 1e-9) << what << " box " << i;

            // Read back from the drawing as the model reads bridges: block, then drawer and ends.
            const JumperPtr read = MakeJumper(twin);
            ASSERT_TRUE(read->Load()) << what;
            read->Rebuild();
            EXPECT_EQ(read->GetType(), type);
            EXPECT_EQ(read->GetWidth(), kWidth);
            EXPECT_EQ(read->GetFirstPoint().x, kBase.x) << what;
            // AddBridge passes kEnd for every type, but a type that does not link two objects
            // reads its second end back at the base point.
            const NPoint second = JumperTypeLinksTwoObjects(type) ? kEnd : kBase;
            EXPECT_NEAR(read->GetSecondPoint().x, second.x, 1e-9) << what;
            EXPECT_NEAR(read->GetSecondPoint().y, second.y, 1e-9) << what;
        }
        EXPECT_EQ(BridgeObjects(view), static_cast<std::size_t>(kJumperTypeCount));
        EXPECT_EQ(LooseObjects(view), 0u);
    }
}

TEST_F(BridgeDrawing, RelabelRedrawAndReloadLeaveOneBridgeObject) {
    const FigurePtr a = Part(sheetView, u"A"), b = Part(sheetView, u"B");
    const JumperPtr bridge = AddBridge(1, kBase, kEnd, a, b);
    NestingMacroObjectPtr twin = bridge->macroObject;
    ASSERT_TRUE(MacroOf(twin));
    // The name shows the type counted from one, so type 1 reads as 2, and the width with one
    // decimal.
    EXPECT_EQ(twin->GetName(), u"Мостик: A - B b20.0 тип-2");

    // Changes rewrite the primitives in place.
    bridge->SetWidth(30);
    EXPECT_EQ(twin->GetName(), u"Мостик: A - B b30.0 тип-2");
    EXPECT_EQ(MembersOf<standin::ArcObject>(twin)[1]->radius, 15.0);
    EXPECT_EQ(MembersOf<standin::LineObject>(twin)[0]->p1.y, 15.0);
    bridge->SetSecondPoint({30, 120});
    const auto lines = MembersOf<standin::LineObject>(twin);
    // The first line lies to the left of the direction from first to second end. With the second
    // end at (30, 120) the strip points up, so left is negative x: half of width 30 gives -15, and
    // the length gives y = 100.
    EXPECT_NEAR(lines[0]->p2.x, -15, 1e-9) << "the strip turns with its second end";
    EXPECT_NEAR(lines[0]->p2.y, 100, 1e-9);

    // Redrawn wholesale: a new object replaces the old one, on the same layer.
    const std::uint32_t before = twin->GetReference();
    bridge->selected = 1;
    bridge->Redraw();
    // Redraw gives the bridge a different macro object, so the pointer has to be fetched again;
    // the old one stands for an object that is no longer in the drawing.
    twin = bridge->macroObject;
    ASSERT_TRUE(MacroOf(twin));
    EXPECT_NE(twin->GetReference(), before);
    EXPECT_FALSE(standin::Host().FindObject(before)) << "the old object is gone";
    EXPECT_EQ(twin->GetLayer(), 5);
    EXPECT_EQ(twin->GetName(), u"Мостик: A - B b30.0 тип-2");
    EXPECT_EQ(Document().selection, std::vector<std::uint32_t>{twin->GetReference()})
        << "a selected bridge is selected again";
    EXPECT_EQ(BridgeObjects(sheetView), 1u);
    EXPECT_EQ(LooseObjects(sheetView), 0u);
    EXPECT_EQ(LooseObjects(0), 0u);
    // Two arcs and two lines: the new object must not also carry the old primitives.
    EXPECT_EQ(MembersOf<standin::Object>(twin).size(), 4u);

    // The drawer follows the new object.
    bridge->SetWidth(10);
    EXPECT_EQ(MembersOf<standin::ArcObject>(twin)[0]->radius, 5.0);

    // Nothing here calls Save after AddBridge, so reading back width 10 and the end at y = 120
    // shows that the setters and Redraw leave the drawing's copy up to date by themselves.
    const JumperPtr read = MakeJumper(twin);
    ASSERT_TRUE(read->Load());
    read->Rebuild();
    EXPECT_EQ(read->GetWidth(), 10.0);
    EXPECT_NEAR(read->GetSecondPoint().y, 120, 1e-9);
}

TEST_F(BridgeDrawing, AFailedRedrawKeepsTheBridgeAndLeavesNothingLoose) {
    struct Case {
        const char* call;
        int skip;  // calls that succeed first
    };
    // The cases stop the redraw at different depths. Add with skip 0 fails before a primitive
    // exists, with skip 2 after two have been added, and the macro object calls fail once there
    // are primitives to clean up.
    for (const Case& c : {Case{"IHostPrimitives::Add", 0}, Case{"IHostPrimitives::Add", 2},
                          Case{"IHostDrawingObject::Update", 1}, Case{"MoveObject", 3},
                          Case{"IHostMacroObjects::Add", 0}, Case{"IHostMacroObject::SetPlacement", 0},
                          Case{"IHostMacroObject::SetContents", 0}}) {
        const FigurePtr a = Part(sheetView, u"A"), b = Part(sheetView, u"B");
        const JumperPtr bridge = AddBridge(4, kBase, kEnd, a, b);
        const NestingMacroObjectPtr twin = bridge->macroObject;
        ASSERT_TRUE(MacroOf(twin));
        const std::uint32_t before = twin->GetReference();
        // Bridges from earlier passes stay in the drawing, so the counts are compared with those
        // taken just before the failure and not with fixed numbers.
        const std::size_t bridgesBefore = BridgeObjects(sheetView);
        const std::size_t objectsBefore = Document().ViewObjects(sheetView).size();

        // Armed only after AddBridge, so that the first drawing succeeds and the skip counts calls
        // made by Redraw alone. It is cleared before the checks, which use the host themselves.
        standin::Host().faults().Fail(c.call, E_FAIL, 1, c.skip);
        EXPECT_THROW(bridge->Redraw(), ComError) << c.call << " " << c.skip;
        standin::Host().faults().Clear();

        EXPECT_EQ(bridge->macroObject, twin) << c.call << ": the bridge keeps its object";
        EXPECT_EQ(twin->GetReference(), before) << c.call;
        ExpectDrawn(twin, kCross, c.call);
        EXPECT_EQ(BridgeObjects(sheetView), bridgesBefore) << c.call;
        EXPECT_EQ(Document().ViewObjects(sheetView).size(), objectsBefore) << c.call << ": no half-made object";
        EXPECT_EQ(LooseObjects(sheetView), 0u) << c.call << ": the primitives drawn are removed";

        // The drawer still works on the bridge's own primitives.
        bridge->SetWidth(40);
        EXPECT_EQ(MembersOf<standin::ArcObject>(twin)[0]->radius, 20.0) << c.call;
    }
}

TEST_F(BridgeDrawing, TheCursorPreviewLeavesTheDrawerOnTheBridge) {
    const FigurePtr a = Part(0, u"A"), b = Part(0, u"B");
    const JumperPtr bridge = AddBridge(1, kBase, kEnd, a, b);
    const NestingMacroObjectPtr twin = bridge->macroObject;
    // The preview moves the bridge's second end to the cursor, here y = 60, and returns the
    // reference of a separate group that the test deletes at the end.
    const int group = bridge->DrawPhantom(130, 60, true);
    ASSERT_NE(group, 0);
    auto* phantom = dynamic_cast<standin::GroupObject*>(standin::Host().FindObject(static_cast<std::uint32_t>(group)));
    ASSERT_TRUE(phantom);
    EXPECT_EQ(phantom->members.size(), 4u);
    EXPECT_NEAR(bridge->GetSecondPoint().y, 60, 1e-9);

    // Were the drawer still holding the preview's primitives, this would resize the preview's arcs
    // to 20 and leave the bridge's own at 10.
    bridge->SetWidth(40);
    EXPECT_EQ(MembersOf<standin::ArcObject>(twin)[0]->radius, 20.0) << "the bridge's own arc follows";
    for (std::uint32_t member : phantom->members) {
        if (auto* arc = dynamic_cast<standin::ArcObject*>(standin::Host().FindObject(member))) {
            EXPECT_EQ(arc->radius, 10.0) << "the preview is left as drawn";
        }
    }

    Host2D::DeleteObject(static_cast<std::uint32_t>(group));
    EXPECT_EQ(LooseObjects(0), 0u);
}

// With no distance between the ends there is no direction to build the strip along, so type 1
// falls back from two arcs and two lines to a single arc whose start equals its end.
TEST_F(BridgeDrawing, CoincidingEndsDrawOneWholeCircle) {
    const FigurePtr a = Part(0, u"A"), b = Part(0, u"B");
    const JumperPtr bridge = AddBridge(1, kBase, kBase, a, b);
    const NestingMacroObjectPtr twin = bridge->macroObject;
    ASSERT_TRUE(MacroOf(twin));
    const auto arcs = MembersOf<standin::ArcObject>(twin);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_TRUE(MembersOf<standin::LineObject>(twin).empty());
    EXPECT_EQ(arcs[0]->radius, 10.0);
    EXPECT_EQ(arcs[0]->p1.x, arcs[0]->p2.x);
    EXPECT_EQ(arcs[0]->p1.y, arcs[0]->p2.y);

    // Both setters run again on the existing object, since updating must cope with the zero length
    // as drawing does; a division by it would put non-finite coordinates into the arc. The arcs
    // fetched above stay usable because changes rewrite the primitives in place.
    bridge->SetSecondPoint(kBase);
    bridge->SetWidth(12);
    EXPECT_TRUE(std::isfinite(arcs[0]->p1.x) && std::isfinite(arcs[0]->p1.y));
    EXPECT_EQ(arcs[0]->radius, 6.0);
    const JumperPtr read = MakeJumper(twin);
    ASSERT_TRUE(read->Load());
    read->Rebuild();
    EXPECT_EQ(read->GetSecondPoint().x, read->GetFirstPoint().x);
    EXPECT_EQ(read->GetSecondPoint().y, read->GetFirstPoint().y);
}

}  // namespace
}  // namespace nesting
