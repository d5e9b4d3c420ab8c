// The model interface's file exchange: the sheet size from a file, the part import and the export.
#include "host/exchange/nesting_export.h"
#include "host/exchange/part_import.h"
#include "host/exchange/sheet_file.h"
#include "model/api/napi_model.h"

#include <utility>

namespace nesting {

bool NAPIModel::LoadSheetFromFile(std::u16string path) { return nesting::LoadSheetFromFile(model_, std::move(path)); }

void NAPIModel::ImportPartFiles(std::vector<PartRecord>* records) {
    if (records) nesting::ImportPartFiles(model_, *records);
}

void NAPIModel::ExportNesting(std::u16string folder, int map, int sheets, int remnants, int threeD,
                              int labelTextsInto3D, int labelTextsAsCurves, int format) {
    nesting::ExportNesting(model_, std::move(folder), map != 0, sheets != 0, remnants != 0, threeD != 0,
                           labelTextsInto3D != 0, labelTextsAsCurves != 0, static_cast<ExportFormat>(format));
}

}  // namespace nesting
