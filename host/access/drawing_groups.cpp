/*
 * Moves drawing objects between documents through a temporary group and the host's copy buffer.
 * Both directions work on whichever document is active at the time, so the target drawing has to
 * become active between the copy and the insertion.
 */
#include "host/access/drawing_groups.h"

#include "host/access/host_document.h"
#include "host/access/variant_helpers.h"
#include "host/entry/host_connection.h"
#include "platform/bstr.h"

namespace nesting {

ComPtr<IHostGroup> CreateDrawingGroup(LONG kind) {
    ComPtr<IHostDocument> active;
    ThrowIfFailed(HostApplication->GetActiveDocument(active.Put()));
    ComPtr<IHostDocument2DEx> document(active);
    if (!document) return nullptr;
    ComPtr<IHostGroupsManager> groups;
    ThrowIfFailed(document->GetGroupsManager(groups.Put()));
    if (!groups) return nullptr;
    ComPtr<IHostGroup> group;
    ThrowIfFailed(groups->CreateGroup(kind, BStr(u"").Get(), group.Put()));
    // Handed out closed, so a caller that adds objects has to open it first.
    if (group) ThrowIfFailed(group->Close());
    return group;
}

void CopyObjectsThroughBuffer(const std::vector<ComPtr<IHostDrawingObject>>& objects) {
    // Returns before touching the buffer, which keeps its earlier contents; an insertion after an
    // empty copy would bring those in.
    if (objects.empty()) return;
    ComPtr<IHostGroup> group = CreateDrawingGroup(kDrawingGroupKind);
    ThrowIfFailed(group->Open());
    ThrowIfFailed(group->AddObjects(DispatchesToVariant(objects)));
    ThrowIfFailed(group->Close());
    ThrowIfFailed(group->CopyToBuffer(0.0, 0.0));
}

void InsertBufferGroup() {
    ComPtr<IHostGroup> group = CreateDrawingGroup(kDrawingGroupKind);
    ThrowIfFailed(group->InsertFromBuffer(0.0, 0.0));
    ThrowIfFailed(group->Store());
}

}  // namespace nesting
