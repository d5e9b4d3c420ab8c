#pragma once
// Drawing objects and the containers that hold them (a view, or a macro object).
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostLineSegments;
struct IHostCircles;
struct IHostArcs;
struct IHostRectangles;
struct IHostPolylines;
struct IHostDrawingTexts;
struct IHostFills;
struct IHostHatches;
struct IHostMacroObjects;
struct IHostView;

// Type codes answered by IHostDrawingObject::GetType.
inline constexpr LONG kObjectTypeLine = 1;
inline constexpr LONG kObjectTypeText = 4;
inline constexpr LONG kObjectTypeMacro = 27;
// Filters of GetObjects that select one kind of primitive (the type codes select by type too).
inline constexpr LONG kObjectFilterLineSegment = 13025;
inline constexpr LONG kObjectFilterCircle = 13075;
inline constexpr LONG kObjectFilterArc = 13027;
inline constexpr LONG kObjectFilterRectangle = 13097;

struct IHostDrawingObject : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0040, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetType(LONG* type) = 0;
    virtual HRESULT GetLayerNumber(LONG* layer) = 0;
    virtual HRESULT SetLayerNumber(LONG layer) = 0;
    // Shows the object as its properties now stand.
    virtual HRESULT Update() = 0;
    virtual HRESULT Delete() = 0;
    // A flag of the host's library-object protocol, passed as it stands.
    virtual HRESULT SetFlagF(LONG value) = 0;

protected:
    ~IHostDrawingObject() = default;
};

// The reference by which the 2D API names an object.
struct IHostObjectReference : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0041, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetReference(ULONG* ref) = 0;
    // The view the object stands in (a view answers itself); null when there is none.
    virtual HRESULT GetView(IHostView** view) = 0;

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
    virtual HRESULT GetDrawingTexts(IHostDrawingTexts** texts) = 0;
    virtual HRESULT GetFills(IHostFills** fills) = 0;
    virtual HRESULT GetHatches(IHostHatches** hatches) = 0;
    virtual HRESULT GetMacroObjects(IHostMacroObjects** objects) = 0;

protected:
    ~IHostDrawingContainer() = default;
};
