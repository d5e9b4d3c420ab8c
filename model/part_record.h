#pragma once
// One part to add to a nesting job: the drawing fragment that holds its geometry and its attributes.
#include <cstdint>
#include <string>

namespace nesting {

struct PartRecord {
    std::u16string sourceDrawing;  // fragment file; a DXF file until the import converts it
    std::u16string material;
    std::int32_t copies = 1;       // parts to create from the record
    double thickness = 0.0;        // mm
};

}  // namespace nesting
