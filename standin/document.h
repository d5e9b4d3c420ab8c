#pragma once
// A document of the stand-in host: a 2D drawing with its views and objects.
#include "standin/objects.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin {

struct View {
    std::uint32_t ref = 0;
    int number = 0;
    std::u16string name;
    double x = 0.0;  // placement on the layout sheet
    double y = 0.0;
    double scale = 1.0;
    int currentLayer = 0;

    // Own coordinates to layout-sheet coordinates and back.
    Point ToSheet(Point p) const { return {x + scale * p.x, y + scale * p.y}; }
    Point FromSheet(Point p) const { return {(p.x - x) / scale, (p.y - y) / scale}; }
};

enum DocumentKind : int {
    kDocument2D = 1,
};

class STANDIN_API Document {
public:
    std::uint32_t id = 0;  // never reused, like object references
    int kind = kDocument2D;
    std::u16string path;
    bool visible = true;
    std::vector<View> views;
    int currentView = 0;  // number of the current view
    std::map<std::uint32_t, std::unique_ptr<Object>> objects;
    std::uint32_t openContour = 0;  // the temporary contour being drawn, 0 when none

    View* FindView(int number);
    View& CurrentView();
    Object* Find(std::uint32_t ref);
    // The objects a container holds directly, in reference order.
    std::vector<Object*> Members(std::uint32_t parent);
};

}  // namespace standin
