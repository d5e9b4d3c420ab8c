#pragma once
// A DXF file as read: its layers, block definitions and entities with the attributes they carry,
// before BYLAYER and BYBLOCK are resolved and blocks are exploded.
#include "standin/dxf/dxf_colors.h"
#include "standin/dxf/dxf_styles.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace standin::dxf {

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

// Attributes as written on an entity or a layer.
struct DxfAttributes {
    std::u16string layer;
    int color = kAciByLayer;       // ACI, kAciByLayer or kAciByBlock
    std::int32_t trueColor = -1;   // group 420, -1 when absent
    std::u16string linetype;       // a name, "BYLAYER" or "BYBLOCK" (any case); empty means BYLAYER
    int lineweight = kLineweightByLayer;
};

struct DxfLayer {
    std::u16string name;
    DxfAttributes attributes;  // colour, line type and weight of its entities
    bool visible = true;
};

struct DxfVertex {
    Vec2 point;
    double bulge = 0.0;
};

struct DxfEntity {
    enum class Kind { Line, Arc, Circle, Polyline, Text, Insert };
    Kind kind = Kind::Line;
    DxfAttributes attributes;
    int line = 0;           // where it starts in the file
    bool mirrored = false;  // extrusion (0, 0, -1): its own x axis points along -x
    // Line: a to b. Arc and circle: centre a, radius, angles in degrees counter-clockwise.
    Vec2 a, b;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    // Polyline.
    std::vector<DxfVertex> vertices;
    bool closed = false;
    double width = 0.0;
    // Text: anchor a, one entry per line.
    std::vector<std::u16string> lines;
    double height = 0.0;
    // Insert of a block at a, scaled, turned by the angle in degrees, repeated in an array.
    std::u16string block;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double angle = 0.0;
    int columns = 1;
    int rows = 1;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
};

struct DxfBlock {
    Vec2 base;
    std::vector<DxfEntity> entities;
};

struct DxfDrawing {
    std::string version;
    int defaultLineweight = kFileDefaultLineweight;
    std::vector<DxfLayer> layers;  // in the order of the layer table
    std::map<std::u16string, DxfBlock> blocks;
    std::vector<DxfEntity> entities;  // of the model space
};

// Reads a DXF file's bytes; throws DxfError for a file that cannot be read.
DxfDrawing ReadDxf(std::string_view bytes);

}  // namespace standin::dxf
