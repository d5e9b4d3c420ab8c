#pragma once
// Reference-counted implementation of one or more automation interfaces with one count and one
// IUnknown identity. An interface that derives from another names it as `using Base = ...`, so that
// a query for the base is answered too.
#include "platform/unknown.h"

#include <atomic>
#include <utility>

namespace standin {

template <class I>
bool AnswersInterface(REFIID iid) {
    if (iid == IidOf<I>()) return true;
    if constexpr (requires { typename I::Base; }) return AnswersInterface<typename I::Base>(iid);
    return false;
}

template <class First, class... Rest>
class ComObject : public First, public Rest... {
public:
    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IidOf<IUnknown>()) {
            *out = static_cast<IUnknown*>(static_cast<First*>(this));
        } else if (!Find<First, Rest...>(iid, out)) {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++count_; }
    ULONG Release() override {
        const ULONG left = --count_;
        if (left == 0) delete this;
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    template <class I, class... More>
    bool Find(REFIID iid, void** out) {
        if (AnswersInterface<I>(iid)) {
            *out = static_cast<I*>(this);
            return true;
        }
        if constexpr (sizeof...(More) > 0) return Find<More...>(iid, out);
        return false;
    }

    std::atomic<ULONG> count_{0};
};

// Creates an object of a ComObject type holding the first reference.
template <class T, class... Args>
T* MakeCom(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->AddRef();
    return object;
}

}  // namespace standin
