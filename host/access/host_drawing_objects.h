#pragma once
// Drawing objects and the containers that hold them (a view, or a macro object).
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostLineSegments;
struct IHostCircles;
struct IHostArcs;
struct IHostRectangles;
struct IHostPolylines;

// Type codes answered by IHostDrawingObject::GetType.
inline constexpr LONG kObjectTypeLine = 1;
inline constexpr LONG kObjectTypeText = 4;
inline constexpr LONG kObjectTypeMacro = 27;

struct IHostDrawingObject : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0040, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetType(LONG* type) = 0;
    virtual HRESULT GetLayerNumber(LONG* layer) = 0;
    virtual HRESULT SetLayerNumber(LONG layer) = 0;
    // Shows the object as its properties now stand.
    virtual HRESULT Update() = 0;
    virtual HRESULT Delete() = 0;

protected:
    ~IHostDrawingObject() = default;
};

// The reference by which the 2D API names an object.
struct IHostObjectReference : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0041, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetReference(ULONG* ref) = 0;

protected:
    ~IHostObjectReference() = default;
};

struct IHostDrawingContainer : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0042, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // The objects the container holds directly, of one type code (0 for all), in drawing order:
    // VT_EMPTY for none, VT_DISPATCH for one, else VT_ARRAY | VT_DISPATCH.
    virtual HRESULT GetObjects(LONG type, VARIANT* objects) = 0;
    virtual HRESULT GetLineSegments(IHostLineSegments** lines) = 0;
    virtual HRESULT GetCircles(IHostCircles** circles) = 0;
    virtual HRESULT GetArcs(IHostArcs** arcs) = 0;
    virtual HRESULT GetRectangles(IHostRectangles** rectangles) = 0;
    virtual HRESULT GetPolylines(IHostPolylines** polylines) = 0;

protected:
    ~IHostDrawingContainer() = default;
};
