/*
 * Turns host references into macro objects, and reads or extends the selection of the active
 * drawing. Both selection functions get the manager anew through ActiveSelection, so they follow a
 * change of the active document. Where there is nothing to name the result is 0, and failed host
 * calls raise.
 */
#include "host/entry/selection.h"

#include "host/access/host2d_objects.h"
#include "host/access/host_document.h"
#include "host/access/host_drawing_objects.h"
#include "host/access/host_macro_objects.h"
#include "host/access/host_selection.h"
#include "host/access/variant_helpers.h"
#include "host/access/variant_to_interface_list.h"
#include "host/entry/host_connection.h"

namespace nesting {
namespace {

// The conversion queries for the macro interface, so a plain line or a dead reference gives null
// instead of an error.
ComPtr<IHostMacroObject> MacroObjectOf(std::uint32_t ref) {
    return ComPtr<IHostMacroObject>(Host2D::GetObjectInterface(ref, 0));
}

// The selection manager of the active drawing; null without one.
ComPtr<IHostSelectionManager> ActiveSelection() {
    ComPtr<IHostDocument> active;
    ThrowIfFailed(HostApplication->GetActiveDocument(active.Put()));
    // This query is also the test for a 2D drawing: any other document, or none, gives null.
    ComPtr<IHostDocument2DEx> document(active);
    if (!document) return nullptr;
    ComPtr<IHostSelectionManager> selection;
    ThrowIfFailed(document->GetSelectionManager(selection.Put()));
    return selection;
}

}  // namespace

std::int32_t GetMacroObjectKind(std::uint32_t ref) {
    ComPtr<IHostMacroObject> macro = MacroObjectOf(ref);
    if (!macro) return 0;
    LONG kind = 0;
    ThrowIfFailed(macro->GetKind(&kind));
    return kind;
}

std::uint32_t GetFirstSelectedObject() {
    ComPtr<IHostSelectionManager> selection = ActiveSelection();
    if (!selection) return 0;
    Variant selected;
    ThrowIfFailed(selection->GetSelectedObjects(selected.Put()));
    std::vector<ComPtr<IHostDrawingObject>> objects;
    // The host gives one object as a single dispatch and several as an array; both become a list
    // here, and a count of 0 means nothing is selected.
    if (VariantToInterfaceList(selected, objects) == 0) return 0;
    ComPtr<IHostObjectReference> reference(objects.front());
    if (!reference) return 0;
    ULONG ref = 0;
    ThrowIfFailed(reference->GetReference(&ref));
    return ref;
}

void SelectMacroObjects(const std::vector<std::uint32_t>& refs) {
    std::vector<ComPtr<IHostMacroObject>> macros;
    macros.reserve(refs.size());
    // Nulls are pushed too, so the entries stay in step with refs: {a, line, b, 0} becomes {a,
    // null, b, null}.
    for (std::uint32_t ref : refs) macros.push_back(MacroObjectOf(ref));
    ComPtr<IHostSelectionManager> selection = ActiveSelection();
    if (!selection) return;
    ThrowIfFailed(selection->Select(DispatchesToVariant(macros)));
}

}  // namespace nesting
