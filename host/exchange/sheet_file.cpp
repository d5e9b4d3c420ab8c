/*
 * Takes the sheet size from a file, reading a DXF path through a fragment converted beside it, and
 * touches the model only once every check has passed.
 */
#include "host/exchange/sheet_file.h"

#include "host/access/file_geometry_readers.h"
#include "host/access/file_name_helpers.h"
#include "host/entry/document_state.h"
#include "host/entry/resource_strings.h"
#include "host/exchange/converter_dxf.h"

#include <cmath>

namespace nesting {

bool LoadSheetFromFile(NestingModel& model, std::u16string path) {
    // The subtraction of 3 further down relies on this check, as a shorter path would make the
    // unsigned length wrap around.
    if (path.size() <= 4) return false;
    std::u16string file = path;
    if (IsDxfFileName(path)) {
        const std::int32_t value = GetDocumentSubItemValue();
        if (value == 0) return false;
        // The last three characters are replaced, so plate.dxf gives plate.zdg in the same folder.
        file = path.substr(0, path.size() - 3) + u"zdg";
        ConverterDXF converter(value);
        converter.Load(true, false);
        // A fragment left from an earlier conversion is no answer for this file.
        if (!converter.Convert(path, file)) return false;
    }
    std::vector<NContourPtr> contours;
    ReadPartsFromFile(file, contours);
    if (contours.size() != 1) return false;
    NPolygonPtr polygon = contours.front()->ToPolygon();
    if (!polygon) return false;
    polygon->RemoveCollinearPoints();
    double longSide = 0.0, shortSide = 0.0;
    if (!polygon->RectangleSides(longSide, shortSide)) {
        ShowWarning(kSheetNotRectangularString);
        return false;
    }
    // Sides of 1000.9 and 500.2 give a sheet of 1000 x 500.
    model.sheetLength = std::floor(longSide);
    model.sheetWidth = std::floor(shortSide);
    model.LayoutSheets();
    model.ArrangeSheets();
    model.ArrangeFiguresInContainer(true);
    return true;
}

}  // namespace nesting
