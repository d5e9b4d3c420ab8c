/*
 * Reaches the host's documents through HostApplication and converts each to the 2D or 3D interface
 * the caller wants; a document of another kind converts to null. A failed host call throws
 * instead, so callers handle null and exceptions separately.
 */
#include "host/access/documents.h"

#include "host/entry/host_connection.h"
#include "host/entry/resource_strings.h"
#include "platform/bstr.h"
#include "platform/variant.h"

namespace nesting {
namespace {

constexpr UINT kCannotOpenFileString = 105;

ComPtr<IHostDocuments> Documents() {
    ComPtr<IHostDocuments> documents;
    ThrowIfFailed(HostApplication->GetDocuments(documents.Put()));
    return documents;
}

ComPtr<IHostDocument> AddDocument(LONG kind, bool visible) {
    ComPtr<IHostDocument> document;
    ThrowIfFailed(Documents()->Add(kind, visible ? VARIANT_TRUE : VARIANT_FALSE, document.Put()));
    return document;
}

}  // namespace

ComPtr<IHostDocument2D> ActiveDocument2D() {
    ComPtr<IHostDocument> active;
    ThrowIfFailed(HostApplication->GetActiveDocument(active.Put()));
    return ComPtr<IHostDocument2D>(active);
}

ComPtr<IHostDocument2D> CreateDocument2D(bool visible) {
    return ComPtr<IHostDocument2D>(AddDocument(kNewDocument2D, visible));
}

ComPtr<IHostDocument3D> CreateDocument3D() { return ComPtr<IHostDocument3D>(AddDocument(kNewDocument3DPart, false)); }

// alreadyOpen works in both directions: on entry it chooses visibility, on return it tells the
// caller who closes. Entering with false and opening the file leaves it false, so the caller must
// close the drawing. Entering with true leaves a newly opened drawing visible and not for the
// caller to close.
ComPtr<IHostDocument2D> OpenDocumentByPath(const std::u16string& path, bool& alreadyOpen) {
    ComPtr<IHostDocuments> documents = Documents();
    ComPtr<IHostDocument> found;
    // A path that is not open must come back as success with a null item for the code to go on to
    // Open; a failure code throws here.
    ThrowIfFailed(documents->GetItem(Variant(path), found.Put()));
    if (ComPtr<IHostDocument2D> open{found}) {
        alreadyOpen = true;
        return open;
    }
    ComPtr<IHostDocument> opened;
    ThrowIfFailed(documents->Open(BStr(path).Get(), alreadyOpen ? VARIANT_TRUE : VARIANT_FALSE, 1, opened.Put()));
    ComPtr<IHostDocument2D> drawing(opened);
    if (drawing) return drawing;
    // Opened, but no 2D drawing: it would stay open and hidden, out of every caller's reach.
    if (opened) ThrowIfFailed(opened->Close(VARIANT_FALSE));
    LONG result = 0;
    ThrowIfFailed(HostApplication->MessageBox(BStr(LoadResString(kCannotOpenFileString)).Get(), BStr(u"").Get(),
                                              kWarningBoxFlags, &result));
    return nullptr;
}

}  // namespace nesting
