#include "model/api/napi_waste.h"

#include <cstdint>
#include <utility>

namespace nesting {

NAPIWaste::NAPIWaste(WastePtr remnant) : NAPIObject(remnant), remnant_(std::move(remnant)) {}

HRESULT NAPIWaste::QueryInterface(REFIID iid, void** out) {
    return Answer(iid, out, &IidOf<IWaste>(), static_cast<IWaste*>(this));
}

HRESULT NAPIWaste::GetFillColor(int* colour) {
    if (!colour) return E_POINTER;
    if (!remnant_) return E_FAIL;
    *colour = static_cast<int>(remnant_->fillColor);
    return S_OK;
}

HRESULT NAPIWaste::SetFillColor(int colour) {
    if (!remnant_) return E_FAIL;
    remnant_->SetFillColor(static_cast<std::uint32_t>(colour));
    return S_OK;
}

HRESULT NAPIWaste::GetOrigin(bool* automatic) {
    if (!automatic) return E_POINTER;
    if (!remnant_) return E_FAIL;
    *automatic = remnant_->remnantOrigin != static_cast<std::uint8_t>(RemnantOrigin::Manual);
    return S_OK;
}

HRESULT NAPIWaste::SetLayer(int layer) {
    if (!remnant_) return E_FAIL;
    remnant_->SetLayer(layer);
    return S_OK;
}

HRESULT NAPIWaste::SetLabelText(std::u16string text) {
    if (!remnant_) return E_FAIL;
    remnant_->SetLabelText(text);
    return S_OK;
}

WastePtr NAPIWaste::WasteOf(IWaste* remnant) {
    return remnant ? static_cast<NAPIWaste*>(remnant)->remnant_ : nullptr;
}

}  // namespace nesting
