#pragma once
// The wrapper behind INObject: a shared pointer to a model object and a reference count. It keeps
// its object alive, never the model, and the last release destroys the wrapper only. The typed
// wrappers share one NAPIObject each as a virtual base, so every interface of a wrapper counts on
// this one count. Without an object every operation answers 0, false or nothing.
#include "model/api/object_interfaces.h"
#include "model/nobject.h"

#include <cstdint>

namespace nesting {

class NAPIObject : public virtual INObject {
public:
    explicit NAPIObject(NObjectPtr object);
    virtual ~NAPIObject();

    NAPIObject(const NAPIObject&) = delete;
    NAPIObject& operator=(const NAPIObject&) = delete;

    // INObject and IUnknown; a typed wrapper adds its own interface.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    void SetName(std::u16string name) override;
    void GetName(std::u16string* name) override;
    void SetKeepHostObject(bool keep) override;
    bool GetKeepHostObject() override;
    void SetSelectedFlag(bool selected) override;
    bool IsSelected() override;
    void SetValid(bool valid) override;
    bool IsValid() override;
    void SetMark(bool mark) override;
    bool GetMark() override;
    void GetBox(NRect* box) override;
    void UpdateBox() override;
    void GetPlacement(double* x, double* y, double* angle) override;
    void Transform(double dx, double dy, double angle, bool setPlacement) override;
    void Rebuild() override;
    void RemoveFromHost() override;
    void SetSelected(bool selected) override;
    void ToggleSelected() override;
    bool HasReference(int ref) override;
    int GetReference() override;
    int GetViewNumber() override;
    void ActivateView() override;
    void Save() override;
    void Load() override;

    const NObjectPtr& GetObject() const { return object_; }

    // Wrappers alive in the process, for the leak checks of whole jobs.
    static int LiveCount();

protected:
    // The answer of a query: IUnknown and INObject, or the typed interface when its identifier is
    // given; one more reference on success.
    HRESULT Answer(REFIID iid, void** out, const IID* typedIid, void* typedInterface);

private:
    NObjectPtr object_;
    std::int32_t count_ = 0;
};

}  // namespace nesting
