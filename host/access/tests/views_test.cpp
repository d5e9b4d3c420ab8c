// Views of the active drawing: the current container, creating, numbering, finding, placing and
// the parts container view, through the stand-in host.
#include "host/access/documents.h"
#include "host/access/views.h"
#include "host/entry/tests/library_fixture.h"

namespace nesting {
namespace {

using standin::Host;
using testing::LibraryFixture;

// Each test starts in a fresh drawing that already has view 0, so the first view a test creates
// gets number 1.
class Views : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
    }
    // Looks up the active document on each call, so after a switch of documents it refers to the
    // new one.
    static standin::Document& Drawing() { return *Host().ActiveDocument(); }
};

TEST_F(Views, NewViewsBecomeCurrentAndTheFirstCanBeActivated) {
    EXPECT_EQ(GetActiveViewNumber(), 0);
    const int a = CreateView();
    const int b = CreateView();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(GetActiveViewNumber(), b);
    // The first view is found by its position, not by being current: view 2 is active here and the
    // answer is still 0.
    EXPECT_EQ(GetFirstViewNumber(), 0);
    EXPECT_EQ(ActivateFirstView(), 0);
    EXPECT_EQ(GetActiveViewNumber(), 0);
}

TEST_F(Views, ActiveViewContainerTakesNewObjectsOfTheCurrentView) {
    const int view = CreateView();
    ComPtr<IHostDrawingContainer> container = GetActiveViewContainer();
    ASSERT_TRUE(container);
    // The container and the view are two interfaces of one object, so the number can be read by
    // querying the container for its view interface.
    ComPtr<IHostView> asView(container);
    LONG number = -1;
    ThrowIfFailed(asView->GetNumber(&number));
    EXPECT_EQ(number, view);
    EXPECT_TRUE(SameObject(container.Get(), GetViewInterface(view).Get())) << "one automation object per view";
}

TEST_F(Views, PlacementIsReadAndWritten) {
    const int view = CreateView();
    SetViewPlacement(view, 450, 118.5, 0.1);
    const auto placement = GetViewPlacement(view);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->x, 450);
    EXPECT_EQ(placement->y, 118.5);
    EXPECT_EQ(placement->scale, 0.1);
    // An unknown number gives an empty optional, which is distinct from a view that is placed at
    // 0, 0.
    EXPECT_FALSE(GetViewPlacement(17)) << "no such view";
    EXPECT_FALSE(GetViewPlacement(kNoView));
    EXPECT_FALSE(GetViewInterface(kNoView));
}

TEST_F(Views, FindingByNameAndListing) {
    CreateView();
    Drawing().views.back().name = u"Лист1";
    CreateView();
    Drawing().views.back().name = u"Лист2";
    EXPECT_EQ(FindViewByName(u"Лист2"), 2);
    EXPECT_EQ(FindViewByName(u"Лист3"), kNoView);
    std::vector<ComPtr<IHostView>> views;
    ListViews(ActiveDocument2D(), views);
    // The list includes view 0 besides the two created here, and its positions match the view
    // numbers.
    ASSERT_EQ(views.size(), 3u);
    for (LONG i = 0; i < 3; ++i) {
        LONG number = -1;
        ThrowIfFailed(views[i]->GetNumber(&number));
        EXPECT_EQ(number, i);
    }
}

TEST_F(Views, PartsContainerViewIsMadeOnceAboveLayoutSheetZero) {
    Drawing().layoutSheets[0].format = 3;  // 420 x 297
    // At the expected scale of 0.025 an area of 12000 x 2500 takes 300 x 62.5 on paper, which fits
    // the 420 x 297 sheet.
    const int container = EnsurePartsContainerView(30, 30, 12000, 2500);
    ASSERT_NE(container, kNoView);
    const standin::View* view = Drawing().FindView(container);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->name, u"Контейнер деталей");
    EXPECT_EQ(view->x, 30);
    // The vertical argument is an offset from the top edge of the sheet: 297 + 30 = 327. The
    // horizontal one is used as it is.
    EXPECT_EQ(view->y, 297 + 30);
    EXPECT_DOUBLE_EQ(view->scale, 0.025);

    // The placement is changed by hand and the next call asks for another size, so a second call
    // that placed the view again would show up in the scale.
    SetViewPlacement(container, 1, 2, 0.5);
    EXPECT_EQ(EnsurePartsContainerView(30, 30, 10, 10), container);
    EXPECT_EQ(Drawing().views.size(), 2u) << "one container view";
    EXPECT_EQ(GetViewPlacement(container)->scale, 0.5) << "an existing one is left as it is";
}

TEST_F(Views, ActiveViewOfAnotherDocument) {
    // Keeps the first drawing reachable after another one becomes active. View 1 is current in it,
    // while the new drawing is at view 0, so the two answers differ.
    ComPtr<IHostDocument2D> first = ActiveDocument2D();
    CreateView();
    CreateDocument2D(false);
    EXPECT_EQ(GetActiveViewNumber(), 0) << "the new drawing is active";
    EXPECT_EQ(GetDocumentActiveViewNumber(first), 1);
}

TEST_F(Views, WithoutADrawingThereIsNoView) {
    // Having no active document is an ordinary state for these functions: they return null or
    // kNoView and raise nothing.
    Host().SetActiveDocument(nullptr);
    EXPECT_FALSE(GetActiveViewContainer());
    EXPECT_EQ(CreateView(), kNoView);
    EXPECT_EQ(GetFirstViewNumber(), kNoView);
    EXPECT_EQ(GetActiveViewNumber(), kNoView);
    EXPECT_EQ(FindViewByName(u"Контейнер деталей"), kNoView);
    EXPECT_EQ(EnsurePartsContainerView(30, 30, 10, 10), kNoView);
}

TEST_F(Views, FailedHostCallsRaise) {
    // The fault sits in the call that adds the view. The error code must arrive unchanged in the
    // exception, and not be turned into kNoView.
    Host().faults().Fail("IHostViews::Add", E_OUTOFMEMORY);
    try {
        CreateView();
        FAIL() << "no error raised";
    } catch (const ComError& e) {
        EXPECT_EQ(e.Error(), E_OUTOFMEMORY);
    }
}

}  // namespace
}  // namespace nesting
