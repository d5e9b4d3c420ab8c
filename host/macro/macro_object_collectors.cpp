// Finding the macro objects of the active drawing again: all of them, or the selected ones of one kind.
#include "host/access/documents.h"
#include "host/access/host_selection.h"
#include "host/access/variant_to_interface_list.h"
#include "host/access/views.h"
#include "host/entry/host_connection.h"
#include "host/entry/resource_strings.h"
#include "host/macro/macro_object_factory.h"
#include "host/macro/nmacro_object.h"
#include "platform/com_error.h"

namespace nesting {

// Appends to the list without clearing it and goes through every view of the active document.
// Neither library nor kind is checked here, unlike in CollectSelectedMacroRefs, so a caller that
// wants one kind has to sort the wrappers itself.
void CollectMacroObjects(std::vector<NestingMacroObjectPtr>& objects) {
    ComPtr<IHostDocument> active;
    ThrowIfFailed(HostApplication->GetActiveDocument(active.Put()));
    std::vector<ComPtr<IHostView>> views;
    ListViews(ComPtr<IHostDocument2D>(active), views);
    for (const ComPtr<IHostView>& view : views) {
        ComPtr<IHostDrawingContainer> container(view);
        // A view that does not offer the container interface is passed over, not treated as an
        // error.
        if (!container) continue;
        Variant list;
        ThrowIfFailed(container->GetObjects(kObjectTypeMacro, list.Put()));
        std::vector<ComPtr<IHostDrawingObject>> items;
        VariantToInterfaceList(list, items);
        for (const ComPtr<IHostDrawingObject>& item : items)
            objects.push_back(MakeMacroObject(ComPtr<IHostMacroObject>(item)));
    }
}

// Appends the host references of the selected macro objects that belong to this library and have
// the given kind. Other selected objects are skipped silently, while a failing host call throws
// and leaves the references added so far.
void CollectSelectedMacroRefs(int kind, std::vector<std::uint32_t>& refs) {
    ComPtr<IHostDocument> active;
    ThrowIfFailed(HostApplication->GetActiveDocument(active.Put()));
    ComPtr<IHostDocument2DEx> document(active);
    // An active document without this 2D interface, or no document at all, adds nothing.
    if (!document) return;
    ComPtr<IHostSelectionManager> selection;
    ThrowIfFailed(document->GetSelectionManager(selection.Put()));
    Variant selected;
    ThrowIfFailed(selection->GetSelectedObjects(selected.Put()));
    std::vector<ComPtr<IHostDrawingObject>> objects;
    VariantToInterfaceList(selected, objects);
    const std::u16string library = LoadResString(kLibraryNameString);
    for (const ComPtr<IHostDrawingObject>& object : objects) {
        ComPtr<IHostMacroObject> macro(object);
        if (!macro) continue;
        BStr name;
        ThrowIfFailed(macro->GetLibraryName(name.Put()));
        LONG ownKind = 0;
        ThrowIfFailed(macro->GetKind(&ownKind));
        // The name is tested along with the kind because another library may use the same kind
        // number for its own objects. It is compared with the same resource string that the
        // factory writes into new objects.
        if (name.View() != library || ownKind != kind) continue;
        ULONG ref = 0;
        ThrowIfFailed(ComPtr<IHostObjectReference>(macro)->GetReference(&ref));
        refs.push_back(ref);
    }
}

}  // namespace nesting
