#pragma once
// Creating, finding and opening host documents.
#include "host/access/host_document.h"
#include "platform/com_ptr.h"

#include <string>

namespace nesting {

// The active document as a 2D drawing; null when there is none or it is no 2D drawing.
ComPtr<IHostDocument2D> ActiveDocument2D();
// A new 2D drawing; it becomes the active document.
ComPtr<IHostDocument2D> CreateDocument2D(bool visible);
// A new hidden 3D part document.
ComPtr<IHostDocument3D> CreateDocument3D();
// The 2D drawing of a file: the open document with that path (alreadyOpen is then set to true),
// else the file opened, visible as alreadyOpen was on entry. A file that cannot be opened as a 2D
// drawing is reported with string 105 and gives null; a document this call opened that is not a
// 2D drawing is closed again unsaved. Callers close the result unsaved when alreadyOpen is false.
ComPtr<IHostDocument2D> OpenDocumentByPath(const std::u16string& path, bool& alreadyOpen);

}  // namespace nesting
