#pragma once
// The stand-in's own files: drawings and fragments (.zdg) and 3D parts (.zpt, the objects of the
// part's tree with the 2D contents of each in a view of its own), as JSON. A file saved,
// opened and saved again is the same byte for byte: references are not stored, objects refer to
// their containers by position in the file.
#include "standin/document.h"
#include "standin/export.h"

#include <string>

namespace standin {

// False when the file cannot be written.
STANDIN_API bool SaveDocumentFile(const Document& document, const std::u16string& path);
// A new document read from the file (it becomes the active one, path set); null when the file is
// missing or not one of the stand-in's files.
STANDIN_API Document* OpenDocumentFile(const std::u16string& path, bool visible);

}  // namespace standin
