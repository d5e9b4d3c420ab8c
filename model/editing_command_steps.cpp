/*
 * Lets the editing commands empty a model's lists, rebuild one part from its reference and tell
 * this library's parts from other macro objects.
 */
#include "model/editing_command_steps.h"

#include "host/access/file_name_helpers.h"
#include "host/access/host2d_objects.h"
#include "host/access/host_macro_objects.h"
#include "host/access/views.h"
#include "host/entry/host_connection.h"
#include "host/entry/selection.h"
#include "host/macro/nmacro_object.h"
#include "platform/bstr.h"

namespace nesting {

void ReleaseLists(NestingModel& model) {
    for (const FigurePtr& figure : model.figures) figure->RemoveFromHost();
    for (const SheetPtr& sheet : model.sheets) sheet->RemoveFromHost();
    model.figures.clear();
    model.sheets.clear();
}

FigurePtr ReadEditedPart(std::uint32_t ref) {
    FigurePtr part = MakeFigure(MakeMacroObject(ref));
    // The move comes before Load, so the state is read from the twin as it stands in the first
    // view.
    part->MoveToView(ActivateFirstView(), true);
    part->Load();
    return part;
}

bool IsOwnPart(std::uint32_t ref) {
    ComPtr<IHostMacroObject> macro(Host2D::GetObjectInterface(ref, 0));
    if (!macro) return false;
    BStr file;
    ThrowIfFailed(macro->GetLibraryFileName(file.Put()));
    // Both tests are needed: another library's object fails on the file name, this library's
    // bridge on the kind.
    return file.Str() == ModuleFileName(ModuleInstance) && GetMacroObjectKind(ref) == kPartMacroKind;
}

}  // namespace nesting
