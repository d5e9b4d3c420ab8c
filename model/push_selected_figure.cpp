// Commands 301 to 304: pushing the selected part until it touches.
#include "host/access/host2d_objects.h"
#include "host/entry/selection.h"
#include "host/libobj/last_bound_ref.h"
#include "model/editing_command_steps.h"
#include "model/editing_commands.h"

namespace nesting {

// With nothing selected, or with an object that is not an own part, it returns before a model is
// built, so the document is not read and NotifyObject is not called. The edited part is read
// before the other figures because their reading takes it as an argument.
void PushSelectedFigure(PlacementMode mode) {
    const std::uint32_t ref = GetFirstSelectedObject();
    if (ref == 0 || !IsOwnPart(ref)) return;
    NestingModel model;
    model.ReadSheetsFromDocument();
    FigurePtr part = ReadEditedPart(ref);
    model.ReadFiguresFromDocument(part);
    model.PlaceEditedFigure(part, mode);
    ReleaseLists(model);
    Host2D::NotifyObject(0, LastBoundRef);
}

}  // namespace nesting
