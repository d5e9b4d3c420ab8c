#pragma once
// Reading the contours of a drawing file, and copying its objects to the host's copy buffer.
#include "geometry/ncontour.h"
#include "host/access/layers.h"

#include <string>
#include <vector>

namespace nesting {

// The chains of every object of the file's current view (all layers and kinds), read as segments.
// A file that was not open is opened hidden and closed again unsaved; one already open is read as
// it stands. Nothing is read when the file cannot be opened.
void ReadPartsFromFile(const std::u16string& path, std::vector<NContourPtr>& contours);
// Copies every object of the file's current view to the copy buffer (base point (0, 0)) and reads
// that view's layer names into the map; false when the file cannot be opened or the view is empty.
bool CopyFileObjectsToBuffer(const std::u16string& path, LayerMap& layers);

}  // namespace nesting
