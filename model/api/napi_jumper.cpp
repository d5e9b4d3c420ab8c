/*
 * Forwards IJumper to the Jumper held in bridge_. Single values are read through ReadInto, changes
 * go through ActOn, and the two end points go through ReadPoint, since they fill two outputs at
 * once. The helpers are handed bridge_ itself, so the methods do not test it for being empty.
 */
#include "model/api/napi_jumper.h"

#include "model/api/nobject_from_api.h"
#include "model/api/wrapper_results.h"

#include <utility>

namespace nesting {

namespace {

// Both outputs are checked before the bridge and before any write, so a null y returns E_POINTER
// and leaves *x untouched. The getter comes as a member pointer, which lets both ends share this
// code.
HRESULT ReadPoint(const JumperPtr& bridge, double* x, double* y, NPoint (Jumper::*point)() const) {
    if (!x || !y) return E_POINTER;
    if (!bridge) return E_FAIL;
    const NPoint p = ((*bridge).*point)();
    *x = p.x;
    *y = p.y;
    return S_OK;
}

}  // namespace

NAPIJumper::NAPIJumper(JumperPtr bridge) : NAPIObject(bridge), bridge_(std::move(bridge)) {}

HRESULT NAPIJumper::QueryInterface(REFIID iid, void** out) {
    return Answer(iid, out, &IidOf<IJumper>(), static_cast<IJumper*>(this));
}

HRESULT NAPIJumper::GetWidth(double* width) {
    return ReadInto(bridge_, width, [](const Jumper& j) { return j.GetWidth(); });
}

HRESULT NAPIJumper::SetWidth(double width) {
    return ActOn(bridge_, [&](Jumper& j) { j.SetWidth(width); });
}

HRESULT NAPIJumper::GetType(int* type) {
    return ReadInto(bridge_, type, [](const Jumper& j) { return static_cast<int>(j.GetType()); });
}

HRESULT NAPIJumper::SetType(int type) {
    return ActOn(bridge_, [&](Jumper& j) { j.SetType(type); });
}

HRESULT NAPIJumper::GetFirstPoint(double* x, double* y) { return ReadPoint(bridge_, x, y, &Jumper::GetFirstPoint); }

HRESULT NAPIJumper::SetFirstPoint(double x, double y) {
    return ActOn(bridge_, [&](Jumper& j) { j.SetFirstPoint({x, y}); });
}

HRESULT NAPIJumper::GetSecondPoint(double* x, double* y) { return ReadPoint(bridge_, x, y, &Jumper::GetSecondPoint); }

HRESULT NAPIJumper::SetSecondPoint(double x, double y) {
    return ActOn(bridge_, [&](Jumper& j) { j.SetSecondPoint({x, y}); });
}

HRESULT NAPIJumper::GetNormalToContour(bool* normal) {
    return ReadInto(bridge_, normal, [](const Jumper& j) { return j.normalToContour != 0; });
}

// The Jumper keeps this flag as a number: it is written as 1 or 0 and read back as true for
// anything but 0.
HRESULT NAPIJumper::SetNormalToContour(bool normal) {
    return ActOn(bridge_, [&](Jumper& j) { j.normalToContour = normal ? 1 : 0; });
}

// A null is refused before the bridge is touched, so a link cannot be cleared through this call.
// The argument's reference is released on return; the bridge keeps what NObjectFromApi gives back
// for it.
HRESULT NAPIJumper::SetFirstObject(InterfaceArg<INObject> object) {
    if (!object) return E_FAIL;
    return ActOn(bridge_, [&](Jumper& j) { j.firstObject = NObjectFromApi(object.Get()); });
}

HRESULT NAPIJumper::SetSecondObject(InterfaceArg<INObject> object) {
    if (!object) return E_FAIL;
    return ActOn(bridge_, [&](Jumper& j) { j.secondObject = NObjectFromApi(object.Get()); });
}

HRESULT NAPIJumper::SnapFirstEnd() {
    return ActOn(bridge_, [](Jumper& j) { j.SnapFirstEnd(); });
}

HRESULT NAPIJumper::SnapSecondEnd() {
    return ActOn(bridge_, [](Jumper& j) { j.SnapSecondEnd(); });
}

HRESULT NAPIJumper::IsTwoObjectType(bool* twoObjects) {
    return ReadInto(bridge_, twoObjects, [](const Jumper& j) { return JumperTypeLinksTwoObjects(j.GetType()); });
}

// Goes through ReadInto although it draws, because the value it yields has to reach ref.
HRESULT NAPIJumper::DrawPhantom(double x, double y, bool secondPoint, int* ref) {
    return ReadInto(bridge_, ref, [&](Jumper& j) { return j.DrawPhantom(x, y, secondPoint); });
}

HRESULT NAPIJumper::Redraw() {
    return ActOn(bridge_, [](Jumper& j) { j.Redraw(); });
}

// The cast is not checked at run time, so another implementation of IJumper must not be passed.
JumperPtr NAPIJumper::JumperOf(IJumper* bridge) {
    return bridge ? static_cast<NAPIJumper*>(bridge)->bridge_ : nullptr;
}

}  // namespace nesting
