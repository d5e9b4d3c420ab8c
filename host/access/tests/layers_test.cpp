// Layers of the active drawing's views, through the stand-in host.
#include "host/access/documents.h"
#include "host/access/host2d_drawing.h"
#include "host/access/layers.h"
#include "host/access/views.h"
#include "host/entry/tests/library_fixture.h"

namespace nesting {
namespace {

using standin::Host;
using testing::LibraryFixture;

// The helpers read and write the host's stored views directly, so each check compares the
// library's functions with the host's own state, not with one another. View 0 comes with the new
// drawing; further views come from CreateView.
class Layers : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
    }
    // Dereferences both lookups, so it needs an active document and a view of that number.
    static standin::View& ViewNumber(int n) { return *Host().ActiveDocument()->FindView(n); }
    // Bypasses EnsureLayer and checks neither name nor number, so a test can store duplicates.
    // Callers use the returned reference at once, before another layer is added.
    static standin::Layer& AddLayer(standin::View& view, int number, std::u16string name, std::uint32_t color = 0) {
        standin::Layer layer;
        layer.id = Host().NewReference();
        layer.number = number;
        layer.name = std::move(name);
        layer.color = color;
        view.layers.push_back(layer);
        return view.layers.back();
    }
};

TEST_F(Layers, EnsureLayerCreatesOnceAndKeepsLayerZeroCurrent) {
    // The view starts with layer 0 alone, so the first layer made gets number 1 and the count ends
    // at 2.
    const int number = EnsureLayer(u"Деловой отход", 0x00FFFFCC);
    EXPECT_EQ(number, 1);
    const standin::Layer* made = ViewNumber(0).FindLayerByName(u"Деловой отход");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->color, 0x00FFFFCCu);
    EXPECT_EQ(ViewNumber(0).currentLayer, 0);

    // Layer 1 is made current first: with 0 current, a call that resets the current layer would
    // look the same as one that leaves it.
    ViewNumber(0).currentLayer = 1;
    EXPECT_EQ(EnsureLayer(u"Деловой отход", 0x000000FF), number);
    EXPECT_EQ(made->color, 0x00FFFFCCu) << "an existing layer keeps its colour";
    EXPECT_EQ(ViewNumber(0).currentLayer, 1) << "and the current layer stays";
    EXPECT_EQ(ViewNumber(0).layers.size(), 2u);
}

TEST_F(Layers, NewObjectsTakeTheCurrentLayer) {
    const int number = EnsureLayer(u"A", 0);
    ViewNumber(0).currentLayer = number;
    const std::uint32_t line = Host2D::DrawLineSegment(0, 0, 1, 1, 1);
    EXPECT_EQ(Host().FindObject(line)->layer, number);
    MakeLayerZeroCurrent(0);
    EXPECT_EQ(ViewNumber(0).currentLayer, 0);
}

TEST_F(Layers, StateAndNumberInTheActiveView) {
    // The host stores visibility, while the returned state reports the opposite, hidden.
    AddLayer(ViewNumber(0), 3, u"Заливка", 0x00E6FFFF).visible = false;
    const auto state = GetLayerState(u"Заливка");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->color, 0x00E6FFFFu);
    EXPECT_TRUE(state->hidden);
    EXPECT_EQ(GetLayerNumber(u"Заливка"), 3);
    EXPECT_FALSE(GetLayerState(u"Обозначение"));
    EXPECT_EQ(GetLayerNumber(u"Обозначение"), kNoLayer);
}

TEST_F(Layers, ColourAndVisibilityInEveryViewThatHasTheLayer) {
    // Views 1 and 2 join view 0. The layer gets number 4 in one and 7 in the other, so the calls
    // below can only find it by name.
    CreateView();
    CreateView();
    AddLayer(ViewNumber(0), 4, u"Обозначение");
    AddLayer(ViewNumber(2), 7, u"Обозначение");
    SetLabelLayerHidden(true);
    SetLayerColorInAllViews(u"Обозначение", 0x00D7D7FF);
    for (int view : {0, 2}) {
        const standin::Layer* layer = ViewNumber(view).FindLayerByName(u"Обозначение");
        EXPECT_FALSE(layer->visible) << view;
        EXPECT_EQ(layer->color, 0x00D7D7FFu) << view;
    }
    EXPECT_EQ(ViewNumber(1).layers.size(), 1u) << "a view without the layer is left alone";
    SetLayerHiddenInAllViews(u"Обозначение", false);
    EXPECT_TRUE(ViewNumber(2).FindLayerByName(u"Обозначение")->visible);
}

TEST_F(Layers, ReadLayerNamesKeepsTheFirstNameOfANumber) {
    // Number 5 is stored twice on purpose; the earlier entry must win, whatever comes between
    // them.
    AddLayer(ViewNumber(0), 5, u"B");
    AddLayer(ViewNumber(0), 3, u"A");
    AddLayer(ViewNumber(0), 5, u"B again");
    LayerMap map;
    ReadLayerNames(0, map);
    EXPECT_EQ(map, (LayerMap{{0, u""}, {3, u"A"}, {5, u"B"}}));
}

TEST_F(Layers, CreateLayersFromMapAddsOnlyMissingNames) {
    const int view = CreateView();
    // B has number 1 here but 5 in the map. The name decides: B is not added again, only A is,
    // giving three layers with layer 0.
    AddLayer(ViewNumber(view), 1, u"B");
    ViewNumber(view).currentLayer = 1;
    CreateLayersFromMap(view, {{3, u"A"}, {5, u"B"}});
    const auto& layers = ViewNumber(view).layers;
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[2].number, 3);
    EXPECT_EQ(layers[2].name, u"A");
    EXPECT_EQ(ViewNumber(view).currentLayer, 0) << "layer 0 is current at the end";
}

TEST_F(Layers, DeleteLayerInAllViewsRemovesItAndItsObjects) {
    CreateView();
    AddLayer(ViewNumber(0), 3, u"Заливка");
    AddLayer(ViewNumber(1), 3, u"Заливка");
    ViewNumber(1).currentLayer = 3;
    // Goes to view 1, created last and so current, on its layer 3; it must vanish with that layer.
    // The next line is drawn on layer 0 and must survive.
    const std::uint32_t fill = Host2D::DrawLineSegment(0, 0, 1, 0, 1);
    ViewNumber(1).currentLayer = 0;
    const std::uint32_t kept = Host2D::DrawLineSegment(0, 0, 1, 0, 1);
    DeleteLayerInAllViews(ActiveDocument2D(), u"Заливка");
    EXPECT_FALSE(ViewNumber(0).FindLayerByName(u"Заливка"));
    EXPECT_FALSE(ViewNumber(1).FindLayerByName(u"Заливка"));
    EXPECT_EQ(Host().FindObject(fill), nullptr);
    EXPECT_NE(Host().FindObject(kept), nullptr);
}

TEST_F(Layers, WithoutADrawingThereIsNoLayer) {
    // ViewNumber cannot be used from here on, as it needs an active document.
    Host().SetActiveDocument(nullptr);
    EXPECT_EQ(EnsureLayer(u"A", 0), kNoLayer);
    EXPECT_EQ(GetLayerNumber(u"A"), kNoLayer);
    EXPECT_NO_THROW(SetLayerHiddenInAllViews(u"A", true));
}

}  // namespace
}  // namespace nesting
