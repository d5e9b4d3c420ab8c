// What the twin and the factories must not do: lose a part when its copy into another view is
// empty, leave the fill layer current, scale a text's anchor once per item, leave objects in the
// drawing when they give up or a host call fails, hand on -1 as a layer.
#include "host/access/host2d.h"
#include "host/access/views.h"
#include "host/macro/tests/macro_fixture.h"
#include "platform/com_error.h"

namespace nesting {
namespace {

using standin::Host;
using testing::MacroFixture;

class MendedFaults : public MacroFixture {
protected:
    // Counts macro objects apart from the total, so a lost part made up for by some other leftover
    // object would still show.
    std::size_t MacroCount() {
        std::size_t count = 0;
        for (const auto& [ref, object] : Working().objects)
            if (object->Type() == standin::kTypeMacro) ++count;
        return count;
    }
    // Starts a new list on each call, so the size tells of this one read.
    std::vector<NPolygonPtr> Contours(const NestingMacroObjectPtr& part) {
        std::vector<NPolygonPtr> contours;
        part->ReadContours(contours);
        return contours;
    }
};

// The move runs without a try block: here a failed copy has to be handled inside MoveToView, and
// an error coming out of it would fail the test.
TEST_F(MendedFaults, AMoveIntoAnotherViewThatCopiesNothingKeepsThePart) {
    NestingMacroObjectPtr part = MakePlate();
    const std::uint32_t ref = part->GetReference();
    const int sheetView = CreateView();
    SetViewPlacement(sheetView, 450, 0, 0.5);
    const std::size_t before = DrawingObjectCount();
    // Set after the part, the view and the count are ready, so the fault meets the move and not
    // the preparation.
    Host().faults().Fail("CopyGroup");
    double dx = 1, dy = 2;
    part->MoveToView(sheetView, dx, dy);
    EXPECT_EQ(part->GetReference(), ref);
    ASSERT_NE(Host().FindObject(ref), nullptr) << "the part is still in the drawing";
    // The plate was made in view 0, so this shows that it did not end up in the sheet view.
    EXPECT_EQ(Host().FindObject(ref)->view, 0);
    EXPECT_EQ(Contours(part).size(), 3u);
    EXPECT_EQ(dx, 1);
    EXPECT_EQ(dy, 2);
    EXPECT_EQ(DrawingObjectCount(), before);
}

// Breaks one host call per round. The move may raise the error or swallow it; either way the
// drawing must hold the same number of objects and parts as before, and the twin must still refer
// to a whole part.
TEST_F(MendedFaults, AFailingMoveIntoAnotherViewLeavesOnePartWhereItWas) {
    const char* calls[] = {"IHostGroup::AddObjects", "PrepareGroup", "IHostGroup::GetObjects", "IHostView::GetScale",
                           "IHostGroup::DeleteWithObjects", "ClearGroup"};
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        Host().faults().Clear();
        NestingMacroObjectPtr part = MakePlate();
        const int sheetView = CreateView();
        Host().SetActiveDocument(&Working());
        // Both counts are taken after the part and the view were made, so each round compares with
        // its own start.
        const std::size_t before = DrawingObjectCount();
        const std::size_t parts = MacroCount();
        Host().faults().Fail(call);
        double dx = 0, dy = 0;
        try {
            part->MoveToView(sheetView, dx, dy);
        } catch (const ComError&) {
        }
        // Has to come before the checks, since reading contours and deleting the part call the
        // host too and could meet the same fault.
        Host().faults().Clear();
        EXPECT_EQ(DrawingObjectCount(), before);
        EXPECT_EQ(MacroCount(), parts);
        // The reference is asked for again instead of being compared with an earlier one: what
        // matters is that the twin names an object that exists.
        ASSERT_NE(Host().FindObject(part->GetReference()), nullptr);
        EXPECT_EQ(Contours(part).size(), 3u);
        // Takes this round's part away so that parts do not pile up over the rounds.
        part->Delete();
    }
}

TEST_F(MendedFaults, DrawingAFillLeavesTheCurrentLayerAsItWas) {
    NestingMacroObjectPtr part = MakePlate();
    // Makes sure that the check after the fill means something: the layer has to be 0 at the start
    // for a return to 0 to be seen.
    ASSERT_EQ(Working().views[0].currentLayer, 0);
    part->DrawFill(Contours(part), ValidFillColor);
    standin::Layer* fillLayer = Working().views[0].FindLayerByName(u"Заливка");
    // Stops the test here when the layer is absent, before its number is read through the pointer.
    ASSERT_NE(fillLayer, nullptr);
    EXPECT_EQ(fillLayer->number, 3);
    EXPECT_EQ(Working().views[0].currentLayer, 0) << "later drawing goes to layer 0 again";
    for (const auto& [ref, object] : Working().objects)
        if (object->Type() == standin::kTypeFill) {
            EXPECT_EQ(object->layer, 3);
        }
    // A line drawn afterwards stands on layer 0, where the outline readers look.
    const std::uint32_t line = Host2D::DrawLineSegment(0, 0, 10, 0, 1);
    EXPECT_EQ(Host().FindObject(line)->layer, 0);
}

// The first text has four items in two lines, the second has one. Doubling the height must double
// each anchor once; scaling per item would multiply the first anchor by 2 four times, so by 16,
// while the second would still look right.
TEST_F(MendedFaults, TextAnchorsFollowTheScaleOncePerText) {
    NestingMacroObjectPtr part = MakePart("labels.zdg", [](Fragment& f) {
        f.Box(0, 0, 100, 100);
        f.Text(10, 80, {{standin::TextItem{u"A", 5}, standin::TextItem{u"B", 5}, standin::TextItem{u"C", 5}},
                        {standin::TextItem{u"D", 5}}});
        f.Text(10, 20, {{standin::TextItem{u"E", 5}}});
    });
    const int sheetView = CreateView();
    SetViewPlacement(sheetView, 450, 0, 0.5);
    double dx = 0, dy = 0;
    part->MoveToView(sheetView, dx, dy);
    std::vector<standin::TextObject*> texts;
    // Collected after the move, so that the pointers are those of the part as it stands in the
    // sheet view. They point into the drawing, and the checks below read the changed values
    // through them.
    for (standin::Object* member : Working().Members(part->GetReference()))
        if (auto* text = dynamic_cast<standin::TextObject*>(member)) texts.push_back(text);
    ASSERT_EQ(texts.size(), 2u);
    // Copies of the points, not references, so they keep the positions from before the heights
    // change.
    const standin::Point first = texts[0]->anchor, second = texts[1]->anchor;

    part->SetTextHeights({10, 10}, false, true);
    EXPECT_NEAR(texts[0]->anchor.x, first.x * 2, 1e-9);
    EXPECT_NEAR(texts[0]->anchor.y, first.y * 2, 1e-9);
    EXPECT_NEAR(texts[1]->anchor.y, second.y * 2, 1e-9);
    for (const auto& line : texts[0]->lines)
        for (const standin::TextItem& item : line) EXPECT_EQ(item.height, 10);
    std::vector<double> heights;
    // Two values for five items: the list has one height per text.
    part->GetTextHeights(heights);
    EXPECT_EQ(heights, (std::vector<double>{10, 10}));

    // Going from 10 to 5 halves the anchors, which must bring them back to the remembered points.
    part->SetTextHeights({5, 5}, true, false);
    EXPECT_NEAR(texts[0]->anchor.x, first.x, 1e-9);
    EXPECT_NEAR(texts[0]->anchor.y, first.y, 1e-9);
    EXPECT_NEAR(texts[1]->anchor.y, second.y, 1e-9);

    // A count that does not match changes nothing.
    part->SetTextHeights({1}, false, false);
    // One height was offered for two texts, so the 5 from the call before has to stand.
    EXPECT_EQ(texts[1]->lines[0][0].height, 5);
}

// The part file is written once, before the count and with no fault set, so what fails in each
// round is the making of the part from a good file.
TEST_F(MendedFaults, APartThatCannotBeMadeLeavesNothingInTheDrawing) {
    const std::u16string path = SaveFragment("plate.zdg", [](Fragment& f) {
        f.Box(0, 0, 100, 60);
        f.Text(5, 50, {{standin::TextItem{u"Plate", 5}}});
    });
    const char* calls[] = {"IHostGroup::InsertFromBuffer", "IHostDrawingContainer::GetMacroObjects",
                           "IHostMacroObjects::Add", "IHostMacroObject::SetPlacement", "IHostPrimitives::Add",
                           "IHostMacroObject::SetName", "IHostLibraryObjectSettings::SetObjectKind",
                           "IHostMacroObject::SetFlagD", "IHostMacroObject::SetContents", "IHostDrawingObject::Delete",
                           "IHostDrawingObject::SetLayerNumber", "IHostDrawingObject::Update"};
    const std::size_t before = DrawingObjectCount();
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        Host().faults().Fail(call);
        // Declared outside the try block so that it can be checked after an error, when it is
        // still null.
        NestingMacroObjectPtr part;
        try {
            part = CreatePartMacroObject(path, 101);
        } catch (const ComError&) {
        }
        Host().faults().Clear();
        // Three ways of giving up are accepted: a raised error, a null pointer and an empty twin.
        // A twin with a reference would claim a part that could not be finished.
        EXPECT_TRUE(!part || part->GetReference() == 0);
        EXPECT_EQ(DrawingObjectCount(), before);
    }
}

// Runs each operation once for every host call listed with it, failing that one call. Duplicate is
// kept apart because it hands back a twin instead of a list of copies, so its count is compared
// without an allowance.
TEST_F(MendedFaults, FillsLabelsAndCopiesThatFailLeaveNothingBehind) {
    NestingMacroObjectPtr part = MakePlate();
    const std::vector<NPolygonPtr> contours = Contours(part);
    // Pairs the calls to break with the operation that is run again for each of them.
    struct Step {
        std::vector<const char*> calls;
        std::function<void()> run;
    };
    // Shared by the lambda that fills it and the loop that counts and deletes the copies, so it
    // has to be declared before the steps that capture it.
    std::vector<ComPtr<IHostDrawingObject>> copies;
    const Step steps[] = {
        {{"IHostFills::Add", "IHostFillParams::SetColor", "IHostPrimitives::Add", "IHostPolyline::AddVertex",
          "IHostBoundaries::SetBoundaries", "IHostDrawingObject::SetLayerNumber"},
         [&] { part->DrawFill(contours, MismatchFillColor); }},
        {{"IHostDrawingTexts::Add", "IHostText::SetStr", "IHostDrawingObject::SetLayerNumber",
          "IHostDrawingObject::Update"},
         [&] { part->AddLabel(u"1", 0, 0); }},
        {{"TextToCurves", "CopyObjectTransformed", "EndGroup", "IHostGroup::GetObjects",
          "IHostDrawingContainer::GetObjects"},
         [&] { part->CopyContents(nullptr, copies, true, true); }},
    };
    NestingMacroObjectPtr duplicate;
    const Step more[] = {{{"EndGroup", "IHostGroup::GetObjects"}, [&] { duplicate = part->Duplicate(); }}};
    for (const Step& step : more)
        for (const char* call : step.calls) {
            SCOPED_TRACE(call);
            const std::size_t before = DrawingObjectCount();
            Host().faults().Fail(call);
            try {
                step.run();
            } catch (const ComError&) {
            }
            Host().faults().Clear();
            // A failed duplicate may not add anything, so the number has to match exactly.
            EXPECT_EQ(DrawingObjectCount(), before);
        }
    for (const Step& step : steps)
        for (const char* call : step.calls) {
            SCOPED_TRACE(call);
            // Emptied first, because the allowance below must cover the copies of this round
            // alone.
            copies.clear();
            const std::size_t before = DrawingObjectCount();
            Host().faults().Fail(call);
            try {
                step.run();
            } catch (const ComError&) {
            }
            Host().faults().Clear();
            // Copies already handed to the caller may stay, as the caller can delete them. With
            // two in the list the drawing may hold before + 2 objects; anything more was left
            // without an owner.
            EXPECT_EQ(DrawingObjectCount(), before + copies.size());
            // Deletes the handed-over copies so that the next round counts from a drawing without
            // them.
            for (const auto& copy : copies) copy->Delete();
            // The source part must come through the failed operation with its three contours.
            EXPECT_EQ(Contours(part).size(), 3u);
            part->RemoveFill(MismatchFillColor);
            Boxes().clear();
        }
}

TEST_F(MendedFaults, WithoutALabelLayerTextsStayOnTheirLayer) {
    // SetUp appended that layer last, so removing the last entry takes exactly this one.
    working_->views[0].layers.pop_back();  // no "Обозначение" in this drawing
    NestingMacroObjectPtr part = MakePlate();
    part->AddLabel(u"7", 1, 2);
    // Goes over all stored objects, so a -1 from a search that found no layer would be caught on a
    // label and on a part's own text alike.
    for (const auto& [ref, object] : Working().objects) EXPECT_GE(object->layer, 0);
}

TEST_F(MendedFaults, CopiedContentsStandInTheDrawingAndTheTextCurvesAreOnlyTheirSource) {
    NestingMacroObjectPtr part = MakePlate();
    // Moves the part away from the origin, so copies left at the part's own coordinates would fall
    // outside the range checked below.
    part->Transform(200, 100, 0, false);
    const std::size_t before = DrawingObjectCount();
    std::vector<ComPtr<IHostDrawingObject>> copies;
    part->CopyContents(nullptr, copies, true, true);
    // The closed curves (the round hole; single lines are no closed curves) and the text's box.
    EXPECT_EQ(copies.size(), 5u);
    // Curves made from the text on the way must be gone again: the drawing grows by just the
    // objects that were handed over.
    EXPECT_EQ(DrawingObjectCount(), before + copies.size());
    double box[4] = {};
    for (const auto& copy : copies) {
        ULONG ref = 0;
        ThrowIfFailed(ComPtr<IHostObjectReference>(copy)->GetReference(&ref));
        EXPECT_EQ(Host().FindObject(ref)->parent, 0u) << "copies stand in the view";
        Host2D::GetBoundingRect(ref, box);
        // The plate is 100 wide and centred on its placement at x = 200, so copies must lie
        // between 200 - 50 = 150 and 200 + 50 = 250.
        EXPECT_GE(box[0], 150 - 1e-9);
        EXPECT_LE(box[2], 250 + 1e-9);
    }
}

TEST_F(MendedFaults, SheetsAndRemnantsThatCannotBeMadeLeaveNothingBehind) {
    // The polygon is 60 x 40, and the island is a 10 x 10 square well inside it, so the last maker
    // covers a remnant with an inner contour.
    auto polygon = std::make_shared<NPolygon>(NPoint{}, std::vector<NPoint>{{200, 0}, {260, 0}, {260, 40}, {200, 40}});
    auto island = std::make_shared<NPolygon>(NPoint{}, std::vector<NPoint>{{210, 10}, {220, 10}, {220, 20}, {210, 20}});
    // A list of pairs rather than a map, because the same host call is broken for several makers.
    const std::vector<std::pair<const char*, std::function<NestingMacroObjectPtr()>>> makers{
        {"IHostMacroObjects::Add", [] { return CreateSheetMacroObject(u"Лист", 100, 50, 102); }},
        {"IHostMacroObject::SetContents", [] { return CreateSheetMacroObject(u"Лист", 100, 50, 102); }},
        {"IHostMacroObjects::Add", [&] { return CreateRemnantMacroObject(polygon, u"Остаток", 104); }},
        {"IHostMacroObject::SetContents", [&] { return CreateRemnantMacroObject(polygon, u"Остаток", 104); }},
        {"IHostGroup::GetObjects", [&] { return CreateRemnantMacroObject(polygon, u"Остаток", 104); }},
        {"IHostMacroObject::SetContents", [&] { return CreateRemnantMacroObject({polygon, island}, u"", 104); }},
    };
    const std::size_t before = DrawingObjectCount();
    for (const auto& [call, make] : makers) {
        SCOPED_TRACE(call);
        Host().faults().Fail(call);
        try {
            // The result is dropped on purpose: whether the factory raises or returns something,
            // the test looks at the drawing alone.
            make();
        } catch (const ComError&) {
        }
        Host().faults().Clear();
        EXPECT_EQ(DrawingObjectCount(), before);
    }
}

TEST_F(MendedFaults, CollectorsWithoutTheApplicationRaiseTheNullPointerError) {
    HostApplication = nullptr;
    std::vector<NestingMacroObjectPtr> all;
    std::vector<std::uint32_t> refs;
    // Each collector gets its own try block, so an error from the first cannot keep the second
    // from being run.
    for (const std::function<void()>& collect : std::vector<std::function<void()>>{
             [&] { CollectMacroObjects(all); }, [&] { CollectSelectedMacroRefs(101, refs); }}) {
        try {
            collect();
            ADD_FAILURE() << "no error raised";
        } catch (const ComError& error) {
            EXPECT_EQ(error.Error(), E_POINTER);
        }
    }
}

}  // namespace
}  // namespace nesting
