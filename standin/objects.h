#pragma once
// Drawing objects of the stand-in host. Every object lives in a container, a view of its document or
// another object (a macro object, group or temporary contour), and stores its geometry in that
// container's own coordinates.
#include "standin/export.h"

#include <cmath>
#include <cstdint>
#include <memory>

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
};

// Host type codes of the objects. Codes above 1000 are the stand-in's own containers.
enum ObjectType : int {
    kTypeLine = 1,
    kTypeTemporaryContour = 1001,
};

struct STANDIN_API Object {
    virtual ~Object() = default;
    virtual int Type() const = 0;
    virtual std::unique_ptr<Object> Clone() const = 0;
    // Maps the geometry by a transform of the container's own coordinates.
    virtual void Transform(const Affine& m) = 0;

    std::uint32_t ref = 0;
    int view = 0;              // number of the view the object (or its outermost container) stands in
    std::uint32_t parent = 0;  // the object that holds it, 0 when it stands in the view itself
    int layer = 0;
    int style = 1;
};

struct STANDIN_API LineObject : Object {
    Point p1, p2;

    int Type() const override { return kTypeLine; }
    std::unique_ptr<Object> Clone() const override { return std::make_unique<LineObject>(*this); }
    void Transform(const Affine& m) override {
        p1 = m.Apply(p1);
        p2 = m.Apply(p2);
    }
};

// A temporary closed contour: its segments are line objects held by it.
struct STANDIN_API ContourObject : Object {
    int Type() const override { return kTypeTemporaryContour; }
    std::unique_ptr<Object> Clone() const override { return std::make_unique<ContourObject>(*this); }
    void Transform(const Affine&) override {}
};

}  // namespace standin
