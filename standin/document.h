#pragma once
// A document of the stand-in host: a 2D drawing with its layout sheets, views, layers, objects,
// selection and property values, or a 3D part.
#include "standin/objects.h"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace standin {

struct Layer {
    std::uint32_t id = 0;  // the host's own name for the layer, never reused
    int number = 0;
    std::u16string name;
    std::uint32_t color = 0;
    bool visible = true;
};

struct View {
    std::uint32_t ref = 0;
    int number = 0;
    std::u16string name;
    double x = 0.0;  // placement on the layout sheet
    double y = 0.0;
    double scale = 1.0;
    int currentLayer = 0;      // number of the layer new objects go to
    std::vector<Layer> layers; // layer 0 first

    // Own coordinates to layout-sheet coordinates and back.
    Point ToSheet(Point p) const { return {x + scale * p.x, y + scale * p.y}; }
    Point FromSheet(Point p) const { return {(p.x - x) / scale, (p.y - y) / scale}; }
    Layer* FindLayerByNumber(int layerNumber);
    Layer* FindLayerByName(const std::u16string& layerName);
    Layer* FindLayerById(std::uint32_t id);
};

// The A-series formats 0 to 4 (A0 to A4), lying landscape unless vertical.
struct STANDIN_API LayoutSheet {
    std::uint32_t id = 0;
    int format = 4;
    bool vertical = false;
    std::u16string libraryFile;
    std::map<int, std::u16string> cells;  // title-block cells by number

    double Width() const;
    double Height() const;
};

enum DocumentKind : int {
    kDocument2D = 1,
    kDocument3DPart = 3,
};

using PropertyValue = std::variant<std::u16string, double>;

// Line styles up to this number are the host's own; the user styles a document defines by name
// follow, numbered in the order they were defined.
inline constexpr int kLastHostStyle = 100;

// An object of a 3D part's tree: its base, its name and its 2D contents, which stand in a view of
// the document of their own.
struct Object3D {
    std::uint32_t id = 0;
    std::u16string name;
    int base = 0;          // kind of the part's base object it was set on, 0 when none
    bool created = false;  // a member of the part's tree
    int contentsView = 0;  // number of the document's view that holds its 2D contents
};

class STANDIN_API Document {
public:
    std::uint32_t id = 0;  // never reused, like object references
    int kind = kDocument2D;
    std::u16string path;
    bool visible = true;
    std::vector<LayoutSheet> layoutSheets;
    std::vector<View> views;
    int currentView = 0;  // number of the current view
    std::map<std::uint32_t, std::unique_ptr<Object>> objects;
    std::uint32_t openContour = 0;          // the temporary contour being drawn, 0 when none
    std::vector<std::uint32_t> selection;   // in selection order
    std::map<double, PropertyValue> properties;  // by property definition id
    std::vector<std::int32_t> subItems;
    std::vector<std::u16string> lineStyles;  // user styles, from kLastHostStyle + 1 on
    std::vector<Object3D> objects3D;         // the 3D part's tree, in order
    std::uint32_t editedObject3D = 0;        // the 3D object whose contents are being edited, 0 when none

    View* FindView(int number);
    View& CurrentView();
    Object* Find(std::uint32_t ref);
    // The objects a container holds directly, in reference order.
    std::vector<Object*> Members(std::uint32_t parent);
    // The objects standing in a view itself (parent 0), in reference order; groups and temporary
    // contours are not listed.
    std::vector<Object*> ViewObjects(int viewNumber);
    // From an object's own coordinates (as it stores them) to its view's.
    Affine ToViewFrame(const Object& object);
    // Layout-sheet index of the view by its placement: the sheets lie side by side along x.
    int SheetOfView(const View& view) const;
    // The number of the user style of that name (as spelt), defined when the document has none yet.
    int UserLineStyle(const std::u16string& name);
    // 0 when the document defines no style of that name.
    int FindLineStyle(const std::u16string& name) const;
    // The name of a user style; empty for the host's own styles and numbers the document does not define.
    std::u16string LineStyleName(int style) const;
    Object3D* FindObject3D(std::uint32_t id);
};

}  // namespace standin
