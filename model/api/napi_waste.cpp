/*
 * Exposes a remnant's colour, origin, layer and label through IWaste. Reads and changes pass
 * through two shared helpers that supply the HRESULT, so each method states only its own access to
 * the remnant.
 */
#include "model/api/napi_waste.h"

#include "model/api/wrapper_results.h"

#include <cstdint>
#include <utility>

namespace nesting {

NAPIWaste::NAPIWaste(WastePtr remnant) : NAPIObject(remnant), remnant_(std::move(remnant)) {}

HRESULT NAPIWaste::QueryInterface(REFIID iid, void** out) {
    return Answer(iid, out, &IidOf<IWaste>(), static_cast<IWaste*>(this));
}

HRESULT NAPIWaste::GetFillColor(int* colour) {
    return ReadInto(remnant_, colour, [](const Waste& w) { return static_cast<int>(w.fillColor); });
}

HRESULT NAPIWaste::SetFillColor(int colour) {
    // Changes go through the remnant's setter, whereas the getter reads the field directly.
    return ActOn(remnant_, [&](Waste& w) { w.SetFillColor(static_cast<std::uint32_t>(colour)); });
}

HRESULT NAPIWaste::GetOrigin(bool* automatic) {
    return ReadInto(remnant_, automatic, [](const Waste& w) {
        // True for each origin other than Manual, so a newly added origin would count as
        // automatic.
        return w.remnantOrigin != static_cast<std::uint8_t>(RemnantOrigin::Manual);
    });
}

HRESULT NAPIWaste::SetLayer(int layer) {
    return ActOn(remnant_, [&](Waste& w) { w.SetLayer(layer); });
}

HRESULT NAPIWaste::SetLabelText(std::u16string text) {
    return ActOn(remnant_, [&](Waste& w) { w.SetLabelText(text); });
}

WastePtr NAPIWaste::WasteOf(IWaste* remnant) {
    // Expects an interface that a NAPIWaste implements, because the cast is unchecked.
    return remnant ? static_cast<NAPIWaste*>(remnant)->remnant_ : nullptr;
}

}  // namespace nesting
