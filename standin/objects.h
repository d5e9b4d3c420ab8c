#pragma once
// Drawing objects of the stand-in host. Every object lives in a container, a view of its document or
// a macro object, and stores its geometry in that container's own coordinates (inside a macro
// object: relative to its placement). Temporary contours hold their segments in the coordinates of
// the container they were drawn in. Groups hold no objects: they name members that live elsewhere.
#include "standin/export.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace standin {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// x' = a x + b y + tx, y' = c x + d y + ty
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point Apply(Point p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    static Affine Translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    // Counter-clockwise about (cx, cy).
    static Affine Rotation(double cx, double cy, double degrees);
    // The turn of the map in degrees (for maps without mirroring or shear).
    double Degrees() const;
};

// Host type codes of the objects (see README.md). Codes above 1000 are the stand-in's own and are
// never listed among a container's objects. Lines, circles and arcs are elementary curves; the
// host's approximation splits rectangles and polylines into them.
enum ObjectType : int {
    kTypeLine = 1,
    kTypeCircle = 2,
    kTypeArc = 3,
    kTypeText = 4,
    kTypeRectangle = 10,
    kTypeFill = 12,
    kTypeHatch = 13,
    kTypePolyline = 26,
    kTypeMacro = 27,
    kTypeTemporaryContour = 1001,
    kTypeGroup = 1002,
};

struct STANDIN_API Object {
    virtual ~Object() = default;
    virtual int Type() const = 0;
    virtual std::unique_ptr<Object> Clone() const = 0;
    // Maps the geometry by a transform of the container's own coordinates.
    virtual void Transform(const Affine& m) = 0;
    // Whether the objects it holds store their geometry in its container's coordinates (and so follow
    // its transforms), or in a frame of its own.
    virtual bool MembersShareFrame() const { return true; }

    std::uint32_t ref = 0;
    int view = 0;              // number of the view the object (or its outermost container) stands in
    std::uint32_t parent = 0;  // the object that holds it, 0 when it stands in the view itself
    int layer = 0;
    int style = 1;
    // Made by the host's geometry services: the geometry is stored in layout-sheet coordinates.
    bool sheetFrame = false;
};

template <class Derived>
struct ObjectOf : Object {
    std::unique_ptr<Object> Clone() const override { return std::make_unique<Derived>(static_cast<const Derived&>(*this)); }
};

struct STANDIN_API LineObject : ObjectOf<LineObject> {
    Point p1, p2;

    int Type() const override { return kTypeLine; }
    void Transform(const Affine& m) override {
        p1 = m.Apply(p1);
        p2 = m.Apply(p2);
    }
};

struct STANDIN_API CircleObject : ObjectOf<CircleObject> {
    Point centre;
    double radius = 0.0;

    int Type() const override { return kTypeCircle; }
    void Transform(const Affine& m) override { centre = m.Apply(centre); }
};

// From p1 to p2 about the centre, counter-clockwise when ccw is set; p1 equal to p2 is a full turn.
struct STANDIN_API ArcObject : ObjectOf<ArcObject> {
    Point centre, p1, p2;
    double radius = 0.0;
    bool ccw = true;

    int Type() const override { return kTypeArc; }
    void Transform(const Affine& m) override {
        centre = m.Apply(centre);
        p1 = m.Apply(p1);
        p2 = m.Apply(p2);
    }
};

// Axis-parallel from its corner; a turn keeps the corner's new place and the sides' lengths.
struct STANDIN_API RectangleObject : ObjectOf<RectangleObject> {
    Point corner;
    double length = 0.0;
    double width = 0.0;

    int Type() const override { return kTypeRectangle; }
    void Transform(const Affine& m) override { corner = m.Apply(corner); }
};

struct STANDIN_API PolylineObject : ObjectOf<PolylineObject> {
    std::vector<Point> vertices;
    // Bulge of the piece from vertex i to the next: tan of a quarter of its arc's turn, positive
    // counter-clockwise, 0 (or missing) for a straight piece.
    std::vector<double> bulges;
    bool closed = false;

    int Type() const override { return kTypePolyline; }
    void Transform(const Affine& m) override {
        for (Point& p : vertices) p = m.Apply(p);
    }
};

struct TextItem {
    std::u16string text;
    double height = 3.5;
    int type = 0;  // the host's item type; 8192 for a run with a height option of its own
};

// Lines of items from the anchor point.
struct STANDIN_API TextObject : ObjectOf<TextObject> {
    Point anchor;
    std::vector<std::vector<TextItem>> lines;

    int Type() const override { return kTypeText; }
    void Transform(const Affine& m) override { anchor = m.Apply(anchor); }
};

// A library-owned group in the drawing. Its contents are the objects whose parent it is, stored
// relative to its placement: own point p stands at (x, y) + R(angle) p in its container.
struct STANDIN_API MacroObject : ObjectOf<MacroObject> {
    std::int32_t kind = 0;
    std::u16string name;
    std::u16string libraryName;
    std::u16string libraryFile;
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;  // degrees, counter-clockwise
    std::vector<std::uint8_t> userData;
    bool mirrored = false;  // after an odd number of mirrorings of its contents
    double scale = 1.0;     // the factor its contents were scaled by
    std::map<double, std::variant<std::u16string, double>> properties;  // by property definition id

    int Type() const override { return kTypeMacro; }
    void Transform(const Affine& m) override;
    bool MembersShareFrame() const override { return false; }
    // Own coordinates to the container's.
    Affine Placement() const;
};

// A colour fill or a hatch: the closed curves it holds (whose parent it is) bound it.
struct STANDIN_API FillObject : ObjectOf<FillObject> {
    bool hatch = false;
    std::uint32_t color = 0;

    int Type() const override { return hatch ? kTypeHatch : kTypeFill; }
    void Transform(const Affine&) override {}
};

// A temporary closed contour: its segments are line objects held by it.
struct STANDIN_API ContourObject : ObjectOf<ContourObject> {
    int Type() const override { return kTypeTemporaryContour; }
    void Transform(const Affine&) override {}
};

// A named set of objects; while open, the objects drawn in its document join it.
struct STANDIN_API GroupObject : ObjectOf<GroupObject> {
    std::int32_t kind = 0;
    std::u16string name;
    std::vector<std::uint32_t> members;
    bool open = false;
    bool stored = false;

    int Type() const override { return kTypeGroup; }
    void Transform(const Affine&) override {}
};

}  // namespace standin
