#pragma once
// The object interfaces the processes hold model objects through: INObject for what every model
// object can do, ISheet, IFigure, IJumper and IWaste for what only one kind can do. A typed
// interface derives from INObject virtually, so that a wrapper has one INObject and one IUnknown
// whichever interface reaches it. Strings come by value, results go into objects passed by pointer.
#include "geometry/nrect.h"
#include "model/api/interface_arg.h"
#include "platform/unknown.h"

#include <string>

namespace nesting {

struct INObject : IUnknown {
    static constexpr IID kIid{0x4e200000, 0x0002, 0x0000, {0xa2, 0, 0, 0, 0, 0, 0, 0x01}};
    // The model's name only; the host object keeps its own.
    virtual void SetName(std::u16string name) = 0;
    virtual void GetName(std::u16string* name) = 0;
    virtual void SetKeepHostObject(bool keep) = 0;
    virtual bool GetKeepHostObject() = 0;
    // The flag only; the host's selection stays.
    virtual void SetSelectedFlag(bool selected) = 0;
    virtual bool IsSelected() = 0;
    virtual void SetValid(bool valid) = 0;
    virtual bool IsValid() = 0;
    virtual void SetMark(bool mark) = 0;
    virtual bool GetMark() = 0;
    virtual void GetBox(NRect* box) = 0;
    virtual void UpdateBox() = 0;
    // Angle in degrees.
    virtual void GetPlacement(double* x, double* y, double* angle) = 0;
    virtual void Transform(double dx, double dy, double angle, bool setPlacement) = 0;
    virtual void Rebuild() = 0;
    virtual void RemoveFromHost() = 0;
    // The host's selection and the flag.
    virtual void SetSelected(bool selected) = 0;
    virtual void ToggleSelected() = 0;
    virtual bool HasReference(int ref) = 0;
    virtual int GetReference() = 0;
    virtual int GetViewNumber() = 0;
    virtual void ActivateView() = 0;
    virtual void Save() = 0;
    virtual void Load() = 0;

protected:
    ~INObject() = default;
};

struct ISheet : virtual INObject {
    static constexpr IID kIid{0x4e200000, 0x0003, 0x0000, {0xa2, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual double GetLength() = 0;
    virtual void SetLength(double length) = 0;
    virtual double GetWidth() = 0;
    virtual void SetWidth(double width) = 0;

protected:
    ~ISheet() = default;
};

// The first three give plain results; the others S_OK, E_FAIL without a part and E_POINTER for a
// null out pointer.
struct IFigure : virtual INObject {
    static constexpr IID kIid{0x4e200000, 0x0004, 0x0000, {0xa2, 0, 0, 0, 0, 0, 0, 0x01}};
    // Width times height of the part's box.
    virtual double GetArea() = 0;
    virtual void RotateToPrincipalAngle() = 0;
    // The selected flag from the host's selection.
    virtual void SyncSelected() = 0;
    virtual HRESULT GetThickness(double* thickness) = 0;
    virtual HRESULT SetThickness(double thickness) = 0;
    virtual HRESULT GetMaterial(std::u16string* material) = 0;
    virtual HRESULT SetMaterial(std::u16string material) = 0;

protected:
    ~IFigure() = default;
};

// Every operation gives S_OK, E_FAIL without a bridge and E_POINTER for a null out pointer.
struct IJumper : virtual INObject {
    static constexpr IID kIid{0x4e200000, 0x0005, 0x0000, {0xa2, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetWidth(double* width) = 0;
    virtual HRESULT SetWidth(double width) = 0;
    virtual HRESULT GetType(int* type) = 0;
    virtual HRESULT SetType(int type) = 0;
    // The base point.
    virtual HRESULT GetFirstPoint(double* x, double* y) = 0;
    virtual HRESULT SetFirstPoint(double x, double y) = 0;
    virtual HRESULT GetSecondPoint(double* x, double* y) = 0;
    virtual HRESULT SetSecondPoint(double x, double y) = 0;
    virtual HRESULT GetNormalToContour(bool* normal) = 0;
    virtual HRESULT SetNormalToContour(bool normal) = 0;
    // Links the part or sheet behind the interface; a bridge or remnant links nothing. E_FAIL for a
    // null argument, which leaves the link as it was.
    virtual HRESULT SetFirstObject(InterfaceArg<INObject> object) = 0;
    virtual HRESULT SetSecondObject(InterfaceArg<INObject> object) = 0;
    virtual HRESULT SnapFirstEnd() = 0;
    virtual HRESULT SnapSecondEnd() = 0;
    // Whether the bridge's type links two objects.
    virtual HRESULT IsTwoObjectType(bool* twoObjects) = 0;
    // The cursor preview; ref := the drawn group's reference, 0 when none was drawn.
    virtual HRESULT DrawPhantom(double x, double y, bool secondPoint, int* ref) = 0;
    virtual HRESULT Redraw() = 0;

protected:
    ~IJumper() = default;
};

// Every operation gives S_OK, E_FAIL without a remnant and E_POINTER for a null out pointer.
struct IWaste : virtual INObject {
    static constexpr IID kIid{0x4e200000, 0x0006, 0x0000, {0xa2, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetFillColor(int* colour) = 0;
    virtual HRESULT SetFillColor(int colour) = 0;
    // True for a remnant made from the free regions, false for one around a picked point.
    virtual HRESULT GetOrigin(bool* automatic) = 0;
    virtual HRESULT SetLayer(int layer) = 0;
    virtual HRESULT SetLabelText(std::u16string text) = 0;

protected:
    ~IWaste() = default;
};

}  // namespace nesting
