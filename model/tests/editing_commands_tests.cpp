// The editing commands on a drawing of the stand-in host: re-placing parts queued by a drag (with
// and without Shift, also when a drag ends while the command shows its progress), turning the
// selected parts, and pushing the selected part in each direction.
#include "host/access/views.h"
#include "host/macro/macro_object_factory.h"
#include "host/libobj/edited_refs.h"
#include "host/libobj/last_bound_ref.h"
#include "host/macro/nmacro_object.h"
#include "model/editing_commands.h"
#include "model/tests/model_fixture.h"
#include "platform/host_control.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace nesting {
namespace {

using testing_support::ModelFixture;

constexpr double kSheetLength = 1000;
constexpr double kSheetWidth = 500;
// How close a push brings a part's offset outline to the sheet edge: the edge gap less half the
// gap between parts (offset outlines are grown by that half) less the tolerance.
constexpr double kPushMargin = 10.0 - 2.5 - 1e-4;

// Where a part stands: its view and the box of its offset outline in that view.
struct PartState {
    // Stays -1 when StateOf finds no part of that name; box and angle then keep their defaults
    // too.
    int view = -1;
    NRect box;
    double angle = 0;
};

class EditingCommands : public ModelFixture {
protected:
    // Draws one 1000 x 500 sheet and three 100 x 50 parts. Their offset boxes measure 105 x 55 and
    // start at (200, 200), (400, 200) and (600, 200) in the sheet's view; the numbers in the tests
    // follow from this.
    void SetUp() override {
        ModelFixture::SetUp();
        platform::RegisterModulePath(kModule, kLibraryFile);
        // These three are globals that outlive a test. They are reset here and again in TearDown,
        // so a test that stops early leaves nothing behind for the next.
        EditedRefs.clear();
        LastBoundRef = 0;
        RecheckInProgress = false;

        NestingModel maker;
        maker.sheetLength = kSheetLength;
        maker.sheetWidth = kSheetWidth;
        maker.AddSheet();
        for (const char* name : {"a.zdg", "b.zdg", "c.zdg"}) maker.AddFigure(BoxRecord(name, 100, 50));
        maker.PrepareFigures();
        sheetView = maker.sheets[0]->GetViewNumber();
        // The parts enter the sheet's view before they are placed, because PutOffsetBoxAt measures
        // its shift from the box the part has at that moment.
        for (const FigurePtr& part : maker.figures) part->MoveToView(sheetView, false);
        for (std::size_t i = 0; i < maker.figures.size(); ++i)
            PutOffsetBoxAt(maker.figures[i], 200.0 + 200.0 * static_cast<double>(i), 200.0);
        for (const FigurePtr& part : maker.figures) {
            // Saved only after the move, so that the state block holds the final place.
            part->Save();
            // Set before maker goes out of scope at the end of SetUp; from then on the tests reach
            // the parts only by reading the drawing.
            part->keepHostObject = 1;
        }
        maker.sheets[0]->keepHostObject = 1;
        maker.SaveModelParams();
        sheetRef = maker.sheets[0]->GetReference();
    }
    void TearDown() override {
        EditedRefs.clear();
        LastBoundRef = 0;
        RecheckInProgress = false;
        // The Shift test returns with VK_SHIFT still down. Releasing it here keeps the next test
        // from running in the other placement mode.
        platform::ReleaseAllKeys();
        platform::UnregisterModulePath(kModule);
        ModelFixture::TearDown();
    }

    // Moves the part so that the lower-left corner of its offset box stands at (x, y).
    static void PutOffsetBoxAt(const FigurePtr& part, double x, double y) {
        // The last argument asks for a relative move, so the difference to the present corner is
        // passed: a box at x 200 wanted at x 600 is shifted by 400.
        part->Transform(x - part->box.minX, y - part->box.minY, 0, false);
    }

    // The parts of the drawing by name, read afresh.
    static std::map<std::u16string, FigurePtr> ReadParts() {
        // A new model on each call, so what is returned shows the drawing and not a figure some
        // earlier step still holds. Two parts with the same name would leave one entry, the one
        // read last.
        NestingModel reader;
        reader.ReadSheetsFromDocument();
        reader.ReadFiguresFromDocument(nullptr);
        std::map<std::u16string, FigurePtr> parts;
        for (const FigurePtr& part : reader.figures) parts[part->objectName] = part;
        return parts;
    }
    // Reads the whole drawing again and gives null when the name is absent. Steps that use the
    // result directly rely on the part being there.
    static FigurePtr Part(const std::u16string& name) {
        auto parts = ReadParts();
        auto it = parts.find(name);
        return it == parts.end() ? nullptr : it->second;
    }
    static PartState StateOf(const std::u16string& name) {
        PartState state;
        FigurePtr part = Part(name);
        if (!part) return state;
        double x, y;
        part->GetPlacement(x, y, state.angle);
        state.view = part->GetViewNumber();
        state.box = part->box;
        return state;
    }
    // Gives 0 for an absent part. The reference is looked up anew for each use instead of being
    // kept across commands.
    static std::uint32_t RefOf(const std::u16string& name) {
        FigurePtr part = Part(name);
        return part ? part->GetReference() : 0;
    }
    // Drags a part in its view as the user would, by its host object only.
    static void Drag(const std::u16string& name, double dx, double dy) {
        // Moves the part without saving it or queuing its reference. A test that wants the part
        // re-placed puts it into EditedRefs itself.
        MakeFigure(MakeMacroObject(RefOf(name)))->Transform(dx, dy, 0, false);
    }
    static void Select(std::uint32_t ref) { Working().selection = {ref}; }
    static int ContainerView() { return FindViewByName(u"Контейнер деталей"); }

    // Compares each pair once, with j starting after i. Parts in different views are skipped,
    // since each view has its own coordinates and equal numbers there do not mean contact.
    static bool AnyOverlap() {
        NestingModel reader;
        reader.ReadSheetsFromDocument();
        reader.ReadFiguresFromDocument(nullptr);
        for (std::size_t i = 0; i < reader.figures.size(); ++i)
            for (std::size_t j = i + 1; j < reader.figures.size(); ++j)
                if (reader.figures[i]->GetViewNumber() == reader.figures[j]->GetViewNumber() &&
                    reader.figures[i]->OverlapsFigure(*reader.figures[j]))
                    return true;
        return false;
    }

    static inline const std::u16string kLibraryFile = u"/opt/zorvan/libs/Nesting.zlb";
    int sheetView = 0;
    std::uint32_t sheetRef = 0;
};

// Slides end within the tolerance short of contact.
void ExpectBox(const NRect& actual, double minX, double minY, const char* what) {
    // 2e-4 is twice the 1e-4 that kPushMargin takes off. Only the lower-left corner is compared,
    // so a changed size has to be checked separately.
    EXPECT_NEAR(actual.minX, minX, 2e-4) << what;
    EXPECT_NEAR(actual.minY, minY, 2e-4) << what;
}

TEST_F(EditingCommands, RecheckWithNothingQueuedShowsProgressAndChangesNothing) {
    // These figures are read before the command and serve as the record of the old places; StateOf
    // reads the new ones.
    const std::map<std::u16string, FigurePtr> before = ReadParts();
    const std::size_t objects = DrawingObjectCount();
    RecheckEditedFigures();
    const auto& calls = standin::Host().progressCalls();
    // Stops the test here when no call was made, because front() and back() need an element.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, standin::ProgressCall::Kind::Start);
    EXPECT_EQ(calls.back().kind, standin::ProgressCall::Kind::Stop);
    EXPECT_EQ(DrawingObjectCount(), objects);
    for (const auto& [name, part] : before) {
        const PartState now = StateOf(name);
        EXPECT_EQ(now.view, part->GetViewNumber());
        ExpectBox(now.box, part->box.minX, part->box.minY, "unmoved");
    }
    EXPECT_FALSE(RecheckInProgress);
}

TEST_F(EditingCommands, APartDraggedOffEverySheetGoesToThePartsContainer) {
    // The sheet is 1000 long, so the box goes from x 600 to 2600, well clear of it.
    Drag(u"c", 2000, 0);
    EditedRefs = {RefOf(u"c")};
    RecheckEditedFigures();
    EXPECT_TRUE(EditedRefs.empty());
    const int container = ContainerView();
    ASSERT_GT(container, 0);
    EXPECT_EQ(StateOf(u"c").view, container);
    EXPECT_EQ(StateOf(u"a").view, sheetView);
    // The re-placed part is what the drawing has selected afterwards.
    ASSERT_EQ(standin::Host().lastSelectionRequest.size(), 1u);
    EXPECT_EQ(standin::Host().lastSelectionRequest[0], RefOf(u"c"));
}

TEST_F(EditingCommands, APartDroppedOnASheetStaysWhereItWasPutUnlessShiftIsHeld) {
    Drag(u"c", 0, 150);  // from (600, 200) to (600, 350)
    EditedRefs = {RefOf(u"c")};
    RecheckEditedFigures();
    PartState c = StateOf(u"c");
    EXPECT_EQ(c.view, sheetView);
    ExpectBox(c.box, 600, 350, "without Shift the part stays");

    // With Shift it goes to the leftmost, then lowest free place: the sheet's lower-left corner,
    // the edge gap away from both edges.
    platform::SetKeyDown(VK_SHIFT, true);
    // Queued again because a run takes the references it handled out of the list.
    EditedRefs = {RefOf(u"c")};
    RecheckEditedFigures();
    c = StateOf(u"c");
    EXPECT_EQ(c.view, sheetView);
    // The corner comes to (7.5, 7.5): edge gap 10 less half the part gap, 2.5. A slide stopping at
    // kPushMargin, 7.4999, would also lie within ExpectBox's 2e-4.
    ExpectBox(c.box, 10.0 - 2.5, 10.0 - 2.5, "with Shift the placement rule's point");
    EXPECT_FALSE(AnyOverlap());
}

TEST_F(EditingCommands, RotatingTwoSelectedPartsTurnsAndRePlacesBoth) {
    Working().selection = {RefOf(u"a"), RefOf(u"b")};
    // The starting angles are kept, so the checks measure the turn itself and hold for any
    // starting angle.
    const double a0 = StateOf(u"a").angle, b0 = StateOf(u"b").angle;
    RotateSelectedFigures(90.0);
    const PartState a = StateOf(u"a"), b = StateOf(u"b");
    EXPECT_NEAR(a.angle - a0, 90.0, 1e-9);
    EXPECT_NEAR(b.angle - b0, 90.0, 1e-9);
    // The unturned offset box is 105 wide and 55 high; a quarter turn swaps the two.
    EXPECT_NEAR(a.box.Width(), 55, 1e-6) << "turned: the offset box stands upright";
    EXPECT_NEAR(b.box.Height(), 105, 1e-6);
    EXPECT_EQ(a.view, sheetView);
    EXPECT_EQ(b.view, sheetView);
    EXPECT_TRUE(EditedRefs.empty());
    EXPECT_EQ(standin::Host().lastSelectionRequest.size(), 2u);
    EXPECT_NEAR(StateOf(u"c").angle, 0.0, 1e-9) << "an unselected part stays as it is";

    // Nothing selected: nothing turns.
    Working().selection.clear();
    // A turn by -90 would bring the difference back to 0, so the 90 still found below shows that
    // nothing ran.
    RotateSelectedFigures(-90.0);
    EXPECT_NEAR(StateOf(u"a").angle - a0, 90.0, 1e-9);

    // The other way back; a sheet among the selected objects is not a part and stays.
    const std::uint32_t sheetObjects = static_cast<std::uint32_t>(DrawingObjectCount());
    Working().selection = {sheetRef, RefOf(u"a"), RefOf(u"b")};
    RotateSelectedFigures(-90.0);
    EXPECT_NEAR(StateOf(u"a").angle - a0, 0.0, 1e-9);
    EXPECT_NEAR(StateOf(u"b").angle - b0, 0.0, 1e-9);
    EXPECT_NEAR(StateOf(u"a").box.Width(), 105, 1e-6);
    EXPECT_EQ(static_cast<std::uint32_t>(DrawingObjectCount()), sheetObjects);
    double x, y, angle;
    MakeMacroObject(sheetRef)->GetPlacement(x, y, angle);
    EXPECT_NEAR(angle, 0.0, 1e-9) << "the sheet did not turn";
}

// A drag that ends while the command shows its progress queues its part and asks for the command
// again; whichever progress call the host pumps its messages in, the part is re-placed before the
// command returns and the list is empty afterwards.
TEST_F(EditingCommands, ADragEndingWhileTheCommandRunsIsNotLost) {
    EditedRefs = {RefOf(u"a")};
    standin::Host().progressCalls().clear();
    RecheckEditedFigures();
    // The first run only counts the progress calls of an undisturbed command. Each of them is a
    // moment at which a drag can end, and the loop tries them one by one.
    const std::size_t undisturbedCalls = standin::Host().progressCalls().size();
    ASSERT_GE(undisturbedCalls, 2u);

    // Counts from 1 because dropAt is compared with the number of calls recorded so far.
    for (std::size_t dropAt = 1; dropAt <= undisturbedCalls; ++dropAt) {
        SCOPED_TRACE(dropAt);
        const std::u16string dropped = dropAt % 2 ? u"b" : u"c";
        // The hook goes by the length of this list, so every round has to begin with an empty one.
        standin::Host().progressCalls().clear();
        Drag(u"a", 0, 1);
        EditedRefs = {RefOf(u"a")};
        bool done = false;
        standin::Host().onProgress = [&] {
            // The hook starts a command of its own, which may report progress and enter the hook
            // again. The done flag keeps the drop to one per round.
            if (done || standin::Host().progressCalls().size() != dropAt) return;
            // Set before the nested command starts; set after it, the hook could enter itself
            // without end.
            done = true;
            Drag(dropped, 2000, 0);
            // Appended and not assigned, since the list may still hold references the outer run
            // has not dealt with.
            EditedRefs.push_back(RefOf(dropped));
            // Called while the outer run is still on the stack, as happens when the host pumps
            // messages during a progress call.
            RecheckEditedFigures();
        };
        RecheckEditedFigures();
        // The hook refers to locals of this round by reference, so it must be gone before they
        // are. It is cleared ahead of ASSERT_TRUE, which would leave the test at once on failure.
        standin::Host().onProgress = nullptr;
        ASSERT_TRUE(done);
        EXPECT_EQ(StateOf(dropped).view, ContainerView()) << "the part dropped during the run was re-placed";
        EXPECT_EQ(StateOf(u"a").view, sheetView);
        EXPECT_TRUE(EditedRefs.empty());
        EXPECT_FALSE(RecheckInProgress);
        EXPECT_EQ(standin::Host().progressCalls().back().kind, standin::ProgressCall::Kind::Stop);
        // Back onto the sheet for the next round.
        const FigurePtr part = Part(dropped);
        // The view is changed first, so that the position set next is one on the sheet and not in
        // the container.
        part->MoveToView(sheetView, false);
        PutOffsetBoxAt(part, 400, 400);
        EXPECT_EQ(StateOf(dropped).view, sheetView);
    }
}

TEST_F(EditingCommands, AHostErrorEndsTheRunSoThatTheNextOneRuns) {
    Drag(u"c", 2000, 0);
    EditedRefs = {RefOf(u"c")};
    // Makes the selection of the re-placed part fail, so the error comes up in the middle of a
    // run.
    standin::Host().faults().Fail("IHostSelectionManager::Select", E_FAIL);
    EXPECT_THROW(RecheckEditedFigures(), ComError);
    // The flag has to be cleared on the way out of an exception as well. If it stayed set, the
    // next call would look like one made during a run.
    EXPECT_FALSE(RecheckInProgress);
    EXPECT_EQ(standin::Host().progressCalls().back().kind, standin::ProgressCall::Kind::Stop);

    Drag(u"b", 2000, 0);
    // Assignment drops whatever the failed run left in the list, so this run is about part b
    // alone.
    EditedRefs = {RefOf(u"b")};
    RecheckEditedFigures();
    EXPECT_EQ(StateOf(u"b").view, ContainerView());
}

struct PushCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    PlacementMode mode;
    double startX, startY;  // where part c's offset box starts
    double endX, endY;      // where it ends
};

class Pushes : public EditingCommands, public ::testing::WithParamInterface<PushCase> {};

// Part c is pushed from its start; parts a and b keep their offset boxes (200..305, 200..255) and
// (400..505, 200..255).
TEST_P(Pushes, StopAtTheMarginOrAtANeighbourAndNeverOverlap) {
    const PushCase& c = GetParam();
    {
        // The inner scope lets go of this figure before the command reads the drawing for itself.
        FigurePtr part = Part(u"c");
        PutOffsetBoxAt(part, c.startX, c.startY);
    }
    const PartState a0 = StateOf(u"a"), b0 = StateOf(u"b");
    Select(RefOf(u"c"));
    PushSelectedFigure(c.mode);
    const PartState after = StateOf(u"c");
    EXPECT_EQ(after.view, sheetView);
    ExpectBox(after.box, c.endX, c.endY, c.name);
    ExpectBox(StateOf(u"a").box, a0.box.minX, a0.box.minY, "a neighbour stays");
    ExpectBox(StateOf(u"b").box, b0.box.minX, b0.box.minY, "a neighbour stays");
    EXPECT_FALSE(AnyOverlap());
    ASSERT_FALSE(standin::Host().objectNotifications.empty());
    // The last notification must carry the same reference as LastBoundRef. The check for an empty
    // list comes first because back() needs an element.
    EXPECT_EQ(standin::Host().objectNotifications.back(), (std::pair<int, std::uint32_t>{0, LastBoundRef}));
}

// With kPushMargin = 10 - 2.5 - 0.0001 = 7.4999, a push to the right ends at 1000 - 7.4999 - 105 =
// 887.5001 and one upwards at 500 - 7.4999 - 55 = 437.5001. The sideways margin cases start at y
// 350, above the neighbours' top at 255, so nothing is in the way. At y 200 part b stops the push
// at its right edge, 505; at x 220 part a stops it at its top, 255.
INSTANTIATE_TEST_SUITE_P(
    EditingCommands, Pushes,
    ::testing::Values(
        PushCase{"LeftToTheMargin", PlacementMode::PushLeft, 600, 350, kPushMargin, 350},
        PushCase{"RightToTheMargin", PlacementMode::PushRight, 600, 350, kSheetLength - kPushMargin - 105, 350},
        PushCase{"UpToTheMargin", PlacementMode::PushUp, 600, 300, 600, kSheetWidth - kPushMargin - 55},
        PushCase{"DownToTheMargin", PlacementMode::PushDown, 600, 300, 600, kPushMargin},
        PushCase{"LeftToANeighbour", PlacementMode::PushLeft, 600, 200, 505, 200},
        PushCase{"DownOntoANeighbour", PlacementMode::PushDown, 220, 400, 220, 255},
        PushCase{"AlreadyTouchingStays", PlacementMode::PushLeft, 505, 200, 505, 200},
        PushCase{"WithinTheToleranceOfTheMarginStays", PlacementMode::PushLeft, kPushMargin + 5e-5, 350,
                 kPushMargin + 5e-5, 350}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditingCommands, PushLeavesObjectsOfOtherLibrariesAndKindsAlone) {
    const PartState a0 = StateOf(u"a");
    // Part a has free space on its left, so a push that did run would move it and be noticed. The
    // notification list is not emptied between the cases and has to stay empty through all three.
    auto pushAndExpectNothing = [&](const char* what) {
        PushSelectedFigure(PlacementMode::PushLeft);
        ExpectBox(StateOf(u"a").box, a0.box.minX, a0.box.minY, what);
        EXPECT_TRUE(standin::Host().objectNotifications.empty()) << what;
    };
    Working().selection.clear();
    pushAndExpectNothing("nothing selected");
    Select(sheetRef);
    pushAndExpectNothing("a sheet");
    // Read before the library file is changed, so that finding the part does not depend on that
    // change.
    const std::uint32_t a = RefOf(u"a");
    Stored<standin::MacroObject>(a)->libraryFile = u"/opt/zorvan/libs/Other.zlb";
    Select(a);
    pushAndExpectNothing("a part of another library");
}

// A cell that was never written and one holding empty text both give empty text. A sheet number
// out of range throws from at().
static std::u16string Cell(std::size_t sheet, int number) {
    const auto& cells = standin::Host().ActiveDocument()->layoutSheets.at(sheet).cells;
    const auto it = cells.find(number);
    return it == cells.end() ? u"" : it->second;
}

TEST_F(EditingCommands, RefreshChecksThePartsWritesTheReportAndLaysTheSheetsOut) {
    // Part b's box moves to 250..355 by 220..275 and so covers a corner of part a's, 200..305 by
    // 200..255. Part c at x 600 stays clear.
    Drag(u"b", -150, 20);  // onto part a
    // A copy of the values, taken before the view is moved away, to compare with after the
    // refresh.
    const ViewPlacement laidOut = *GetViewPlacement(sheetView);
    SetViewPlacement(sheetView, laidOut.x + 300, laidOut.y + 40, laidOut.scale);
    // Emptied so that any text found below was written by this refresh.
    Working().layoutSheets[0].cells.clear();

    RefreshDrawing();

    EXPECT_TRUE(Part(u"a")->GetMacroObject()->GetDisplayStyle()) << "overlapping: the mismatch style";
    EXPECT_TRUE(Part(u"b")->GetMacroObject()->GetDisplayStyle());
    EXPECT_FALSE(Part(u"c")->GetMacroObject()->GetDisplayStyle());
    EXPECT_EQ(Cell(0, 1101), u"1000x500x10");
    EXPECT_EQ(Cell(0, 1104), u"0.00") << "a sheet holding an invalid part reports no efficiency";
    const ViewPlacement after = *GetViewPlacement(sheetView);
    EXPECT_NEAR(after.x, laidOut.x, 1e-9);
    EXPECT_NEAR(after.y, laidOut.y, 1e-9);
    EXPECT_EQ(ReadParts().size(), 3u) << "the temporary model leaves every part in the drawing";

    // Parted again, both are shown valid.
    Drag(u"b", 150, -20);
    RefreshDrawing();
    EXPECT_FALSE(Part(u"a")->GetMacroObject()->GetDisplayStyle());
    EXPECT_FALSE(Part(u"b")->GetMacroObject()->GetDisplayStyle());
    // Only shows that some efficiency is reported again; the value itself is not fixed here.
    EXPECT_NE(Cell(0, 1104), u"0.00");
}

// Runs on ModelFixture directly, because the SetUp of EditingCommands would already have drawn a
// sheet.
TEST_F(ModelFixture, RefreshWithoutSheetsWritesNoTitleBlockTexts) {
    {
        NestingModel maker;
        FigurePtr part = maker.AddFigure(BoxRecord("plate.zdg", 100, 50));
        maker.PrepareFigures();
        part->keepHostObject = 1;
        part->Save();
    }
    Working().layoutSheets[0].cells.clear();
    RefreshDrawing();
    EXPECT_TRUE(Working().layoutSheets[0].cells.empty());
    // The refresh adds no layout sheet when the drawing has no sheet to report on.
    EXPECT_EQ(Working().layoutSheets.size(), 1u);
}

TEST_F(EditingCommands, RelinkingABridgeLinksThePartsAtItsEnds) {
    {
        NestingModel maker;
        maker.ReadSheetsFromDocument();
        maker.sheets[0]->ActivateView();
        JumperPtr drawn = maker.CreateBridge(10, static_cast<int>(JumperType::DoubleBridge), false);
        // Part a's box ends at x 200 + 105 = 305, and 227.5 is half-way up both parts, between 200
        // and 255. The bridge thus spans the 95 wide gap level.
        drawn->SetFirstPoint({305, 227.5});  // on part a's right edge
        drawn->SetSecondPoint({400, 227.5});  // on part b's left edge
        maker.AddBridge(drawn, 0);
    }
    // The model that drew the bridge is gone by now, so its object is looked up in the drawing by
    // kind.
    std::vector<NestingMacroObjectPtr> objects;
    CollectMacroObjects(objects);
    const auto twin = std::find_if(objects.begin(), objects.end(), [](const NestingMacroObjectPtr& o) {
        return o->IsOwnObjectOfKind(static_cast<int>(MacroObjectKind::Bridge));
    });
    ASSERT_NE(twin, objects.end());
    JumperPtr bridge = MakeJumper(*twin);
    bridge->Load();
    bridge->Rebuild();
    // Loading and rebuilding leave the ends unlinked. Checking this first proves that the links
    // found below come from RelinkBridge.
    ASSERT_FALSE(bridge->firstObject);

    RelinkBridge(bridge);

    ASSERT_TRUE(bridge->firstObject);
    ASSERT_TRUE(bridge->secondObject);
    EXPECT_EQ(bridge->firstObject->objectName, u"a");
    EXPECT_EQ(bridge->secondObject->objectName, u"b");
    EXPECT_EQ(ReadParts().size(), 3u);
}

}  // namespace
}  // namespace nesting
