/*
 * Gives a Jumper to callers as a reference-counted IJumper. The constructor sets the bridge for
 * the wrapper's lifetime, the interface methods work on it, and GetJumper and JumperOf lead back
 * from the wrapper to the model's object.
 */
#pragma once
// The wrapper behind IJumper.
#include "model/api/napi_object.h"
#include "model/jumper.h"

namespace nesting {

// NAPIObject is a virtual base, so a class derived from this one would have to construct it
// itself.
class NAPIJumper : public IJumper, public virtual NAPIObject {
public:
    explicit NAPIJumper(JumperPtr bridge);

    // IJumper, INObject and IUnknown.
    HRESULT QueryInterface(REFIID iid, void** out) override;

    HRESULT GetWidth(double* width) override;
    HRESULT SetWidth(double width) override;
    HRESULT GetType(int* type) override;
    HRESULT SetType(int type) override;
    HRESULT GetFirstPoint(double* x, double* y) override;
    HRESULT SetFirstPoint(double x, double y) override;
    HRESULT GetSecondPoint(double* x, double* y) override;
    HRESULT SetSecondPoint(double x, double y) override;
    HRESULT GetNormalToContour(bool* normal) override;
    HRESULT SetNormalToContour(bool normal) override;
    HRESULT SetFirstObject(InterfaceArg<INObject> object) override;
    HRESULT SetSecondObject(InterfaceArg<INObject> object) override;
    HRESULT SnapFirstEnd() override;
    HRESULT SnapSecondEnd() override;
    HRESULT IsTwoObjectType(bool* twoObjects) override;
    HRESULT DrawPhantom(double x, double y, bool secondPoint, int* ref) override;
    HRESULT Redraw() override;

    // The reference is to the member, so copy the pointer if it must outlive the wrapper.
    const JumperPtr& GetJumper() const { return bridge_; }
    // The bridge behind one of this program's IJumper wrappers; empty for null.
    static JumperPtr JumperOf(IJumper* bridge);

private:
    JumperPtr bridge_;
};

}  // namespace nesting
