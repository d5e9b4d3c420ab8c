/*
 * Reads and resets the host's edit state, and reads one value from the active document. Every call
 * starts afresh from HostApplication and keeps nothing between calls. A missing object on the way
 * gives 0 or no action, while a failed host call raises through ThrowIfFailed, so callers can tell
 * the two apart.
 */
#include "host/entry/document_state.h"

#include "host/access/host_document.h"
#include "host/entry/host_connection.h"

namespace nesting {
namespace {

ComPtr<IHostEditState> EditState() {
    ComPtr<IHostEditState> state;
    ThrowIfFailed(HostApplication->GetEditState(state.Put()));
    return state;
}

}  // namespace

std::int32_t GetHostEditState() {
    ComPtr<IHostEditState> state = EditState();
    if (!state) return 0;
    LONG value = 0;
    ThrowIfFailed(state->GetState(&value));
    return value;
}

void ResetHostEditState() {
    // Only a missing object is passed over; a Reset that fails still raises.
    if (ComPtr<IHostEditState> state = EditState()) ThrowIfFailed(state->Reset());
}

std::int32_t GetDocumentSubItemValue() {
    ComPtr<IHostDocument> document;
    ThrowIfFailed(HostApplication->GetActiveDocument(document.Put()));
    if (!document) return 0;
    ComPtr<IHostDocumentSubItems> items;
    ThrowIfFailed(document->GetSubItems(items.Put()));
    if (!items) return 0;
    ComPtr<IHostDocumentSubItem> item;
    ThrowIfFailed(items->GetItem(Variant::Int(0), item.Put()));
    if (!item) return 0;
    LONG value = 0;
    ThrowIfFailed(item->GetValue(&value));
    return value;
}

}  // namespace nesting
