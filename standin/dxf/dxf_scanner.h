#pragma once
// The first reading of a DXF file, before the DXF library parses it: its group codes and values
// checked, its texts turned into UTF-8 from the file's code page, and what the library does not
// report (polyline widths, where each entity starts) gathered. A file that is not a sound ASCII
// DXF file is refused with the reason.
#include <string>
#include <string_view>
#include <vector>

namespace standin::dxf {

// Why a file cannot be read, for the user.
struct DxfError {
    std::u16string message;
};

// Numbers of the geometry beyond this size are refused, as no drawing of the host reaches them.
inline constexpr double kMaxCoordinate = 1e9;
// Values longer than this are refused (the DXF library reads no longer lines).
inline constexpr std::size_t kMaxLineLength = 1024;

struct ScannedEntity {
    std::string type;    // LINE, LWPOLYLINE, POLYLINE, ...
    int line = 0;        // line number of its first group code, from 1
    double width = 0.0;  // the largest width of a polyline (its own and its vertices')
};

struct ScannedFile {
    std::string text;     // the groups again, one code or value a line, values in UTF-8
    std::string version;  // $ACADVER, e.g. "AC1015"
    int defaultLineweight = 25;  // $LWDEFAULT
    std::vector<ScannedEntity> entities;  // of the ENTITIES and BLOCKS sections, in file order
};

// Throws DxfError.
ScannedFile ScanDxf(std::string_view bytes);

}  // namespace standin::dxf
