// The title-block cells of a sheet's report and the sheet material property, through the stand-in.
#include "host/access/document_material.h"
#include "host/access/documents.h"
#include "host/access/title_block.h"
#include "host/entry/tests/library_fixture.h"

namespace nesting {
namespace {

using standin::Host;
using testing::LibraryFixture;

// Each test starts with a drawing whose layout sheet 0 is already there. SetUp adds one more,
// which the tests address as index 1. The base SetUp has to run first, since NewDrawing needs the
// host it prepares.
class TitleBlock : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
        Host().AddLayoutSheet(*Host().ActiveDocument());
    }
    // Returns a reference into the live document, so a test sees what the last FillStampCells call
    // wrote. The index is not checked, so it must name a sheet that exists.
    static std::map<int, std::u16string>& Cells(int sheet) {
        return Host().ActiveDocument()->layoutSheets[static_cast<std::size_t>(sheet)].cells;
    }
};

// The report texts of a sheet as the model writes them: size, cut length, efficiency.
TEST_F(TitleBlock, FillsCells1101To1104OfItsLayoutSheet) {
    FillStampCells(1, u"3000x1500x10", u"12345.678", u"87.65");
    // Comparing the whole map also shows that no other cell, 1102 for instance, was touched.
    EXPECT_EQ(Cells(1), (std::map<int, std::u16string>{{1101, u"3000x1500x10"}, {1103, u"12345.678"}, {1104, u"87.65"}}));
    EXPECT_TRUE(Cells(0).empty());
    FillStampCells(0, u"a", u"b", u"c");
    EXPECT_EQ(Cells(0)[1103], u"b");
    // Only indexes 0 and 1 exist here, so the lookup of sheet 5 yields no object and the function
    // returns early.
    EXPECT_NO_THROW(FillStampCells(5, u"a", u"b", u"c")) << "no such layout sheet: nothing";
}

TEST_F(TitleBlock, FailedHostCallsRaise) {
    // SetStr is reached only after document, sheet, stamp and cell were all found, so this covers
    // the innermost call of the chain.
    Host().faults().Fail("IHostText::SetStr", E_FAIL);
    EXPECT_THROW(FillStampCells(0, u"a", u"b", u"c"), ComError);
}

using Material = TitleBlock;

TEST_F(Material, RoundTripInTheActiveDocument) {
    EXPECT_EQ(GetDocumentMaterial(), u"") << "never set";
    SetDocumentMaterial(u"Ст3");
    EXPECT_EQ(GetDocumentMaterial(), u"Ст3");
    const auto& properties = Host().ActiveDocument()->properties;
    ASSERT_EQ(properties.count(MaterialPropertyId), 1u);
    EXPECT_EQ(std::get<std::u16string>(properties.at(MaterialPropertyId)), u"Ст3");

    // The new document becomes the active one, so the same getter now reads a document where the
    // property was never written.
    CreateDocument2D(true);
    EXPECT_EQ(GetDocumentMaterial(), u"") << "a property of each document";
}

TEST_F(Material, NothingWithoutTheHostsDefinition) {
    // Without a definition the setter stores nothing and raises nothing, and the getter falls back
    // to an empty text.
    Host().propertyDefinitions().clear();
    SetDocumentMaterial(u"Ст3");
    EXPECT_TRUE(Host().ActiveDocument()->properties.empty());
    EXPECT_EQ(GetDocumentMaterial(), u"");
}

TEST_F(Material, NothingWithoutADocument) {
    Host().SetActiveDocument(nullptr);
    EXPECT_NO_THROW(SetDocumentMaterial(u"Ст3"));
    EXPECT_EQ(GetDocumentMaterial(), u"");
}

}  // namespace
}  // namespace nesting
