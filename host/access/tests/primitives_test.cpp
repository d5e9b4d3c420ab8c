// The primitives the library draws, in a view and in a macro object, in the container's own
// coordinates, through the stand-in host.
#include "host/access/host2d_objects.h"
#include "host/access/host2d_views.h"
#include "platform/safearray.h"
#include "host/access/primitives.h"
#include "host/access/views.h"
#include "host/entry/tests/library_fixture.h"

namespace nesting {
namespace {

using standin::Host;
using testing::LibraryFixture;

// Each test draws through the library into the container, then looks the result up among the
// host's stored objects to check its type and fields. The view created in SetUp has number 1,
// which the tests below rely on.
class Primitives : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
        // A sheet's view: drawing calls give its own coordinates, whatever its placement.
        const int view = CreateView();
        SetViewPlacement(view, 450, 118.5, 0.1);
        // Taken after CreateView, which makes the new view the active one; taken earlier it would
        // belong to view 0.
        container = GetActiveViewContainer();
    }
    // Gets the stored object behind a primitive: asks it for its reference, finds that in the host
    // and casts to T. A missing object and one of another type both give null from the cast and so
    // raise, which makes this a type check as well.
    template <class T, class I>
    static T& Stored(const ComPtr<I>& primitive) {
        ComPtr<IHostObjectReference> reference(primitive);
        ULONG ref = 0;
        ThrowIfFailed(reference->GetReference(&ref));
        T* object = dynamic_cast<T*>(Host().FindObject(ref));
        if (!object) throw std::logic_error("not stored");
        return *object;
    }
    ComPtr<IHostDrawingContainer> container;
};

TEST_F(Primitives, LineCircleArcRectangleAsGiven) {
    auto& line = Stored<standin::LineObject>(CreateLineSegment(container, 1, 2, 3, 4, 2));
    EXPECT_EQ(line.p1.x, 1);
    EXPECT_EQ(line.p1.y, 2);
    EXPECT_EQ(line.p2.x, 3);
    EXPECT_EQ(line.p2.y, 4);
    EXPECT_EQ(line.style, 2);
    EXPECT_EQ(line.view, 1);

    auto& circle = Stored<standin::CircleObject>(CreateCircle(container, 5, 6, 2.5, 3));
    EXPECT_EQ(circle.centre.x, 5);
    EXPECT_EQ(circle.centre.y, 6);
    EXPECT_EQ(circle.radius, 2.5);
    EXPECT_EQ(circle.style, 3);

    // The points are centre, start and end, followed by the radius and the direction, here
    // clockwise.
    auto& arc = Stored<standin::ArcObject>(CreateArc(container, {0, 0}, {10, 0}, {0, 10}, 10, false, 2));
    EXPECT_EQ(arc.p1.x, 10);
    EXPECT_EQ(arc.p2.y, 10);
    EXPECT_EQ(arc.radius, 10);
    EXPECT_FALSE(arc.ccw);

    auto& rectangle = Stored<standin::RectangleObject>(CreateRectangle(container, 0, 0, 3000, 1500, 4));
    EXPECT_EQ(rectangle.length, 3000);
    EXPECT_EQ(rectangle.width, 1500);
    EXPECT_EQ(rectangle.style, 4);

    Variant objects;
    ThrowIfFailed(container->GetObjects(0, objects.Put()));
    EXPECT_EQ(objects.Type(), VT_ARRAY | VT_DISPATCH);
    // One element for each of the line, circle, arc and rectangle drawn above.
    EXPECT_EQ(objects.Raw().parray->rgsabound[0].cElements, 4u);
}

TEST_F(Primitives, ClosedPolylineKeepsThePolygonsOrder) {
    EXPECT_FALSE(CreateClosedPolyline(container, nullptr, 1));
    EXPECT_TRUE(Host().ActiveDocument()->ViewObjects(1).empty()) << "an empty pointer draws nothing";

    auto triangle = std::make_shared<NPolygon>();
    // The first point is not repeated at the end: three points must give three vertices, with the
    // closing edge held by the closed flag.
    triangle->points = {{0, 0}, {10, 0}, {0, 5}};
    auto& polyline = Stored<standin::PolylineObject>(CreateClosedPolyline(container, triangle, 1));
    ASSERT_EQ(polyline.vertices.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(polyline.vertices[i].x, triangle->points[i].x) << i;
        EXPECT_EQ(polyline.vertices[i].y, triangle->points[i].y) << i;
    }
    EXPECT_TRUE(polyline.closed);
}

TEST_F(Primitives, InAMacroObjectInItsOwnCoordinates) {
    // The placement is filled in before AddObject takes ownership. Afterwards the object is
    // reached only through its reference.
    auto macro = std::make_unique<standin::MacroObject>();
    macro->x = 100;
    macro->y = 50;
    macro->angle = 90;
    const std::uint32_t ref = Host().AddObject(std::move(macro));
    ComPtr<IHostDrawingContainer> inside(Host2D::GetObjectInterface(ref, 0));
    ASSERT_TRUE(inside);
    auto& line = Stored<standin::LineObject>(CreateLineSegment(inside, 1, 0, 2, 0, 1));
    EXPECT_EQ(line.parent, ref);
    EXPECT_EQ(line.p1.x, 1) << "stored relative to the placement";
    // Turning (1, 0) by 90 degrees gives (0, 1), and the shift by (100, 50) gives (100, 51). The
    // sine and cosine are not exact, hence the small tolerance.
    const standin::Point inView = Host().ActiveDocument()->ToViewFrame(line).Apply(line.p1);
    EXPECT_NEAR(inView.x, 100, 1e-12);
    EXPECT_NEAR(inView.y, 51, 1e-12);
    EXPECT_TRUE(Host().ActiveDocument()->ViewObjects(1).size() == 1) << "only the macro object stands in the view";
}

TEST_F(Primitives, FailedHostCallsRaise) {
    // A failed update must raise, not return an empty pointer as the polyline does for an empty
    // polygon.
    Host().faults().Fail("IHostDrawingObject::Update", E_FAIL);
    EXPECT_THROW(CreateCircle(container, 0, 0, 1, 1), ComError);
    EXPECT_THROW(CreateLineSegment(nullptr, 0, 0, 1, 1, 1), ComError) << "no container";
}

}  // namespace
}  // namespace nesting
