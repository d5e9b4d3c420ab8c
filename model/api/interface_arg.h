#pragma once
// An interface argument of the model interfaces. The callee owns the one reference an argument
// carries: InterfaceArg holds it for the call and releases it when the call is over, so no caller
// can forget to hand it over or release it twice.
#include "platform/com_ptr.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace nesting {

template <class T>
class InterfaceArg {
public:
    InterfaceArg() noexcept = default;
    InterfaceArg(std::nullptr_t) noexcept {}
    // Adds a reference for the call; the caller keeps its own.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    InterfaceArg(const ComPtr<U>& p) noexcept : p_(p.Get()) {
        if (p_) p_->AddRef();
    }
    // Hands the caller's reference over.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    InterfaceArg(ComPtr<U>&& p) noexcept : p_(p.Detach()) {}
    // Hands over a reference the caller holds on a plain pointer.
    static InterfaceArg Adopt(T* p) noexcept {
        InterfaceArg arg;
        arg.p_ = p;
        return arg;
    }
    InterfaceArg(InterfaceArg&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    InterfaceArg(const InterfaceArg&) = delete;
    InterfaceArg& operator=(const InterfaceArg&) = delete;
    InterfaceArg& operator=(InterfaceArg&&) = delete;
    ~InterfaceArg() {
        if (p_) p_->Release();
    }

    T* Get() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace nesting
