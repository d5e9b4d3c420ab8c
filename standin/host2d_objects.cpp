// Host2D calls on drawing objects by reference.
#include "host/access/host2d_objects.h"

#include "standin/curve_pieces.h"
#include "standin/host_state.h"

using namespace standin;

namespace Host2D {

int DeleteObject(std::uint32_t ref) {
    if (FAILED(Host().faults().Check("DeleteObject"))) return 0;
    return Host().DeleteObject(ref) ? 1 : 0;
}

namespace {

// Maps an object and what it holds in its container's frame; a macro object's contents keep their
// own coordinates (its placement moves), a group's members move with it.
void TransformTree(Document& document, Object& object, const Affine& m) {
    if (object.sheetFrame) {
        // Made by the geometry services, it keeps layout-sheet coordinates: the map, given in its
        // view's own coordinates, is carried over to the sheet.
        const View* view = document.FindView(object.view);
        const Affine toSheet = view ? Affine{view->scale, 0, 0, view->scale, view->x, view->y} : Affine{};
        const Affine fromSheet = view ? Affine{1 / view->scale, 0, 0, 1 / view->scale, -view->x / view->scale,
                                               -view->y / view->scale}
                                      : Affine{};
        object.Transform(Compose(toSheet, Compose(m, fromSheet)));
    } else {
        object.Transform(m);
    }
    if (auto* group = dynamic_cast<GroupObject*>(&object))
        for (std::uint32_t member : group->members)
            if (Object* o = document.Find(member)) TransformTree(document, *o, m);
    if (!object.MembersShareFrame()) return;
    for (Object* member : document.Members(object.ref)) TransformTree(document, *member, m);
}

int TransformObject(const char* call, std::uint32_t ref, const Affine& m) {
    if (FAILED(Host().faults().Check(call))) return 0;
    Document* document = nullptr;
    Object* object = Host().FindObject(ref, &document);
    if (!object) return 0;
    TransformTree(*document, *object, m);
    return 1;
}

}  // namespace

int MoveObject(std::uint32_t ref, double dx, double dy) {
    return TransformObject("MoveObject", ref, Affine::Translation(dx, dy));
}

int RotateObject(std::uint32_t ref, double cx, double cy, double degrees) {
    return TransformObject("RotateObject", ref, Affine::Rotation(cx, cy, degrees));
}

int NotifyObject(int code, std::uint32_t ref) {
    if (FAILED(Host().faults().Check("NotifyObject"))) return 0;
    Host().objectNotifications.push_back({code, ref});
    return 1;
}

}  // namespace Host2D
