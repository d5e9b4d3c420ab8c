#include "model/api/napi_jumper.h"

#include "model/api/nobject_from_api.h"

#include <utility>

namespace nesting {

NAPIJumper::NAPIJumper(JumperPtr bridge) : NAPIObject(bridge), bridge_(std::move(bridge)) {}

HRESULT NAPIJumper::QueryInterface(REFIID iid, void** out) {
    return Answer(iid, out, &IidOf<IJumper>(), static_cast<IJumper*>(this));
}

HRESULT NAPIJumper::GetWidth(double* width) {
    if (!width) return E_POINTER;
    if (!bridge_) return E_FAIL;
    *width = bridge_->GetWidth();
    return S_OK;
}

HRESULT NAPIJumper::SetWidth(double width) {
    if (!bridge_) return E_FAIL;
    bridge_->SetWidth(width);
    return S_OK;
}

HRESULT NAPIJumper::GetType(int* type) {
    if (!type) return E_POINTER;
    if (!bridge_) return E_FAIL;
    *type = bridge_->GetType();
    return S_OK;
}

HRESULT NAPIJumper::SetType(int type) {
    if (!bridge_) return E_FAIL;
    bridge_->SetType(type);
    return S_OK;
}

HRESULT NAPIJumper::GetFirstPoint(double* x, double* y) {
    if (!x || !y) return E_POINTER;
    if (!bridge_) return E_FAIL;
    const NPoint p = bridge_->GetFirstPoint();
    *x = p.x;
    *y = p.y;
    return S_OK;
}

HRESULT NAPIJumper::SetFirstPoint(double x, double y) {
    if (!bridge_) return E_FAIL;
    bridge_->SetFirstPoint({x, y});
    return S_OK;
}

HRESULT NAPIJumper::GetSecondPoint(double* x, double* y) {
    if (!x || !y) return E_POINTER;
    if (!bridge_) return E_FAIL;
    const NPoint p = bridge_->GetSecondPoint();
    *x = p.x;
    *y = p.y;
    return S_OK;
}

HRESULT NAPIJumper::SetSecondPoint(double x, double y) {
    if (!bridge_) return E_FAIL;
    bridge_->SetSecondPoint({x, y});
    return S_OK;
}

HRESULT NAPIJumper::GetNormalToContour(bool* normal) {
    if (!normal) return E_POINTER;
    if (!bridge_) return E_FAIL;
    *normal = bridge_->normalToContour != 0;
    return S_OK;
}

HRESULT NAPIJumper::SetNormalToContour(bool normal) {
    if (!bridge_) return E_FAIL;
    bridge_->normalToContour = normal ? 1 : 0;
    return S_OK;
}

HRESULT NAPIJumper::SetFirstObject(InterfaceArg<INObject> object) {
    if (!bridge_ || !object) return E_FAIL;
    bridge_->firstObject = NObjectFromApi(object.Get());
    return S_OK;
}

HRESULT NAPIJumper::SetSecondObject(InterfaceArg<INObject> object) {
    if (!bridge_ || !object) return E_FAIL;
    bridge_->secondObject = NObjectFromApi(object.Get());
    return S_OK;
}

HRESULT NAPIJumper::SnapFirstEnd() {
    if (!bridge_) return E_FAIL;
    bridge_->SnapFirstEnd();
    return S_OK;
}

HRESULT NAPIJumper::SnapSecondEnd() {
    if (!bridge_) return E_FAIL;
    bridge_->SnapSecondEnd();
    return S_OK;
}

HRESULT NAPIJumper::IsTwoObjectType(bool* twoObjects) {
    if (!twoObjects) return E_POINTER;
    if (!bridge_) return E_FAIL;
    *twoObjects = JumperTypeLinksTwoObjects(bridge_->GetType());
    return S_OK;
}

HRESULT NAPIJumper::DrawPhantom(double x, double y, bool secondPoint, int* ref) {
    if (!ref) return E_POINTER;
    if (!bridge_) return E_FAIL;
    *ref = bridge_->DrawPhantom(x, y, secondPoint);
    return S_OK;
}

HRESULT NAPIJumper::Redraw() {
    if (!bridge_) return E_FAIL;
    bridge_->Redraw();
    return S_OK;
}

JumperPtr NAPIJumper::JumperOf(IJumper* bridge) {
    return bridge ? static_cast<NAPIJumper*>(bridge)->bridge_ : nullptr;
}

}  // namespace nesting
