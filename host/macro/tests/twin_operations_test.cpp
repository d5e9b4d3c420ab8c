// The twin's operations on a part, a sheet and a remnant through the stand-in host: fills and the
// display style, selection, labels, properties, children, explosion, scaling and primitives.
#include "host/access/host2d.h"
#include "host/access/host_fills.h"
#include "host/access/views.h"
#include "host/macro/tests/macro_fixture.h"
#include "platform/com_error.h"

namespace nesting {
namespace {

using standin::Host;
using testing::MacroFixture;

class TwinOperations : public MacroFixture {
protected:
    std::vector<NPolygonPtr> Contours(const NestingMacroObjectPtr& part) {
        std::vector<NPolygonPtr> contours;
        part->ReadContours(contours);
        return contours;
    }
    std::vector<standin::FillObject*> Fills(const NestingMacroObjectPtr& part) {
        std::vector<standin::FillObject*> fills;
        for (standin::Object* member : Working().Members(part->GetReference()))
            if (auto* fill = dynamic_cast<standin::FillObject*>(member)) fills.push_back(fill);
        return fills;
    }
};

// DrawFill leaves a part that already has a fill alone, even when another colour is asked for, and
// RemoveFill takes away only a fill of the colour given. Changing the colour this way therefore
// means removing with the old one, then drawing with the new.
TEST_F(TwinOperations, AFillIsDrawnOnceAndAgainAfterItWasRemoved) {
    NestingMacroObjectPtr part = MakePlate();
    const std::vector<NPolygonPtr> contours = Contours(part);
    part->DrawFill(contours, ValidFillColor);
    ASSERT_EQ(Fills(part).size(), 1u);
    EXPECT_EQ(Fills(part)[0]->color, ValidFillColor);
    EXPECT_EQ(Working().Members(Fills(part)[0]->ref).size(), 3u) << "the fill holds its boundaries";
    // Resets the call counts, so that the Update check below sees only what the second DrawFill
    // does.
    Host().faults().Clear();
    part->DrawFill(contours, MismatchFillColor);
    EXPECT_EQ(Fills(part).size(), 1u);
    EXPECT_EQ(Host().faults().Calls("IHostDrawingObject::Update"), 0) << "nothing drawn, nothing updated";
    part->RemoveFill(MismatchFillColor);
    EXPECT_EQ(Fills(part).size(), 1u) << "only a fill of that colour goes";
    part->RemoveFill(ValidFillColor);
    EXPECT_TRUE(Fills(part).empty());
    part->DrawFill(contours, MismatchFillColor);
    ASSERT_EQ(Fills(part).size(), 1u);
    EXPECT_EQ(Fills(part)[0]->color, MismatchFillColor);
}

// The style is read off the fill: without one, or with the valid colour, GetDisplayStyle is false.
// Setting it recolours the fill and restyles the outlines; the outlines are left alone when there
// is no fill or the colour stays the same.
TEST_F(TwinOperations, TheDisplayStyleIsTheFirstFillsColourAndStylesTheOutlinesWhenItChanges) {
    NestingMacroObjectPtr part = MakePart("ring.zdg", [](Fragment& f) {
        f.Circle(0, 0, 50);
        f.Circle(0, 0, 20);
    });
    EXPECT_FALSE(part->GetDisplayStyle());
    part->SetDisplayStyle(kMismatchDisplayStyle);  // no fill: the line styles stay
    for (standin::Object* member : Working().Members(part->GetReference())) EXPECT_EQ(member->style, 1);
    part->DrawFill(Contours(part), ValidFillColor);
    part->SetDisplayStyle(kMismatchDisplayStyle);
    EXPECT_TRUE(part->GetDisplayStyle());
    for (standin::Object* member : Working().Members(part->GetReference()))
        if (member->Type() == standin::kTypeCircle) {
            EXPECT_EQ(member->style, 3);
        }
    // Puts the styles back by hand, so that a second call with the same style would give itself
    // away by setting 3 again.
    for (standin::Object* member : Working().Members(part->GetReference())) member->style = 1;
    part->SetDisplayStyle(kMismatchDisplayStyle);  // the colour stays: no line style changes
    for (standin::Object* member : Working().Members(part->GetReference())) EXPECT_EQ(member->style, 1);
    part->SetDisplayStyle(kValidDisplayStyle);
    EXPECT_FALSE(part->GetDisplayStyle());
}

// Boundaries are added only to a hatch collection that already holds some; a part without any gets
// nothing new, as the unchanged object count shows.
TEST_F(TwinOperations, HatchesGetFurtherBoundariesOnlyWhenThereIsOne) {
    NestingMacroObjectPtr part = MakePlate();
    const std::vector<NPolygonPtr> contours = Contours(part);
    const std::size_t before = DrawingObjectCount();
    part->UpdateFillBoundaries(contours);
    EXPECT_EQ(DrawingObjectCount(), before);
    ComPtr<IHostHatches> hatches;
    // HostObject is reached through the concrete NMacroObject; the cast to a reference throws
    // std::bad_cast should the twin be of another class.
    ThrowIfFailed(ComPtr<IHostDrawingContainer>(dynamic_cast<NMacroObject&>(*part).HostObject())->GetHatches(hatches.Put()));
    ComPtr<IHostBoundaries> first;
    ThrowIfFailed(hatches->Add(first.Put()));
    part->UpdateFillBoundaries(contours);
    LONG count = 0;
    ThrowIfFailed(hatches->GetCount(&count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Contours(part).size(), 3u);
}

// Selection is kept with the host's object and not in the twin: a second twin made from the same
// reference reports it, while another part with the same content does not.
TEST_F(TwinOperations, SelectionByIdentity) {
    NestingMacroObjectPtr part = MakePlate();
    NestingMacroObjectPtr other = MakePlate();
    part->Select(true);
    EXPECT_TRUE(part->IsSelected());
    EXPECT_FALSE(other->IsSelected());
    EXPECT_TRUE(MakeMacroObject(part->GetReference())->IsSelected());
    part->Select(false);
    EXPECT_FALSE(part->IsSelected());
}

// The plate brings one text of its own, which comes first among the members, so the added label is
// texts[1]. SetLabelText then rewrites both, replacing also the text that came with the part.
TEST_F(TwinOperations, LabelsOnTheLabelLayerTheirTextAndHeights) {
    NestingMacroObjectPtr part = MakePlate();
    part->AddLabel(u"12", 3, 4);
    std::vector<standin::TextObject*> texts;
    for (standin::Object* member : Working().Members(part->GetReference()))
        if (auto* text = dynamic_cast<standin::TextObject*>(member)) texts.push_back(text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1]->anchor.x, 3);
    EXPECT_EQ(texts[1]->anchor.y, 4);
    EXPECT_EQ(texts[1]->layer, 5);
    EXPECT_EQ(texts[1]->lines[0][0].text, u"12");
    part->SetLabelText(u"Деталь");
    EXPECT_EQ(texts[0]->lines[0][0].text, u"Деталь");
    EXPECT_EQ(texts[1]->lines[0][0].text, u"Деталь");
    std::vector<double> heights;
    part->GetTextHeights(heights);
    EXPECT_EQ(heights.size(), 2u);
}

// Reading a property that has no definition leaves the caller's variable as it was, hence the -1.
// Setting the number makes it readable, while a material that lacks its definition is ignored and
// reads as empty.
TEST_F(TwinOperations, PropertiesOnTheObjectDefinitionsOnTheApplication) {
    NestingMacroObjectPtr part = MakePlate();
    double thickness = -1;
    part->GetNumericProperty(u"Толщина", thickness);
    EXPECT_EQ(thickness, -1) << "no definition yet";
    part->SetNumericProperty(u"Толщина", 2.5);
    part->GetNumericProperty(u"Толщина", thickness);
    EXPECT_EQ(thickness, 2.5);
    part->SetMaterial(u"Ст3");
    EXPECT_EQ(part->GetMaterial(), u"Ст3");
    EXPECT_TRUE(Working().properties.empty()) << "the document keeps none of them";

    // Without the material definition nothing is set and nothing is read.
    Host().propertyDefinitions().erase(Host().propertyDefinitions().begin());
    NestingMacroObjectPtr other = MakePlate();
    other->SetMaterial(u"Ст3");
    EXPECT_EQ(other->GetMaterial(), u"");
    EXPECT_FALSE(std::any_of(Host().propertyDefinitions().begin(), Host().propertyDefinitions().end(),
                             [](const standin::PropertyDefinition& d) { return d.id == 9.0; }));
}

// The children keep their references inside the compound and after Explode, so a and b stay usable
// throughout. The compound's own move is carried over to them: the second part at (200, 0) ends at
// (200, 100) after the shift by (0, 100).
TEST_F(TwinOperations, ACompoundHoldsItsTwoPartsAndExplodesBackIntoThem) {
    NestingMacroObjectPtr first = MakePlate();
    NestingMacroObjectPtr second = MakePart("small.zdg", [](Fragment& f) { f.Box(0, 0, 10, 10); });
    second->Transform(200, 0, 0, false);
    const std::uint32_t a = first->GetReference(), b = second->GetReference();
    NestingMacroObjectPtr compound = CreateCompoundMacroObject(first, second, u"Сборка");
    ASSERT_NE(compound->GetReference(), 0u);
    EXPECT_TRUE(compound->IsOwnObjectOfKind(101));
    EXPECT_EQ(compound->GetName(), u"Сборка");
    std::vector<NestingMacroObjectPtr> children;
    compound->GetChildren(children);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->GetReference(), a);
    EXPECT_EQ(children[1]->GetReference(), b);

    compound->Transform(0, 100, 0, false);
    compound->Explode();
    EXPECT_EQ(compound->GetReference(), 0u);
    ASSERT_NE(Host().FindObject(a), nullptr);
    EXPECT_EQ(Host().FindObject(a)->parent, 0u) << "back in the view, with its reference";
    double x = 0, y = 0, angle = 0;
    MakeMacroObject(b)->GetPlacement(x, y, angle);
    EXPECT_NEAR(x, 200, 1e-9);
    EXPECT_NEAR(y, 100, 1e-9);

    // An empty twin or a null pointer given as a part yields a twin with reference 0 and not a
    // null pointer, so the result can be asked at once.
    EXPECT_EQ(CreateCompoundMacroObject(first, std::make_shared<NMacroObject>(), u"x")->GetReference(), 0u);
    EXPECT_EQ(CreateCompoundMacroObject(nullptr, second, u"x")->GetReference(), 0u);
}

// Scale works about the part's own origin: the square at -10..10 becomes -20..20, with a box of 40
// x 40 = 1600.
TEST_F(TwinOperations, ScalingTheContentsAndReadingPlacedOutlines) {
    NestingMacroObjectPtr part = MakePart("square.zdg", [](Fragment& f) { f.Box(0, 0, 20, 20); });
    EXPECT_EQ(part->Scale(2.0), 1);
    NRect box;
    part->GetBoundingBox(box);
    EXPECT_NEAR(box.minX, -20, 1e-9);
    EXPECT_NEAR(box.maxX, 20, 1e-9);
    EXPECT_NEAR(box.maxY, 20, 1e-9);
    std::vector<NPolygonPtr> outlines;
    part->ReadOutlines(outlines);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_NEAR(outlines[0]->BoxArea(), 1600, 1e-6);
}

TEST_F(TwinOperations, ASheetIsARectangleWhoseSidesTheTwinSets) {
    NestingMacroObjectPtr sheet = CreateSheetMacroObject(u"Лист 1", 3000, 1500, 102);
    ASSERT_NE(sheet->GetReference(), 0u);
    EXPECT_TRUE(sheet->IsOwnObjectOfKind(102));
    EXPECT_EQ(sheet->GetName(), u"Лист 1");
    // Fetched before the sides are set, so the later reads show that SetLength and SetWidth change
    // this same host rectangle and do not replace it.
    ComPtr<IHostRectangle> rectangle = sheet->GetRectangle();
    ASSERT_TRUE(rectangle);
    sheet->SetLength(2000);
    sheet->SetWidth(1000);
    double length = 0, width = 0;
    ThrowIfFailed(rectangle->GetLength(&length));
    ThrowIfFailed(rectangle->GetWidth(&width));
    EXPECT_EQ(length, 2000);
    EXPECT_EQ(width, 1000);
    // The sheet's sides are not separate lines, so even index 0 finds no primitive of the other
    // kinds.
    EXPECT_FALSE(sheet->GetLineSegment(0));
    EXPECT_FALSE(sheet->GetCircle(0));
    EXPECT_FALSE(sheet->GetArc(0));
}

// Each kind of primitive is counted from 0 by itself: the three lines take 0 to 2 although an arc
// stands between the first two, and an index past the last gives an empty pointer.
TEST_F(TwinOperations, PrimitivesByIndex) {
    NestingMacroObjectPtr part = MakePart("mixed.zdg", [](Fragment& f) {
        f.Line(0, 0, 10, 0);
        f.Arc(10, 5, 5, 10, 0, 10, 10, true);
        f.Line(10, 10, 0, 10);
        f.Line(0, 10, 0, 0);
        f.Circle(5, 5, 2);
    });
    EXPECT_TRUE(part->GetLineSegment(2));
    EXPECT_FALSE(part->GetLineSegment(3));
    EXPECT_TRUE(part->GetArc(0));
    EXPECT_TRUE(part->GetCircle(0));
    EXPECT_FALSE(part->GetCircle(1));
    EXPECT_FALSE(part->GetRectangle());
}

// The search needs a closed contour around the point. (500, 500) lies outside the 100 x 50
// rectangle and must leave neither an object nor a message behind; (50, 25) lies inside and gives
// 100 x 50 = 5000.
TEST_F(TwinOperations, RemnantsAroundAPointAndFromAPolygon) {
    auto line = [](double x1, double y1, double x2, double y2) { Host2D::DrawLineSegment(x1, y1, x2, y2, 1); };
    line(0, 0, 100, 0);
    line(100, 0, 100, 50);
    line(100, 50, 0, 50);
    line(0, 50, 0, 0);
    const std::size_t before = DrawingObjectCount();
    EXPECT_EQ(CreateRemnantMacroObjectAtPoint(500, 500, 104)->GetReference(), 0u);
    EXPECT_EQ(DrawingObjectCount(), before);
    EXPECT_TRUE(Boxes().empty());

    NestingMacroObjectPtr around = CreateRemnantMacroObjectAtPoint(50, 25, 104);
    ASSERT_NE(around->GetReference(), 0u);
    EXPECT_EQ(around->GetName(), u"Остаток");
    EXPECT_TRUE(around->IsOwnObjectOfKind(104));
    std::vector<NPolygonPtr> outlines;
    around->ReadOutlines(outlines);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_NEAR(outlines[0]->BoxArea(), 5000, 1e-6);

    EXPECT_EQ(CreateRemnantMacroObject(std::make_shared<NPolygon>(), u"Остаток 2", 104)->GetReference(), 0u);
    auto polygon = std::make_shared<NPolygon>(NPoint{}, std::vector<NPoint>{{200, 0}, {260, 0}, {260, 40}, {200, 40}});
    NestingMacroObjectPtr drawn = CreateRemnantMacroObject(polygon, u"Остаток 2", 104);
    ASSERT_NE(drawn->GetReference(), 0u);
    outlines.clear();
    drawn->ReadOutlines(outlines);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_NEAR(outlines[0]->BoxArea(), 2400, 1e-6);
}

// The first polygon is the outline, and without it no remnant is made; an empty one among the
// islands is passed over. Three boxes of four lines make the 12 members, and the islands read back
// by area, 50 x 70 = 3500 before 40 x 40 = 1600, not in the order given.
TEST_F(TwinOperations, RemnantOfAnOutlineWithIslands) {
    const auto box = [](double x0, double y0, double x1, double y1) {
        return std::make_shared<NPolygon>(NPoint{}, std::vector<NPoint>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    };
    const NPolygonPtr outline = box(0, 0, 300, 200), first = box(20, 20, 60, 60), second = box(100, 50, 150, 120);
    const std::size_t before = DrawingObjectCount();
    EXPECT_EQ(CreateRemnantMacroObject(std::vector<NPolygonPtr>{}, u"", 104)->GetReference(), 0u);
    EXPECT_EQ(CreateRemnantMacroObject({std::make_shared<NPolygon>(), first}, u"", 104)->GetReference(), 0u)
        << "islands without an outline make no remnant";
    EXPECT_EQ(DrawingObjectCount(), before);

    NestingMacroObjectPtr remnant = CreateRemnantMacroObject({outline, first, std::make_shared<NPolygon>(), second}, u"", 104);
    ASSERT_NE(remnant->GetReference(), 0u);
    EXPECT_TRUE(remnant->IsOwnObjectOfKind(104));
    EXPECT_EQ(Working().Members(remnant->GetReference()).size(), 12u) << "one macro object holds every outline";
    std::vector<NPolygonPtr> outlines;
    remnant->ReadOutlines(outlines);
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_NEAR(outlines[0]->BoxArea(), 60000, 1e-6);
    EXPECT_NEAR(outlines[1]->BoxArea(), 3500, 1e-6);
    EXPECT_NEAR(outlines[2]->BoxArea(), 1600, 1e-6);
}

// CollectMacroObjects also takes objects of other views and other libraries. The collector of
// selected ones goes by kind and library, which drops the sheet (102) and the foreign object,
// although that is a 101 too.
TEST_F(TwinOperations, CollectorsFindEveryMacroObjectAndTheSelectedOnesOfAKind) {
    NestingMacroObjectPtr part = MakePlate();
    NestingMacroObjectPtr sheet = CreateSheetMacroObject(u"Лист", 100, 100, 102);
    const int view = CreateView();
    NestingMacroObjectPtr other = MakePlate();
    double dx = 0, dy = 0;
    other->MoveToView(view, dx, dy);
    // A macro object of another library.
    auto foreign = std::make_unique<standin::MacroObject>();
    foreign->kind = 101;
    foreign->libraryName = u"Чужая";
    const std::uint32_t foreignRef = Host().AddObject(std::move(foreign));

    std::vector<NestingMacroObjectPtr> all;
    CollectMacroObjects(all);
    std::vector<std::uint32_t> refs;
    for (const auto& twin : all) refs.push_back(twin->GetReference());
    EXPECT_EQ(refs, (std::vector<std::uint32_t>{part->GetReference(), sheet->GetReference(), other->GetReference(),
                                                foreignRef}));

    for (std::uint32_t ref : refs) MakeMacroObject(ref)->Select(true);
    // The 77 must stay in front, which shows that found references are appended to what the list
    // holds.
    std::vector<std::uint32_t> selected{77};
    CollectSelectedMacroRefs(101, selected);
    EXPECT_EQ(selected, (std::vector<std::uint32_t>{77, part->GetReference(), other->GetReference()}));
}

// CreateView leaves the new view active, so ActivateView has something to change: it goes back to
// view 0, where the part lies.
TEST_F(TwinOperations, ViewsAndLayers) {
    NestingMacroObjectPtr part = MakePlate();
    const int view = CreateView();
    EXPECT_EQ(GetActiveViewNumber(), view);
    part->ActivateView();
    EXPECT_EQ(GetActiveViewNumber(), 0);
    EXPECT_EQ(part->GetViewNumber(), 0);
    part->SetLayer(5);
    EXPECT_EQ(part->GetLayer(), 5);
}

// The count is taken with the plate in place, so 1 + 8 + 1 + 1 = 11 objects must go; a child left
// behind would make the drop smaller. The twin gives up its reference as well.
TEST_F(TwinOperations, DeletingEmptiesTheTwinAndTakesTheContents) {
    NestingMacroObjectPtr part = MakePlate();
    const std::size_t before = DrawingObjectCount();
    part->Delete();
    EXPECT_EQ(part->GetReference(), 0u);
    EXPECT_EQ(DrawingObjectCount(), before - 11) << "the macro object with its eight lines, circle and text";
}

}  // namespace
}  // namespace nesting
