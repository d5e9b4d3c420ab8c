#pragma once
// The wrapper behind IWaste.
#include "model/api/napi_object.h"
#include "model/waste.h"

namespace nesting {

class NAPIWaste : public IWaste, public virtual NAPIObject {
public:
    explicit NAPIWaste(WastePtr remnant);

    // IWaste, INObject and IUnknown.
    HRESULT QueryInterface(REFIID iid, void** out) override;

    HRESULT GetFillColor(int* colour) override;
    HRESULT SetFillColor(int colour) override;
    HRESULT GetOrigin(bool* automatic) override;
    HRESULT SetLayer(int layer) override;
    HRESULT SetLabelText(std::u16string text) override;

    const WastePtr& GetWaste() const { return remnant_; }
    // The remnant behind one of this program's IWaste wrappers; empty for null.
    static WastePtr WasteOf(IWaste* remnant);

private:
    WastePtr remnant_;
};

}  // namespace nesting
