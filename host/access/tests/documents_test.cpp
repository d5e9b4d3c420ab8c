// Creating, finding and opening documents through the stand-in host, with the message the user
// sees when a file cannot be opened.
#include "host/access/documents.h"
#include "host/entry/tests/library_fixture.h"
#include "platform/text.h"
#include "standin/drawing_file.h"

#include <filesystem>
#include <fstream>

namespace nesting {
namespace {

using standin::Host;
using testing::LibraryFixture;

// Each test gets a folder of its own and an active drawing, user, which stands for the user's
// work. Tests compare the active document with user to see that opening and closing files gives
// the user's drawing back.
class Documents : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        // The test's name in the path keeps the files of different tests apart.
        folder = std::filesystem::temp_directory_path() /
                 ("nesting-documents-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, so that a test finds only the
        // files it writes itself.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        user = &NewDrawing();
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        LibraryFixture::TearDown();
    }
    std::u16string PathOf(const char* name) const { return Utf8ToUtf16((folder / name).string()); }
    // A file saved from a drawing that is then closed.
    std::u16string SavedDrawing(const char* name, int kind = standin::kDocument2D) {
        standin::Document& document = Host().NewDocument(kind, false);
        const std::u16string path = PathOf(name);
        EXPECT_TRUE(standin::SaveDocumentFile(document, path));
        // Once closed, the drawing exists only as a file, so a later OpenDocumentByPath has to
        // open it and cannot find it among the open documents.
        Host().CloseDocument(document.id);
        return path;
    }
    static void ExpectCannotOpenMessage() {
        // Exactly one box is expected, so a failure reported twice fails as well. The ASSERT also
        // leaves the helper before Boxes()[0] is read from an empty list.
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, u"Не удалось открыть файл");
        EXPECT_EQ(Boxes()[0].caption, u"");
        EXPECT_EQ(Boxes()[0].flags, 48);
    }

    std::filesystem::path folder;
    standin::Document* user = nullptr;
};

TEST_F(Documents, CreatedDocumentsBecomeActive) {
    ComPtr<IHostDocument2D> drawing = CreateDocument2D(false);
    ASSERT_TRUE(drawing);
    EXPECT_TRUE(SameObject(drawing.Get(), ActiveDocument2D().Get()));
    EXPECT_FALSE(Host().ActiveDocument()->visible);

    ComPtr<IHostDocument3D> part = CreateDocument3D();
    ASSERT_TRUE(part);
    LONG type = 0;
    ThrowIfFailed(part->GetType(&type));
    EXPECT_EQ(type, kDocumentType3DPart);
    EXPECT_FALSE(Host().ActiveDocument()->visible);
    // The drawing is still open at this point; the result is empty because the active document is
    // the part.
    EXPECT_FALSE(ActiveDocument2D()) << "a 3D part is no 2D drawing";

    // Three documents are open here: user, drawing and part. Closing the part must activate
    // drawing, the one before it, and not user.
    ThrowIfFailed(part->Close(VARIANT_FALSE));
    EXPECT_TRUE(SameObject(ActiveDocument2D().Get(), drawing.Get())) << "closing makes the previous active";
}

TEST_F(Documents, OpensAFileHiddenAndActive) {
    const std::u16string path = SavedDrawing("part.zdg");
    bool alreadyOpen = false;
    ComPtr<IHostDocument2D> opened = OpenDocumentByPath(path, alreadyOpen);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(alreadyOpen);
    EXPECT_EQ(Host().ActiveDocument()->path, path);
    EXPECT_FALSE(Host().ActiveDocument()->visible);
    EXPECT_TRUE(Boxes().empty());
    // The test closes the document itself, since the call that opened it left it open; user then
    // becomes active again.
    ThrowIfFailed(opened->Close(VARIANT_FALSE));
    EXPECT_EQ(Host().ActiveDocument(), user);
}

TEST_F(Documents, AFileAlreadyOpenIsGivenWithoutOpeningItAgain) {
    const std::u16string path = SavedDrawing("open.zdg");
    bool first = false;
    ComPtr<IHostDocument2D> opened = OpenDocumentByPath(path, first);
    // Counted after the first opening, so any document added by the second call would show.
    const std::size_t documents = Host().Documents().size();
    bool again = false;
    ComPtr<IHostDocument2D> found = OpenDocumentByPath(path, again);
    EXPECT_TRUE(again);
    EXPECT_TRUE(SameObject(found.Get(), opened.Get()));
    EXPECT_EQ(Host().Documents().size(), documents);
    // The counter covers both calls: the first opens the file, and the second must find the
    // document without asking the host to open it.
    EXPECT_EQ(Host().faults().Calls("IHostDocuments::Open"), 1);
}

TEST_F(Documents, AMissingFileIsReported) {
    bool alreadyOpen = false;
    EXPECT_FALSE(OpenDocumentByPath(PathOf("missing.zdg"), alreadyOpen));
    EXPECT_FALSE(alreadyOpen);
    ExpectCannotOpenMessage();
    // A failed opening must not change which document is active.
    EXPECT_EQ(Host().ActiveDocument(), user);
}

TEST_F(Documents, AFileThatIsNoStandInFileIsReported) {
    // The temporary stream is destroyed at the end of this statement, so the text is written and
    // the file closed before it is opened below.
    std::ofstream(folder / "text.zdg") << "not a drawing";
    bool alreadyOpen = false;
    EXPECT_FALSE(OpenDocumentByPath(PathOf("text.zdg"), alreadyOpen));
    ExpectCannotOpenMessage();
}

// A file that opens as another kind of document is closed again, not left open and hidden.
TEST_F(Documents, ADocumentOpenedThatIsNoDrawingIsClosedAgain) {
    const std::u16string path = SavedDrawing("part.zpt", standin::kDocument3DPart);
    // Taken after SavedDrawing has closed its document, so an equal count afterwards means that
    // the part did not stay open.
    const std::size_t documents = Host().Documents().size();
    bool alreadyOpen = false;
    EXPECT_FALSE(OpenDocumentByPath(path, alreadyOpen));
    ExpectCannotOpenMessage();
    EXPECT_EQ(Host().Documents().size(), documents);
    EXPECT_EQ(Host().FindDocumentByPath(path), nullptr);
    EXPECT_EQ(Host().ActiveDocument(), user);
}

}  // namespace
}  // namespace nesting
