/*
 * Manages the life of the model object: the factory creates it with count 0, QueryInterface takes
 * the first reference, and the last Release deletes it.
 */
#include "model/api/napi_model.h"

namespace nesting {

namespace {

int liveModels = 0;

}  // namespace

NAPIModel::NAPIModel() { ++liveModels; }

NAPIModel::~NAPIModel() { --liveModels; }

int NAPIModel::LiveCount() { return liveModels; }

HRESULT NAPIModel::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid != IidOf<IUnknown>() && iid != IidOf<INestingModel>()) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    *out = static_cast<INestingModel*>(this);
    AddRef();
    return S_OK;
}

ULONG NAPIModel::AddRef() { return static_cast<ULONG>(++count_); }

ULONG NAPIModel::Release() {
    // Kept in a local because count_ no longer exists after delete this.
    const std::int32_t left = --count_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

ComPtr<INestingModel> CreateNestingModelApi() {
    auto* model = new NAPIModel();
    ComPtr<INestingModel> result;
    const HRESULT hr = model->QueryInterface(IidOf<INestingModel>(), result.PutVoid());
    if (FAILED(hr)) {
        // The failed query took no reference, so the count is still 0; a Release would take it to
        // -1 and delete nothing.
        delete model;
        RaiseComError(hr);
    }
    return result;
}

}  // namespace nesting
