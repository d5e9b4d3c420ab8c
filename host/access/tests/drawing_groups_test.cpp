// Drawing groups, and objects copied from one document to another through the host's copy buffer.
#include "host/access/documents.h"
#include "host/access/drawing_groups.h"
#include "host/access/host2d_drawing.h"
#include "host/access/host2d_objects.h"
#include "host/entry/tests/library_fixture.h"

namespace nesting {
namespace {

using standin::Host;
using testing::LibraryFixture;

// Each test starts with a fresh active drawing, which the Host2D calls draw into.
class DrawingGroups : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
    }
    static ComPtr<IHostDrawingObject> ObjectOf(std::uint32_t ref) {
        return ComPtr<IHostDrawingObject>(Host2D::GetObjectInterface(ref, 0));
    }
};

TEST_F(DrawingGroups, CreatedClosedAndFilledWhileOpen) {
    ComPtr<IHostGroup> group = CreateDrawingGroup(kDrawingGroupKind);
    ASSERT_TRUE(group);
    ComPtr<IHostObjectReference> reference(group);
    ULONG ref = 0;
    ThrowIfFailed(reference->GetReference(&ref));
    // The cast gives null for a missing object as well as for one of another type, so the next
    // check covers both.
    auto* stored = dynamic_cast<standin::GroupObject*>(Host().FindObject(ref));
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->open);
    // Drawn before Open, this line goes into the drawing but not into the group, so the member
    // list below holds only the second line.
    Host2D::DrawLineSegment(0, 0, 1, 0, 1);
    EXPECT_TRUE(stored->members.empty()) << "a closed group takes no new objects";
    ThrowIfFailed(group->Open());
    const std::uint32_t line = Host2D::DrawLineSegment(0, 0, 1, 0, 1);
    EXPECT_EQ(stored->members, std::vector<std::uint32_t>{line});
}

TEST_F(DrawingGroups, ObjectsTravelToAnotherDocumentThroughTheBuffer) {
    const std::uint32_t a = Host2D::DrawLineSegment(0, 0, 10, 0, 1);
    const std::uint32_t b = Host2D::DrawLineSegment(10, 0, 10, 5, 2);
    Host2D::DrawLineSegment(50, 50, 60, 60, 1);  // not copied
    CopyObjectsThroughBuffer({ObjectOf(a), ObjectOf(b)});

    // Remembered now, because CreateDocument2D makes the new document the active one.
    standin::Document* source = Host().ActiveDocument();
    ComPtr<IHostDocument2D> target = CreateDocument2D(false);
    // The call takes no target: it inserts into the active document, so the target has to be
    // created first.
    InsertBufferGroup();
    standin::Document& copy = *Host().ActiveDocument();
    ASSERT_NE(&copy, source);
    const std::vector<standin::Object*> objects = copy.ViewObjects(0);
    // The group itself is not counted among the view's objects, although it is found in
    // copy.objects below.
    ASSERT_EQ(objects.size(), 2u);
    const auto* first = dynamic_cast<standin::LineObject*>(objects[0]);
    const auto* second = dynamic_cast<standin::LineObject*>(objects[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->p2.x, 10);
    EXPECT_EQ(second->p2.y, 5);
    EXPECT_EQ(second->style, 2);
    EXPECT_NE(first->ref, a) << "copies have references of their own";
    // Three counts the two copied lines and the one that was not copied: copying moves nothing out
    // of the source.
    EXPECT_EQ(source->ViewObjects(0).size(), 3u) << "the source keeps its objects";

    // The inserted objects are in the stored group.
    const auto group = std::find_if(copy.objects.begin(), copy.objects.end(),
                                    [](const auto& o) { return o.second->Type() == standin::kTypeGroup; });
    ASSERT_NE(group, copy.objects.end());
    const auto& stored = dynamic_cast<standin::GroupObject&>(*group->second);
    EXPECT_EQ(stored.members.size(), 2u);
    EXPECT_TRUE(stored.stored);
}

TEST_F(DrawingGroups, AnEmptyListCopiesNothing) {
    const std::uint32_t a = Host2D::DrawLineSegment(0, 0, 10, 0, 1);
    CopyObjectsThroughBuffer({ObjectOf(a)});
    // An empty list must return before it touches the buffer. The single CreateGroup call counted
    // below belongs to the first copy.
    CopyObjectsThroughBuffer({});
    EXPECT_EQ(Host().Buffer().objects.size(), 1u) << "the buffer keeps what it had";
    EXPECT_EQ(Host().faults().Calls("IHostGroupsManager::CreateGroup"), 1);
}

}  // namespace
}  // namespace nesting
