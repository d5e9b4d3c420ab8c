// The model interface: bridges and usable remnants.
#include "model/api/napi_figure.h"
#include "model/api/napi_jumper.h"
#include "model/api/napi_model.h"
#include "model/api/napi_sheet.h"
#include "model/api/napi_waste.h"
#include "model/api/wrapper_hand_out.h"

#include <memory>

namespace nesting {

// Wraps the model's own bridge list as it stands, with NAPIJumper as the wrapper type. The
// selected variants below pass a query of the model instead of a member list.
void NAPIModel::GetBridges(InterfaceList<INObject>* out) { HandOutAll<NAPIJumper>(model_.bridges, out); }

void NAPIModel::GetRemnants(InterfaceList<INObject>* out) { HandOutAll<NAPIWaste>(model_.remnants, out); }

void NAPIModel::GetSelectedBridges(InterfaceList<IJumper>* out) {
    // The member function pointer tells the helper which query to run on the model, so the
    // selection rule stays in NestingModel and only the wrapping happens here.
    HandOutQuery<NAPIJumper>(model_, &NestingModel::GetSelectedBridges, out);
}

void NAPIModel::GetSelectedRemnants(InterfaceList<IWaste>* out) {
    HandOutQuery<NAPIWaste>(model_, &NestingModel::GetSelectedRemnants, out);
}

void NAPIModel::ReadBridgesFromDocument() { model_.ReadBridgesFromDocument(); }

void NAPIModel::ReadRemnantsFromDocument() { model_.ReadRemnantsFromDocument(); }

ComPtr<IWaste> NAPIModel::CreateRemnantAtPoint(double x, double y) {
    // The first template argument is the wrapper class built around the model's result, the second
    // the interface the caller receives.
    return HandOut<NAPIWaste, IWaste>(model_.CreateRemnantAtPoint(x, y));
}

void NAPIModel::AddRemnant(InterfaceArg<IWaste> remnant) {
    // WasteOf turns the interface back into the model's shared pointer. It is empty for a null
    // argument and for a wrapper without a remnant, and the model is then left untouched.
    if (WastePtr object = NAPIWaste::WasteOf(remnant.Get())) model_.AddRemnant(object);
}

void NAPIModel::RemoveRemnant(InterfaceArg<IWaste> remnant) {
    // The model receives the wrapper's own shared pointer, not a copy of the remnant, so it can
    // find the entry by identity.
    if (WastePtr object = NAPIWaste::WasteOf(remnant.Get())) model_.RemoveRemnant(object);
}

void NAPIModel::ClearRemnants() { model_.ClearRemnants(); }

void NAPIModel::RemoveRemnantsByOrigin(int origin) { model_.RemoveRemnantsByOrigin(origin); }

void NAPIModel::SelectRemnantsByOrigin(int origin, bool select) { model_.SelectRemnantsByOrigin(origin, select); }

// Counts the same list that GetRemnants hands out, read afresh on each call.
std::size_t NAPIModel::GetRemnantCount() { return model_.remnants.size(); }

ComPtr<IWaste> NAPIModel::FindRemnantByReference(int ref) {
    return HandOut<NAPIWaste, IWaste>(model_.FindRemnantByReference(ref));
}

void NAPIModel::BuildRemnants() { model_.BuildRemnants(); }

void NAPIModel::GetUsableRemnants(InterfaceList<INObject>* out) {
    HandOutQuery<NAPIWaste>(model_, &NestingModel::GetUsableRemnants, out);
}

void NAPIModel::RemoveSmallRemnants() { model_.RemoveSmallRemnants(); }

void NAPIModel::BuildRectangularRemnants() { model_.BuildRectangularRemnants(); }

void NAPIModel::ApplyRemnantLayerVisibility() { model_.ApplyRemnantLayerVisibility(); }

ComPtr<INObject> NAPIModel::SnapPointToObject(int ref, double* x, double* y, double distance, int kind) {
    // Both coordinates are dereferenced for the model call, so a missing one ends the call before
    // the model is asked.
    if (!x || !y) return nullptr;
    NObjectPtr found = model_.SnapPointToObject(ref, *x, *y, distance, kind);
    // The model answers with the base type, and the casts find the real one so that the matching
    // wrapper is built: a part first, then a sheet. Casting an empty pointer gives an empty
    // pointer, so an empty answer, like an object of another type, falls through to the final
    // null.
    if (auto part = std::dynamic_pointer_cast<Figure>(found)) return HandOut<NAPIFigure, INObject>(part);
    if (auto sheet = std::dynamic_pointer_cast<Sheet>(found)) return HandOut<NAPISheet, INObject>(sheet);
    return nullptr;
}

ComPtr<IJumper> NAPIModel::CreateBridge(double, double, double width, int type, bool normalToContour) {
    return HandOut<NAPIJumper, IJumper>(model_.CreateBridge(width, type, normalToContour));
}

ComPtr<IJumper> NAPIModel::FindBridgeByReference(int ref) {
    return HandOut<NAPIJumper, IJumper>(model_.FindBridgeByReference(ref));
}

void NAPIModel::AddBridge(InterfaceArg<IJumper> bridge, int layer) {
    // The layer number is passed on unchecked, and only when the wrapper yields a bridge;
    // otherwise nothing is added.
    if (JumperPtr object = NAPIJumper::JumperOf(bridge.Get())) model_.AddBridge(object, layer);
}

void NAPIModel::RemoveBridge(InterfaceArg<IJumper> bridge) {
    if (JumperPtr object = NAPIJumper::JumperOf(bridge.Get())) model_.RemoveBridge(object);
}

void NAPIModel::ClearBridges() { model_.ClearBridges(); }

std::size_t NAPIModel::GetBridgeCount() { return model_.bridges.size(); }

bool NAPIModel::IsBridgeAt(double x, double y, double distance) { return model_.IsBridgeAt(x, y, distance); }

}  // namespace nesting
