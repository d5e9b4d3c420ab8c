/*
 * Declares COM-style interfaces through which 2D primitives are created and edited. They come in
 * pairs: a collection, whose Add hands out a primitive and whose GetCount reports how many there
 * are, and the primitive, whose geometry and style are read and written one value at a time.
 * Results come back through pointer arguments, since the return value is taken by the HRESULT. No
 * interface here declares Update, so a caller that has set a primitive's values must reach that
 * step through another interface.
 */
#pragma once
// Primitives and their collections in a container. Coordinates are the container's own; a new
// primitive takes the current layer of its view and is shown after Update.
#include "platform/unknown.h"
#include "platform/variant.h"

// Declared ahead so that each collection can name its primitive in Add before the primitive itself
// is defined.
struct IHostLineSegment;
struct IHostCircle;
struct IHostArc;
struct IHostRectangle;
struct IHostPolyline;

struct IHostLineSegments : IUnknown {
    // The id by which QueryInterface tells interfaces apart, so it must differ from that of every
    // other interface. Being static, it takes no room in objects or in the vtable.
    static constexpr IID kIid{0x4e100000, 0x0048, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // By COM convention the returned pointer carries a reference that the caller must release.
    virtual HRESULT Add(IHostLineSegment** line) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    // Protected, so deleting through an interface pointer does not compile and lifetime stays with
    // Release; non-virtual, so it adds no slot to the vtable.
    ~IHostLineSegments() = default;
};

struct IHostLineSegment : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0049, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // Each coordinate is set alone, so moving a line takes up to four calls, and between them it
    // has one end half moved.
    virtual HRESULT GetX1(double* v) = 0;
    virtual HRESULT SetX1(double v) = 0;
    virtual HRESULT GetY1(double* v) = 0;
    virtual HRESULT SetY1(double v) = 0;
    virtual HRESULT GetX2(double* v) = 0;
    virtual HRESULT SetX2(double v) = 0;
    virtual HRESULT GetY2(double* v) = 0;
    virtual HRESULT SetY2(double v) = 0;
    virtual HRESULT GetStyle(LONG* style) = 0;
    virtual HRESULT SetStyle(LONG style) = 0;

protected:
    ~IHostLineSegment() = default;
};

struct IHostCircles : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x004a, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT Add(IHostCircle** circle) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    ~IHostCircles() = default;
};

struct IHostCircle : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x004b, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetXc(double* v) = 0;
    virtual HRESULT SetXc(double v) = 0;
    virtual HRESULT GetYc(double* v) = 0;
    virtual HRESULT SetYc(double v) = 0;
    virtual HRESULT GetRadius(double* v) = 0;
    virtual HRESULT SetRadius(double v) = 0;
    virtual HRESULT GetStyle(LONG* style) = 0;
    virtual HRESULT SetStyle(LONG style) = 0;

protected:
    ~IHostCircle() = default;
};

struct IHostArcs : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x004c, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT Add(IHostArc** arc) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    ~IHostArcs() = default;
};

// An arc from its first to its second point about its centre; direction 1 runs counter-clockwise,
// 0 clockwise. First and second point equal make a full turn.
struct IHostArc : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x004d, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetXc(double* v) = 0;
    virtual HRESULT SetXc(double v) = 0;
    virtual HRESULT GetYc(double* v) = 0;
    virtual HRESULT SetYc(double v) = 0;
    virtual HRESULT GetX1(double* v) = 0;
    virtual HRESULT SetX1(double v) = 0;
    virtual HRESULT GetY1(double* v) = 0;
    virtual HRESULT SetY1(double v) = 0;
    virtual HRESULT GetX2(double* v) = 0;
    virtual HRESULT SetX2(double v) = 0;
    virtual HRESULT GetY2(double* v) = 0;
    virtual HRESULT SetY2(double v) = 0;
    // The radius is held beside the centre and both points, so the values can disagree; set them
    // to match, as with centre (0, 0), points (5, 0) and (0, 5), radius 5.
    virtual HRESULT GetRadius(double* v) = 0;
    virtual HRESULT SetRadius(double v) = 0;
    // With those points, counter-clockwise gives the quarter turn and clockwise the other three
    // quarters. VARIANT_TRUE is -1, so test for non-zero instead of comparing with 1.
    virtual HRESULT GetDirection(VARIANT_BOOL* counterClockwise) = 0;
    virtual HRESULT SetDirection(VARIANT_BOOL counterClockwise) = 0;
    virtual HRESULT GetStyle(LONG* style) = 0;
    virtual HRESULT SetStyle(LONG style) = 0;

protected:
    ~IHostArc() = default;
};

struct IHostRectangles : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x004e, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT Add(IHostRectangle** rectangle) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    ~IHostRectangles() = default;
};

// An axis-parallel rectangle from its corner (x, y): length along x, width along y.
struct IHostRectangle : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x004f, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetX(double* v) = 0;
    virtual HRESULT SetX(double v) = 0;
    virtual HRESULT GetY(double* v) = 0;
    virtual HRESULT SetY(double v) = 0;
    // Corner (10, 20) with length 30 and width 5 puts the opposite corner at (40, 25).
    virtual HRESULT GetLength(double* v) = 0;
    virtual HRESULT SetLength(double v) = 0;
    virtual HRESULT GetWidth(double* v) = 0;
    virtual HRESULT SetWidth(double v) = 0;
    virtual HRESULT GetStyle(LONG* style) = 0;
    virtual HRESULT SetStyle(LONG style) = 0;

protected:
    ~IHostRectangle() = default;
};

struct IHostPolylines : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0050, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT Add(IHostPolyline** polyline) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;

protected:
    ~IHostPolylines() = default;
};

struct IHostPolyline : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0051, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // Inserts a vertex before index (index = count appends).
    virtual HRESULT AddVertex(LONG index, double x, double y) = 0;
    virtual HRESULT GetVertexCount(LONG* count) = 0;
    // Reading takes 0 to count - 1, while inserting also takes count. With three vertices, an
    // insert at 1 turns the old 1 and 2 into 2 and 3, so indices kept from before go stale.
    virtual HRESULT GetVertex(LONG index, double* x, double* y) = 0;
    // Closure is a flag apart from the vertices, so the vertex list alone does not tell whether
    // the last one joins the first.
    virtual HRESULT GetClosed(VARIANT_BOOL* closed) = 0;
    virtual HRESULT SetClosed(VARIANT_BOOL closed) = 0;
    virtual HRESULT GetStyle(LONG* style) = 0;
    virtual HRESULT SetStyle(LONG style) = 0;

protected:
    ~IHostPolyline() = default;
};
