// The byte block a model object keeps in its part's macro object survives what the model does to
// the part: moves, turns, copies in place, moves into another view, and saving and reopening the drawing.
#include "host/access/views.h"
#include "host/macro/tests/macro_fixture.h"

namespace nesting {
namespace {

using standin::Host;
using testing::MacroFixture;

// Checks that the bytes saved with a part come back unchanged after each operation that moves,
// copies or replaces its macro object. SetUp makes a plate and saves the block once, so each test
// starts with it in place. The tests then change the part and compare what Loaded returns with the
// original, along with placement, name, kind or view where these matter.
class BlobSurvival : public MacroFixture {
protected:
    void SetUp() override {
        MacroFixture::SetUp();
        part = MakePlate();
        ASSERT_NE(part->GetReference(), 0u);
        part->SaveBlob(bytes);
    }
    std::vector<std::uint8_t> Loaded(const NestingMacroObjectPtr& twin) {
        // The single 42 shows whether LoadBlob replaces the content: if it did nothing or only
        // appended, the 42 would still be there and the comparison would fail.
        std::vector<std::uint8_t> loaded{42};
        twin->LoadBlob(loaded);
        return loaded;
    }
    // Zeros inside and at the end, an odd length, every byte value.
    std::vector<std::uint8_t> bytes = [] {
        // Four leading bytes, the 256 values and a final zero make 261 bytes. A block cut at a
        // zero or padded to an even length would not compare equal.
        std::vector<std::uint8_t> b{0, 0, 7, 0};
        for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
        b.push_back(0);
        return b;
    }();
    NestingMacroObjectPtr part;
};

TEST_F(BlobSurvival, MovesAndTurns) {
    part->Transform(250, -40, 0, false);
    // The turn is about the part's placement point, so the position must still be (250, -40)
    // afterwards.
    part->Transform(0, 0, 90, false);
    double x = 0, y = 0, angle = 0;
    part->GetPlacement(x, y, angle);
    EXPECT_NEAR(x, 250, 1e-9);
    EXPECT_NEAR(y, -40, 1e-9);
    EXPECT_NEAR(angle, 90, 1e-9);
    EXPECT_EQ(Loaded(part), bytes);
    // Set placements drop the angle.
    part->Transform(5, 6, 45, true);
    part->GetPlacement(x, y, angle);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(Loaded(part), bytes);
}

TEST_F(BlobSurvival, CopiesInPlace) {
    NestingMacroObjectPtr copy = part->Duplicate();
    ASSERT_NE(copy->GetReference(), 0u);
    // The copy must be an object of its own; with equal references the checks below would only
    // test the part against itself.
    EXPECT_NE(copy->GetReference(), part->GetReference());
    EXPECT_EQ(Loaded(copy), bytes);
    EXPECT_EQ(copy->GetName(), part->GetName());
    EXPECT_TRUE(copy->IsOwnObjectOfKind(101));
}

TEST_F(BlobSurvival, MovesIntoAnotherViewWithTheShiftBetweenTheViews) {
    const int sheetView = CreateView();
    SetViewPlacement(sheetView, 450, 118.5, 0.1);
    const std::uint32_t before = part->GetReference();
    const std::size_t objects = DrawingObjectCount();
    double dx = 0, dy = 0;
    part->MoveToView(sheetView, dx, dy);
    EXPECT_NE(part->GetReference(), before);
    EXPECT_EQ(Host().FindObject(before), nullptr) << "the source is gone";
    EXPECT_EQ(part->GetViewNumber(), sheetView);
    EXPECT_EQ(part->GetName(), u"plate");
    EXPECT_EQ(Loaded(part), bytes);
    // The shift is the old view's origin over its scale less the new one's: 0 / 1 - 450 / 0.1 =
    // -4500, and -1185 for y.
    EXPECT_NEAR(dx, 0.0 / 1.0 - 450 / 0.1, 1e-9);
    EXPECT_NEAR(dy, 0.0 / 1.0 - 118.5 / 0.1, 1e-9);
    // The moved object replaces the source, so the count stays the same; a source left behind
    // would add one.
    EXPECT_EQ(DrawingObjectCount(), objects);

    // Into the view that holds it already: nothing happens, the shift is the caller's.
    dx = 3;
    dy = 4;
    const std::uint32_t moved = part->GetReference();
    part->MoveToView(sheetView, dx, dy);
    EXPECT_EQ(part->GetReference(), moved);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 4);
}

TEST_F(BlobSurvival, SavingAndReopeningTheDrawing) {
    part->Transform(30, 20, 45, false);
    const int sheetView = CreateView();
    SetViewPlacement(sheetView, 450, 0, 0.5);
    double dx = 0, dy = 0;
    part->MoveToView(sheetView, dx, dy);
    const std::u16string path = (folder_ / "nesting.zdg").u16string();
    ComPtr<IHostDocument> document;
    ThrowIfFailed(HostApplication->GetActiveDocument(document.Put()));
    ThrowIfFailed(document->SaveAs(BStr(path).Get()));
    ThrowIfFailed(document->Close(VARIANT_FALSE));
    // The twin and the document pointer are let go before reopening, so nothing below can read
    // from the closed drawing.
    part = nullptr;
    document = nullptr;

    ComPtr<IHostDocuments> documents;
    ThrowIfFailed(HostApplication->GetDocuments(documents.Put()));
    ComPtr<IHostDocument> reopened;
    ThrowIfFailed(documents->Open(BStr(path).Get(), VARIANT_TRUE, 1, reopened.Put()));
    ASSERT_TRUE(reopened);
    std::vector<NestingMacroObjectPtr> found;
    CollectMacroObjects(found);
    // The part is looked up afresh in the reopened drawing, and exactly one macro object shows
    // that the move into the view left no second one to be saved.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0]->IsOwnObjectOfKind(101));
    EXPECT_EQ(found[0]->GetViewNumber(), sheetView);
    EXPECT_EQ(Loaded(found[0]), bytes);
    double x = 0, y = 0, angle = 0;
    found[0]->GetPlacement(x, y, angle);
    // The same placement as before the view change, although the new view has another origin and
    // scale.
    EXPECT_NEAR(x, 30, 1e-9);
    EXPECT_NEAR(y, 20, 1e-9);
    EXPECT_NEAR(angle, 45, 1e-9);
}

TEST_F(BlobSurvival, AnEmptyBlockReadsAsNoBytes) {
    part->SaveBlob({});
    // Only a block that LoadBlob clears can be empty here, since Loaded starts with one byte.
    EXPECT_TRUE(Loaded(part).empty());
}

}  // namespace
}  // namespace nesting
