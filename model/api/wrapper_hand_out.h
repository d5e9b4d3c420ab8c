#pragma once
// Handing model objects out: every hand-out makes a new wrapper, born with a count of 0, whose own
// query gives the one reference the caller receives.
#include "platform/com_ptr.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace nesting {

// The wrapper over the object as interface I; null without an object.
template <class Wrapper, class I, class Object>
ComPtr<I> HandOut(std::shared_ptr<Object> object) {
    if (!object) return nullptr;
    auto* wrapper = new Wrapper(std::move(object));
    void* answer = nullptr;
    const HRESULT hr = wrapper->QueryInterface(IidOf<I>(), &answer);
    if (FAILED(hr)) {
        delete wrapper;
        RaiseComError(hr);
    }
    ComPtr<I> result;
    result.Attach(static_cast<I*>(answer));
    return result;
}

// New wrappers over every object of the list as interface I, appended to out in list order;
// nothing without out.
template <class Wrapper, class I, class List>
void HandOutAll(const List& objects, std::vector<ComPtr<I>>* out) {
    if (!out) return;
    for (const auto& object : objects)
        if (ComPtr<I> wrapper = HandOut<Wrapper, I>(object)) out->push_back(std::move(wrapper));
}

// New wrappers over what a query of the model lists, appended to out; nothing without out.
template <class Wrapper, class I, class Model, class Object, class... Args>
void HandOutQuery(Model& model, void (Model::*query)(std::vector<std::shared_ptr<Object>>&, Args...),
                  std::vector<ComPtr<I>>* out, std::type_identity_t<Args>... args) {
    if (!out) return;
    std::vector<std::shared_ptr<Object>> found;
    (model.*query)(found, args...);
    HandOutAll<Wrapper>(found, out);
}

}  // namespace nesting
