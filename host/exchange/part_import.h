#pragma once
// Loading parts from DXF files: each file read by the host's import converter into a hidden
// drawing, sorted into the library's layers and styles, its attribute texts moved into the part's
// record, and saved as a fragment of the same name beside it.
#include "host/access/host_document.h"
#include "host/access/host_drawing_objects.h"
#include "host/access/host_views.h"
#include "model/nesting_model.h"
#include "model/part_record.h"
#include "platform/com_ptr.h"

#include <array>
#include <string>
#include <vector>

namespace nesting {

// The layers of an imported drawing by number: the part's outlines, its texts and open curves,
// and the other closed curves in a user's style.
inline constexpr std::array<UINT, 3> kImportLayerStrings = {7016, 7017, 7018};
inline constexpr int kOutlineLayer = 0;
inline constexpr int kLabelLayer = 1;
inline constexpr int kOtherCurvesLayer = 2;
inline constexpr UINT kPartsWithoutOutlineString = 7424;

// The user line styles that mark a part's outline, in the order they are looked up; the first
// two count only for polylines (host types 31 and 26).
inline constexpr const char16_t* kPartOutlineStyles[] = {
    u"CONTINUOUS_RGB_0_255_0_THICK_0.18", u"POLYLINE_STYLE_0.18_RGB_0_255_0",     u"Continuous_RGB_0_0_0_THICK_0.25",
    u"Z5LT_BASIC_RGB_0_128_255_THICK_0.6", u"Continuous_RGB_255_0_255_THICK_0.18", u"POLYLINE_STYLE_0.18_RGB_255_0_255",
    u"Continuous_RGB_255_0_255_THICK_1"};
inline constexpr int kOutlineStyle = 1;
inline constexpr int kOtherCurveStyle = 2;

// Converts the DXF records to fragments and completes them from their attribute texts; the files
// in which no outline was found are removed from the list and reported. Other records stay as
// they are. The progress display is left running for the caller to stop.
void ImportPartFiles(NestingModel& model, std::vector<PartRecord>& records);
// Sorts the objects of a drawing just converted from DXF into the import layers and styles and
// reads its attribute texts into the record; true when a part outline was found.
bool PrepareImportedDocument(const ComPtr<IHostDocument>& document, PartRecord& record);
// Reads the attribute items "[Q]" copies, "[T]" thickness and "[M]" material of a text (null: none),
// the last of a kind winning, and deletes a text that holds any attribute item.
void ReadPartAttributeTexts(const ComPtr<IHostDrawingObject>& text, PartRecord& record);
// Names the view's layer of that number; nothing when the view has none.
void NameImportLayers(const ComPtr<IHostView>& view, int number, std::u16string name);

}  // namespace nesting
