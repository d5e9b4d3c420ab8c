#pragma once
// Export of a nesting job's result into a folder: the nesting map as one DXF file, each sheet with
// its parts and each usable remnant as a document of its own (fragment and/or DXF file), and all
// sheets together as one 3D part document.
#include "model/nesting_model.h"

#include <cstdint>
#include <string>

namespace nesting {

enum class ExportFormat : std::int32_t { DxfAndFragment = 0, DxfOnly = 1, FragmentOnly = 2 };

inline constexpr char16_t kMapFile[] = u"card.dxf";
inline constexpr char16_t kSheetFileStem[] = u"sheet";
inline constexpr char16_t kRemnantFileStem[] = u"waste";
inline constexpr char16_t kThreeDFile[] = u"sheets.zpt";
inline constexpr char16_t kThreeDObjectName[] = u"Sheet";

inline constexpr UINT kLongLabelExportString = 7414;
inline constexpr UINT kMapExportedString = 7416;
inline constexpr UINT kSheetsExportedString = 7417;
inline constexpr UINT kNoSheetsExportedString = 7418;
inline constexpr UINT kRemnantsExportedString = 7419;
inline constexpr UINT kNoRemnantsExportedString = 7420;
inline constexpr UINT kThreeDExportedString = 7421;
inline constexpr UINT kExportFinishedString = 7422;

// What a remnant's files are named after "waste": its name from the first digit 1 to 9 on, with
// the characters no file name may hold replaced, so that the files stay in the export folder.
std::u16string RemnantFileSuffix(const std::u16string& remnantName);

// Every document the export creates is hidden and closed again; the user's drawing is active and
// holds what it held before, also when a host error ends the export (the error then goes on).
// The folder is joined to the file names with one separator whether or not it ends in one.
void ExportNesting(NestingModel& model, std::u16string folder, bool map, bool sheets, bool remnants, bool threeD,
                   bool labelTextsInto3D, bool labelTextsAsCurves, ExportFormat format);

}  // namespace nesting
