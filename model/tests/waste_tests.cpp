// Usable remnants: parameter block and state block, reading the outline (in sheet millimetres when
// asked), size, label text, minimum side, overlaps, and the label operations on the twin.
#include "host/access/views.h"
#include "host/entry/tests/library_fixture.h"
#include "model/sheet.h"
#include "model/tests/contour_fixtures.h"
#include "model/tests/fake_macro_object.h"
#include "model/waste.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace nesting {
namespace {

using testing_support::FakeMacroObject;
using testing_support::FakeTwin;
using testing_support::Polygon;
using testing_support::Rectangle;
using testing_support::RectangleHole;

// Copies the bytes instead of casting the pointer, since a value inside a block need not be
// aligned for its type. T must be trivially copyable, and offset plus its size must lie within the
// block, as no check is made here.
template <class T>
T At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST(WasteParamsBlock, FieldsAtTheirOffsetsAndBoundedCopies) {
    WasteParams params;
    // The struct and the buffer start with different non-zero fillings. A field the initialiser
    // misses would show as 0xAB and a byte the writer skips as 0xEE, so 144 zeros prove both
    // complete.
    std::memset(&params, 0xAB, sizeof params);
    InitWasteParams(params);
    std::vector<std::uint8_t> bytes(144, 0xEE);
    std::size_t offset = 0;
    WriteWasteParams(bytes.data(), bytes.size(), params, offset);
    EXPECT_EQ(offset, 144u);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(144, 0));

    params.remnantLength = 1200.5;
    params.remnantWidth = 800.25;
    params.sheetRef = 0x01020304;
    params.hasSize = 1;
    params.remnantOrigin = static_cast<std::uint8_t>(RemnantOrigin::Automatic);
    // Writing starts at the offset and moves it on by 144, so it has to go back to 0 before the
    // block is written again.
    offset = 0;
    WriteWasteParams(bytes.data(), bytes.size(), params, offset);
    // The layout is fixed, since saved drawings carry it: length at byte 0, width at 8, the
    // sheet's number at 96, and the two single-byte fields at 136 and 137.
    EXPECT_EQ(At<double>(bytes, 0), 1200.5);
    EXPECT_EQ(At<double>(bytes, 8), 800.25);
    EXPECT_EQ(At<std::int32_t>(bytes, 96), 0x01020304);
    EXPECT_EQ(bytes[136], 1);
    EXPECT_EQ(bytes[137], 1);
    // The offset is now 144, the end of the buffer, so not a single byte of another block fits.
    EXPECT_THROW(WriteWasteParams(bytes.data(), bytes.size(), params, offset), std::length_error);
    WasteParams read{};
    // From offset 1 just 143 bytes remain, one too few. The refused read must leave the offset
    // where it was, so the caller can tell that nothing was consumed.
    offset = 1;
    EXPECT_THROW(ReadWasteParams(bytes.data(), bytes.size(), read, offset), std::length_error);
    EXPECT_EQ(offset, 1u);
}

// Uses fake twins that record what they are told, so the tests can check the calls a remnant makes
// without drawing objects. The sheet's twin has the number 777, which is what a saved block has to
// contain.
class WasteTest : public testing::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
        twin = FakeMacroObject::Make();
        twin->ownKind = static_cast<int>(MacroObjectKind::Remnant);
        twin->name = u"Остаток";
        remnant = MakeWaste(twin);
        sheetTwin = FakeMacroObject::Make(777);
        sheet = std::make_shared<Sheet>(sheetTwin);
        sheet->objectName = u"Лист1";
    }
    WastePtr Rectangular(double length, double width) {
        auto w = MakeWaste(FakeMacroObject::Make());
        w->remnantLength = length;
        w->remnantWidth = width;
        w->hasSize = 1;
        return w;
    }

    FakeTwin twin, sheetTwin;
    WastePtr remnant;
    SheetPtr sheet;
};

TEST_F(WasteTest, StateBlockKeepsSizeOriginAndSheetAndRefusesShortBlocks) {
    // Both origins are tried, because the manual one is stored as 0 and could not be told from a
    // field that was never written.
    for (RemnantOrigin origin : {RemnantOrigin::Manual, RemnantOrigin::Automatic}) {
        remnant->remnantLength = 1200.7;
        remnant->remnantWidth = 800.2;
        remnant->hasSize = 1;
        remnant->remnantOrigin = static_cast<std::uint8_t>(origin);
        remnant->SetSheet(sheet);
        remnant->Save();
        ASSERT_EQ(twin->blob.size(), 144u);
        EXPECT_EQ(At<std::int32_t>(twin->blob, 96), 777) << "the sheet's reference goes with the block";

        // Loading into a fresh remnant makes sure that the values come from the twin's block.
        WastePtr read = MakeWaste(twin);
        ASSERT_TRUE(read->Load());
        EXPECT_EQ(read->remnantLength, 1200.7);
        EXPECT_EQ(read->remnantWidth, 800.2);
        EXPECT_EQ(read->hasSize, 1);
        EXPECT_EQ(read->remnantOrigin, static_cast<std::uint8_t>(origin));
        EXPECT_EQ(read->sheetRef, 777);
        EXPECT_FALSE(read->sheet) << "the sheet itself comes from the model";
    }

    // A copy of the block from the last pass, so with the automatic origin. The cases below cut it
    // short or lengthen it.
    const std::vector<std::uint8_t> good = twin->blob;
    // 143 is one byte short of a full block and marks the limit. The presets 5 and manual differ
    // from the stored 1200.7 and automatic, so a partly applied block would be noticed.
    for (std::size_t size : {1u, 40u, 143u}) {
        twin->blob.assign(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        WastePtr kept = MakeWaste(twin);
        kept->remnantLength = 5;
        kept->remnantOrigin = static_cast<std::uint8_t>(RemnantOrigin::Manual);
        EXPECT_FALSE(kept->Load()) << size;
        EXPECT_EQ(kept->remnantLength, 5.0);
        EXPECT_EQ(kept->remnantOrigin, 0);
    }
    twin->blob = good;
    // The bytes after the first 144 are ignored, so a block with something appended still loads.
    twin->blob.resize(200, 0x77);
    WastePtr fromLonger = MakeWaste(twin);
    ASSERT_TRUE(fromLonger->Load());
    EXPECT_EQ(fromLonger->remnantWidth, 800.2);
    twin->blob.clear();
    WastePtr empty = MakeWaste(twin);
    // An empty block counts as success and not as a damaged one: a macro object without saved
    // state gives a remnant with its default values.
    EXPECT_TRUE(empty->Load());
    EXPECT_EQ(empty->hasSize, 0);

    // Without a sheet the stored reference stays as it was.
    WastePtr noSheet = MakeWaste(twin);
    // With no sheet attached, Save writes the number it was loaded or set with, so saving a
    // remnant before the model has linked its sheet does not lose the link.
    noSheet->sheetRef = 55;
    noSheet->Save();
    EXPECT_EQ(At<std::int32_t>(twin->blob, 96), 55);
}

TEST_F(WasteTest, LabelTextFromSheetNumbersSizeAndMaterial) {
    struct Case {
        double length, width, thickness;
        bool hasSize;
        std::u16string material;
        std::u16string label;
    };
    // Length and width are cut to whole millimetres, not rounded: 1200.7 gives 1200 and 99.9 gives
    // 99. The thickness keeps its decimals and is left out when 0. Without a size the thickness is
    // dropped as well, but its separating space stays, hence two spaces before the material. The
    // last case has the six significant digits of default stream output, so 1234567 becomes
    // 1.23457e+06.
    const Case cases[] = {
        {1200.7, 800.2, 10, true, u"M", u"Остаток Лист1-1(3) 10x1200x800 M"},
        {1200.7, 800.2, 0, true, u"", u"Остаток Лист1-1(3) 1200x800"},
        {1200.7, 800.2, 2.5, true, u"", u"Остаток Лист1-1(3) 2.5x1200x800"},
        {1200.7, 800.2, 10, false, u"Ст3", u"Остаток Лист1-1(3)  Ст3"},
        {0, 0, 0, false, u"", u"Остаток Лист1-1(3) "},
        {1234567.8, 99.9, 0, true, u"", u"Остаток Лист1-1(3) 1.23457e+06x99"},
    };
    // The cases share one remnant, so each has to set every field the label depends on, the empty
    // material included.
    for (const Case& c : cases) {
        remnant->remnantLength = c.length;
        remnant->remnantWidth = c.width;
        remnant->remnantThickness = c.thickness;
        remnant->hasSize = c.hasSize ? 1 : 0;
        remnant->SetMaterialText(c.material);
        remnant->SetSheet(sheet);
        remnant->UpdateLabel(1, 3);
        // One call has to bring three places into step: the remnant's own name, the macro object's
        // name and the text of the label.
        EXPECT_EQ(remnant->objectName, c.label);
        EXPECT_EQ(twin->name, c.label);
        EXPECT_EQ(twin->labelText, c.label);
    }
    // Nothing without a sheet.
    WastePtr alone = MakeWaste(twin);
    // The label names the sheet, so without one the update leaves the old name alone.
    alone->objectName = u"был";
    alone->UpdateLabel(2, 2);
    EXPECT_EQ(alone->objectName, u"был");
}

TEST_F(WasteTest, ReadsOutlineSizeAndFill) {
    // One rectangle, given with a repeated and a collinear point.
    twin->outlines = {Polygon({{0, 0}, {600, 0}, {1200.7, 0}, {1200.7, 800.2}, {1200.7, 800.2}, {0, 800.2}})};
    remnant->ReadFromHost(false);
    EXPECT_EQ(remnant->objectName, u"Остаток");
    ASSERT_EQ(remnant->contours.size(), 1u);
    EXPECT_EQ(remnant->contours.front()->points.size(), 4u);
    EXPECT_EQ(remnant->hasSize, 1);
    EXPECT_NEAR(remnant->remnantLength, 1200.7, 1e-9);
    EXPECT_NEAR(remnant->remnantWidth, 800.2, 1e-9);
    EXPECT_NEAR(remnant->box.maxX, 1200.7, 1e-9);
    EXPECT_EQ(twin->fills, std::vector<std::uint32_t>{kWasteFillColor});
    // The shorter side decides, here 800.2, and a side exactly equal to the minimum is enough.
    EXPECT_TRUE(remnant->ReachesMinSide(800.2));
    EXPECT_FALSE(remnant->ReachesMinSide(800.3));

    // An outline with an island has no size.
    auto island = FakeMacroObject::Make();
    island->outlines = {Rectangle(0, 0, 1000, 500), RectangleHole(100, 100, 200, 200)};
    WastePtr ring = MakeWaste(island);
    // A colour set before the reading replaces the default one, since the fill is made while
    // reading.
    ring->SetFillColor(0x123456);
    ring->ReadFromHost(false);
    EXPECT_EQ(ring->contours.size(), 2u);
    EXPECT_EQ(ring->hasSize, 0);
    // A remnant without a size fails even a minimum of 1, although its outline measures 1000 x
    // 500.
    EXPECT_FALSE(ring->ReachesMinSide(1));
    EXPECT_EQ(island->fills, std::vector<std::uint32_t>{0x123456u});

    // A shape that is not a rectangle has none either.
    auto triangle = FakeMacroObject::Make();
    // The triangle's box is 100 x 100, so a size taken from the box alone would wrongly make it a
    // rectangle.
    triangle->outlines = {Polygon({{0, 0}, {100, 0}, {0, 100}})};
    WastePtr corner = MakeWaste(triangle);
    corner->ReadFromHost(false);
    EXPECT_EQ(corner->hasSize, 0);
}

TEST_F(WasteTest, SheetLocalReadingUndoesTheViewPlacement) {
    const int view = CreateView();
    SetViewPlacement(view, 100, 100, 0.5);
    twin->viewNumber = view;
    // The corner (150, 120) becomes (150 - 100) / 0.5 = 100 and (120 - 100) / 0.5 = 40. The sides
    // of 100 and 50 on the layout sheet become 200 and 100 millimetres.
    twin->outlines = {Rectangle(150, 120, 250, 170)};
    remnant->ReadFromHost(true);
    ASSERT_EQ(remnant->contours.size(), 1u);
    EXPECT_NEAR(remnant->contours.front()->points[0].x, 100, 1e-9);
    EXPECT_NEAR(remnant->contours.front()->points[0].y, 40, 1e-9);
    EXPECT_NEAR(remnant->remnantLength, 200, 1e-9) << "the size is in sheet millimetres";
    EXPECT_NEAR(remnant->remnantWidth, 100, 1e-9);

    // Without the flag the outline stays as the twin gives it.
    WastePtr raw = MakeWaste(twin);
    // A separate remnant reads the same twin, so the first keeps its sheet-local outline for the
    // checks that follow.
    raw->ReadFromHost(false);
    EXPECT_NEAR(raw->contours.front()->points[0].x, 150, 1e-9);

    // A view that cannot be turned into sheet millimetres gives nothing: the remnant keeps its outline.
    twin->outlines = {Rectangle(0, 0, 10, 10)};
    // Outline and name are both changed, so that a reading which gave up after taking one of them
    // would be caught.
    twin->name = u"другой";
    for (int missing : {99, kNoView}) {
        twin->viewNumber = missing;
        remnant->ReadFromHost(true);
        ASSERT_EQ(remnant->contours.size(), 1u);
        EXPECT_NEAR(remnant->contours.front()->points[0].x, 100, 1e-9) << missing;
        EXPECT_NEAR(remnant->remnantLength, 200, 1e-9);
        EXPECT_EQ(remnant->objectName, u"Остаток");
    }
    // Here the view exists but its scale is 0, which cannot be divided by; the result has to be
    // the same as for a missing view.
    standin::Host().ActiveDocument()->FindView(view)->scale = 0.0;
    twin->viewNumber = view;
    remnant->ReadFromHost(true);
    EXPECT_NEAR(remnant->contours.front()->points[0].x, 100, 1e-9) << "scale 0";
}

TEST_F(WasteTest, OverlapsUnlessOneLiesInTheOthersHole) {
    // The contours are set directly and there is no twin, because the overlap test depends on
    // geometry alone.
    auto With = [](std::vector<NPolygonPtr> contours) {
        auto w = MakeWaste(nullptr);
        w->contours = std::move(contours);
        return w;
    };
    // A square ring: 100 x 100 outside with an opening from 20 to 80. The square from 30 to 70
    // fits into that opening without touching material, while the one around the ring covers it.
    const WastePtr a = With({Rectangle(0, 0, 100, 100), RectangleHole(20, 20, 80, 80)});
    struct Case {
        const char* what;
        WastePtr other;
        bool overlaps;
    };
    const Case cases[] = {
        {"crossing", With({Rectangle(90, 90, 150, 150)}), true},
        {"apart", With({Rectangle(200, 0, 300, 100)}), false},
        {"around", With({Rectangle(-10, -10, 110, 110)}), true},
        {"in the hole", With({Rectangle(30, 30, 70, 70)}), false},
        {"without contours", With({}), false},
    };
    for (const Case& c : cases) {
        // Asked from both sides, as the answer must not depend on which remnant is asked. In the
        // reversed hole case the ring is the argument and its opening still has to be honoured.
        EXPECT_EQ(a->OverlapsRemnant(*c.other), c.overlaps) << c.what;
        EXPECT_EQ(c.other->OverlapsRemnant(*a), c.overlaps) << c.what << " (reversed)";
    }
}

TEST_F(WasteTest, LabelLayerAndCopyGoToTheTwin) {
    twin->outlines = {Rectangle(10, 20, 110, 60)};
    remnant->ReadFromHost(false);
    remnant->AddCentredLabel(5);
    ASSERT_EQ(twin->anchors.size(), 1u);
    // The anchor is the middle of the outline: (10 + 110) / 2 = 60 and (20 + 60) / 2 = 40.
    EXPECT_NEAR(twin->anchors[0].x, 60, 1e-9);
    EXPECT_NEAR(twin->anchors[0].y, 40, 1e-9);
    remnant->SetLabelHeight(u"GOST Type AU", 2.5);
    EXPECT_EQ(twin->textHeights, std::vector<double>{2.5});
    remnant->SetLabelText(u"Остаток 1");
    EXPECT_EQ(twin->labelText, u"Остаток 1");
    remnant->SetLayer(6);
    EXPECT_EQ(twin->layer, 6);
    std::vector<ComPtr<IHostDrawingObject>> copies;
    remnant->CopyContents(copies, true);
    // One copy was requested, and it named no macro object as its target.
    EXPECT_EQ(twin->copyTargets, std::vector<const INestingMacroObject*>{nullptr});

    // A remnant without a twin accepts all these calls and does nothing. Load reports success, as
    // it does for an empty block, and no contours appear.
    Waste loose(nullptr);
    loose.ReadFromHost(true);
    loose.AddCentredLabel(1);
    loose.SetLabelHeight(u"", 1);
    loose.SetLayer(2);
    loose.CopyContents(copies, false);
    loose.Save();
    EXPECT_TRUE(loose.Load());
    EXPECT_TRUE(loose.contours.empty());
}

}  // namespace
}  // namespace nesting
