// A remnant around a region of a sheet in the stand-in host: read in sheet millimetres, labelled,
// saved, read back (also from the drawing file, with a bridge beside it), and a failed view lookup.
#include "host/access/curve_read_tolerance.h"
#include "host/access/views.h"
#include "host/entry/tests/library_fixture.h"
#include "host/macro/macro_object_factory.h"
#include "model/figure.h"
#include "model/jumper.h"
#include "model/sheet.h"
#include "model/tests/fake_macro_object.h"
#include "model/tests/remnant_checks.h"
#include "model/tests/standin_macro_objects.h"
#include "model/waste.h"
#include "standin/drawing_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace nesting {
namespace {

using testing_support::FakeMacroObject;
using testing_support::ExpectRightOfTheLine;
using testing_support::MacroOf;
using testing_support::MembersOf;
using testing_support::StandinMacroAround;

class RemnantDrawing : public testing::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
        // The tolerance is a global variable; setting it here keeps a value left by another test
        // from changing how outlines are read.
        CurveReadTolerance = kDefaultCurveReadTolerance;
        // The current view from now on, at the origin at scale 1 (views placed elsewhere are read in
        // scaled_view_reading_tests.cpp).
        sheetView = CreateView();
        // A 3000 x 1500 sheet split by a cut at x = 1000, in the view's own millimetres.
        Line({0, 0}, {3000, 0});
        Line({3000, 0}, {3000, 1500});
        Line({3000, 1500}, {0, 1500});
        Line({0, 1500}, {0, 0});
        // The cut meets the long edges between their ends, so the region to its right, 2000 x
        // 1500, is bounded by parts of those edges and not by whole lines.
        Line({1000, 0}, {1000, 1500});
        sheet = std::make_shared<Sheet>(FakeMacroObject::Make(777));
        sheet->objectName = u"Лист1";
    }
    // Asks the host anew each time instead of keeping a reference, so it follows a change of the
    // active document.
    static standin::Document& Document() { return *standin::Host().ActiveDocument(); }
    static void Line(standin::Point a, standin::Point b) {
        auto line = std::make_unique<standin::LineObject>();
        line->p1 = a;
        line->p2 = b;
        standin::Host().AddObject(std::move(line));
    }
    // As the remnant process makes one around a picked point.
    static NestingMacroObjectPtr RemnantAround(double x, double y) {
        NestingMacroObjectPtr twin = CreateRemnantMacroObjectAtPoint(x, y, static_cast<int>(MacroObjectKind::Remnant));
        return MacroOf(twin) ? twin : nullptr;
    }
    // Counts objects placed directly in the view. The contents of a macro object, such as a
    // remnant's label and fill, are not among them.
    std::size_t ViewObjects(int type) {
        std::size_t n = 0;
        for (standin::Object* object : Document().ViewObjects(sheetView))
            if (object->Type() == type) ++n;
        return n;
    }

    int sheetView = 0;
    SheetPtr sheet;
};

TEST_F(RemnantDrawing, ARegionIsReadLabelledSavedAndReadBack) {
    // The point lies right of the cut at x = 1000, so the region runs from 1000 to 3000 and from 0
    // to 1500.
    const auto twin = RemnantAround(2000, 700);
    ASSERT_TRUE(twin);
    WastePtr remnant = MakeWaste(twin);
    remnant->ReadFromHost(true);
    ExpectRightOfTheLine(*remnant);
    EXPECT_EQ(remnant->objectName, u"Остаток");
    const auto fills = MembersOf<standin::FillObject>(twin);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->color, kWasteFillColor);

    // As the model puts a new remnant into the drawing.
    remnant->SetSheet(sheet);
    remnant->remnantThickness = 10;
    remnant->SetMaterialText(u"Ст3");
    remnant->remnantOrigin = static_cast<std::uint8_t>(RemnantOrigin::Manual);
    remnant->SetLayer(4);
    // This creates the one text object whose height and text the next two calls change.
    remnant->AddCentredLabel(2.5);
    remnant->SetLabelHeight(u"GOST Type AU", 2.5);
    remnant->UpdateLabel(1, 3);
    // Saved last, because the block takes the sheet's number, the size and the origin as they
    // stand at this moment.
    remnant->Save();

    // The sheet's name, the two numbers 1 and 3 passed to UpdateLabel, then thickness 10, size
    // 2000 x 1500 and the material. The same text becomes the name of the macro object.
    const std::u16string label = u"Остаток Лист1-1(3) 10x2000x1500 Ст3";
    const auto texts = MembersOf<standin::TextObject>(twin);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->lines[0][0].text, label);
    EXPECT_EQ(texts[0]->lines[0][0].height, 2.5);
    EXPECT_NEAR(texts[0]->anchor.x, 2000, 1e-6) << "at the centre of the region, in the view's millimetres";
    EXPECT_NEAR(texts[0]->anchor.y, 750, 1e-6);
    EXPECT_EQ(MacroOf(twin)->name, label);
    EXPECT_EQ(MacroOf(twin)->layer, 4);
    ASSERT_EQ(MacroOf(twin)->userData.size(), 144u);

    // Relabelled with other numbers: the one label changes.
    remnant->UpdateLabel(2, 5);
    // Updating rewrites the existing text object; if it added another, the drawing would show two
    // labels on top of each other.
    EXPECT_EQ(MembersOf<standin::TextObject>(twin).size(), 1u);
    EXPECT_EQ(MembersOf<standin::TextObject>(twin)[0]->lines[0][0].text, u"Остаток Лист1-2(5) 10x2000x1500 Ст3");

    // Read back as the model reads remnants: the block gives size, origin and sheet.
    WastePtr read = MakeWaste(twin);
    // A new remnant over the same twin knows nothing but what the block holds, so the values
    // checked next come from the saved bytes and not from the first remnant's memory.
    ASSERT_TRUE(read->Load());
    EXPECT_EQ(read->hasSize, 1);
    EXPECT_NEAR(read->remnantLength, 2000, 1e-6);
    // 0 is the manual origin set before saving.
    EXPECT_EQ(read->remnantOrigin, 0);
    EXPECT_EQ(read->sheetRef, 777);
    read->ReadFromHost(true);
    ExpectRightOfTheLine(*read);

    // Nothing else was left in the view: the sheet's five lines and the remnant.
    EXPECT_EQ(ViewObjects(standin::kTypeLine), 5u);
    // The label and the fill belong to the remnant's macro object, so together they count as one
    // object in the view.
    EXPECT_EQ(ViewObjects(standin::kTypeMacro), 1u);
    EXPECT_EQ(Document().ViewObjects(sheetView).size(), 6u);
}

TEST_F(RemnantDrawing, AFailedReadingOrLabelLeavesTheRemnantAsItWas) {
    const auto twin = RemnantAround(2000, 700);
    ASSERT_TRUE(twin);
    WastePtr remnant = MakeWaste(twin);
    remnant->ReadFromHost(true);
    ExpectRightOfTheLine(*remnant);
    // The name is changed behind the remnant's back: objectName shows the new one only after a
    // reading has gone through to the end.
    MacroOf(twin)->name = u"Остаток 2";

    // The host call is made to fail in the middle of a reading. The error has to reach the caller
    // while outline, size and name stay those of the last complete reading.
    standin::Host().faults().Fail("IHostDrawingContainer::GetObjects");
    EXPECT_THROW(remnant->ReadFromHost(true), ComError);
    standin::Host().faults().Clear();
    ExpectRightOfTheLine(*remnant);
    EXPECT_EQ(remnant->objectName, u"Остаток");

    // A view that cannot be turned into sheet millimetres gives nothing either.
    Document().FindView(sheetView)->scale = 0.0;
    // Unlike the failed host call, an unusable scale raises no error; the reading simply ends
    // without taking anything over.
    remnant->ReadFromHost(true);
    ExpectRightOfTheLine(*remnant);
    EXPECT_EQ(remnant->objectName, u"Остаток") << "nothing is taken from a reading given up";
    Document().FindView(sheetView)->scale = 1.0;
    // With the scale restored the reading completes and picks up the name changed above, which
    // shows that the earlier attempts did no lasting harm.
    remnant->ReadFromHost(true);
    EXPECT_EQ(remnant->objectName, u"Остаток 2");

    remnant->SetSheet(sheet);
    remnant->AddCentredLabel(2.5);
    // The failure hits the writing of the text, when the label already exists. The repeated call
    // must finish that label and not add a second one.
    standin::Host().faults().Fail("IHostText::SetStr");
    EXPECT_THROW(remnant->UpdateLabel(1, 3), ComError);
    standin::Host().faults().Clear();
    remnant->UpdateLabel(1, 3);
    const auto texts = MembersOf<standin::TextObject>(twin);
    ASSERT_EQ(texts.size(), 1u);
    // No thickness and no material were set, so the size alone follows the numbers.
    EXPECT_EQ(texts[0]->lines[0][0].text, u"Остаток Лист1-1(3) 2000x1500");
    EXPECT_EQ(MembersOf<standin::FillObject>(twin).size(), 1u) << "one fill however often the remnant is read";
    // Still five lines and one macro object: the failed calls left no helper objects behind in the
    // view.
    EXPECT_EQ(Document().ViewObjects(sheetView).size(), 6u);
}

TEST_F(RemnantDrawing, BridgeAndRemnantComeBackFromTheDrawingFile) {
    const auto remnantTwin = RemnantAround(2000, 700);
    ASSERT_TRUE(remnantTwin);
    WastePtr remnant = MakeWaste(remnantTwin);
    remnant->ReadFromHost(true);
    remnant->SetSheet(sheet);
    remnant->remnantOrigin = static_cast<std::uint8_t>(RemnantOrigin::Automatic);
    remnant->AddCentredLabel(2.5);
    remnant->UpdateLabel(1, 1);
    remnant->Save();

    // The part needs no contents here, since the bridge's description takes just its name.
    NestingMacroObjectPtr partTwin = StandinMacroAround({}, {0, 0}, MacroObjectKind::Part, u"A");
    FigurePtr part = MakeFigure(partTwin);
    part->objectName = u"A";
    // The bridge starts without a twin; DrawIntoHost gives it a macro object, so the description
    // and the state block can be stored only after that call.
    JumperPtr bridge = MakeJumper(nullptr);
    bridge->SetType(6);
    bridge->SetWidth(8);
    bridge->firstObject = part;
    bridge->SetFirstPoint({500, 200});
    bridge->DrawIntoHost(2);
    bridge->UpdateDescription();
    bridge->Save();

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bridge_and_remnant.zdg";
    ASSERT_TRUE(standin::SaveDocumentFile(Document(), file.u16string()));
    standin::Document* reopened = standin::OpenDocumentFile(file.u16string(), true);
    // The file can go at once, because the reopened document is held in memory from here on.
    std::filesystem::remove(file);
    ASSERT_TRUE(reopened);
    // The view keeps its number through saving and opening, so the number from the fixture still
    // finds it.
    reopened->currentView = sheetView;

    NestingMacroObjectPtr remnantRead, bridgeRead;
    std::vector<NestingMacroObjectPtr> found;
    CollectMacroObjects(found);
    for (const NestingMacroObjectPtr& twin : found) {
        // The macro objects are told apart by kind alone. The part's matches neither test and is
        // passed over.
        if (twin->IsOwnObjectOfKind(static_cast<int>(MacroObjectKind::Remnant))) remnantRead = twin;
        if (twin->IsOwnObjectOfKind(static_cast<int>(MacroObjectKind::Bridge))) bridgeRead = twin;
    }
    ASSERT_TRUE(remnantRead && bridgeRead);

    WastePtr waste = MakeWaste(remnantRead);
    ASSERT_TRUE(waste->Load());
    // 1 is the automatic origin, which differs from the 0 of a fresh or manual remnant and so must
    // have come from the file.
    EXPECT_EQ(waste->remnantOrigin, 1);
    waste->ReadFromHost(true);
    ExpectRightOfTheLine(*waste);
    EXPECT_EQ(waste->objectName, u"Остаток Лист1-1(1) 2000x1500");
    ASSERT_EQ(MembersOf<standin::TextObject>(remnantRead).size(), 1u);
    EXPECT_EQ(MembersOf<standin::TextObject>(remnantRead)[0]->lines[0][0].text, u"Остаток Лист1-1(1) 2000x1500");

    // The type is shown one higher than it is stored, so type 6 reads as 7. The width 8 appears
    // with one decimal.
    EXPECT_EQ(bridgeRead->GetName(), u"Мостик: A b8.0 тип-7");
    JumperPtr jumper = MakeJumper(bridgeRead);
    ASSERT_TRUE(jumper->Load());
    // Load brings back type, width and point but not the link to the part, so the rebuilt
    // description reports a lost object in place of the name A.
    jumper->Rebuild();
    EXPECT_EQ(jumper->GetType(), 6);
    EXPECT_EQ(jumper->GetWidth(), 8.0);
    EXPECT_EQ(jumper->GetFirstPoint().x, 500.0);
    EXPECT_EQ(jumper->GetFirstPoint().y, 200.0);
    EXPECT_EQ(bridgeRead->GetName(), u"Мостик: Потерян объект b8.0 тип-7") << "unlinked until the model links it";
    // One arc after rebuilding as well: the bridge's drawing does not pile up in its macro object.
    EXPECT_EQ(MembersOf<standin::ArcObject>(bridgeRead).size(), 1u);
}

}  // namespace
}  // namespace nesting
