// Object lists given as a VARIANT: one object, an array of them, anything else.
#include "host/access/variant_helpers.h"
#include "host/access/variant_to_interface_list.h"
#include "host/access/host2d_drawing.h"
#include "host/access/host2d_objects.h"
#include "host/access/host2d_views.h"
#include "host/entry/tests/library_fixture.h"
#include "platform/safearray.h"

namespace nesting {
namespace {

using standin::Host;
using testing::LibraryFixture;

// Every test gets a drawing with one line segment, held through its automation object, and an
// empty result list. The drawing has to exist before the segment is drawn into it.
class ObjectLists : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
        line = Host2D::GetObjectInterface(Host2D::DrawLineSegment(0, 0, 1, 0, 1), 0);
    }
    ComPtr<IUnknown> line;
    std::vector<ComPtr<IHostDrawingObject>> list;
};

TEST_F(ObjectLists, NothingForAnEmptyOrOtherVariant) {
    EXPECT_EQ(VariantToInterfaceList(Variant(), list), 0u);
    EXPECT_EQ(VariantToInterfaceList(Variant(u"text"), list), 0u);
    // An array of the right shape but with number elements is refused by its type, before its
    // contents are looked at.
    EXPECT_EQ(VariantToInterfaceList(DoublesToVariant({1, 2}), list), 0u);
    EXPECT_TRUE(list.empty());
}

TEST_F(ObjectLists, OneDispatchObject) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = reinterpret_cast<IDispatch*>(line.Get());
    // The Variant releases the object when it is destroyed, so it needs a reference of its own.
    // Without this call, the one held by line would be given away.
    line->AddRef();
    const Variant one = Variant::Attach(v);
    EXPECT_EQ(VariantToInterfaceList(one, list), 1u);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(SameObject(list[0].Get(), line.Get()));
}

TEST_F(ObjectLists, AnArrayKeepsItsOrderAndNonObjectsStayNull) {
    ComPtr<IUnknown> view = Host2D::GetObjectInterface(Host2D::GetViewRef(0), 0);  // no drawing object
    list.push_back(nullptr);  // appended to, not cleared
    // With one null already in the list, array element i lands at list index i + 1: the line at 1,
    // the null entry at 2, the view at 3 as null because it is no drawing object, and the line
    // again at 4. The return value counts the four appended entries, nulls included.
    const Variant array = DispatchesToVariant(std::vector<IUnknown*>{line.Get(), nullptr, view.Get(), line.Get()});
    EXPECT_EQ(VariantToInterfaceList(array, list), 4u);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_TRUE(SameObject(list[1].Get(), line.Get()));
    EXPECT_FALSE(list[2]);
    EXPECT_FALSE(list[3]);
    EXPECT_TRUE(SameObject(list[4].Get(), line.Get()));
}

TEST_F(ObjectLists, TwoDimensionalArraysAreNoList) {
    // One element per dimension, so the array is not empty and its dimension count is the reason
    // it is refused.
    SAFEARRAYBOUND bounds[2] = {{1, 0}, {1, 0}};
    SAFEARRAY* array = SafeArrayCreate(VT_DISPATCH, 2, bounds);
    ASSERT_NE(array, nullptr);
    const Variant v = Variant::AttachArray(array, VT_DISPATCH);
    EXPECT_EQ(VariantToInterfaceList(v, list), 0u);
}

}  // namespace
}  // namespace nesting
