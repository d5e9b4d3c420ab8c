#pragma once
// Reference-counting interface pointer of the automation convention: assigning another interface
// queries for this one (E_NOINTERFACE gives null without error, any other failure raises), and a
// call through a null pointer raises E_POINTER.
#include "platform/com_error.h"
#include "platform/unknown.h"

#include <type_traits>
#include <utility>

template <class T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    // Shares the given pointer (adds a reference).
    ComPtr(T* p) noexcept : p_(p) {
        if (p_) p_->AddRef();
    }
    ComPtr(const ComPtr& other) noexcept : ComPtr(other.p_) {}
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    // Queries another interface pointer for T.
    template <class U, class = std::enable_if_t<!std::is_same_v<U, T>>>
    ComPtr(const ComPtr<U>& other) { QueryFrom(other.Get()); }
    template <class U, class = std::enable_if_t<!std::is_same_v<U, T> && !std::is_base_of_v<T, U>>>
    explicit ComPtr(U* other) { QueryFrom(other); }
    ~ComPtr() { Reset(); }

    ComPtr& operator=(const ComPtr& other) noexcept {
        ComPtr(other).Swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).Swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <class U, class = std::enable_if_t<!std::is_same_v<U, T>>>
    ComPtr& operator=(const ComPtr<U>& other) {
        ComPtr(other).Swap(*this);
        return *this;
    }

    T* Get() const noexcept { return p_; }
    T* operator->() const {
        if (!p_) RaiseComError(E_POINTER);
        return p_;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    // Releases the held pointer and gives the slot for an out-parameter that returns a reference.
    T** Put() noexcept {
        Reset();
        return &p_;
    }
    void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }
    // Takes over a pointer that already carries a reference.
    void Attach(T* p) noexcept {
        Reset();
        p_ = p;
    }
    // Hands the reference to the caller.
    T* Detach() noexcept { return std::exchange(p_, nullptr); }
    void Reset() noexcept {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }
    void Swap(ComPtr& other) noexcept { std::swap(p_, other.p_); }

    friend bool operator==(const ComPtr& a, const ComPtr& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

private:
    template <class U>
    void QueryFrom(U* other) {
        if (!other) return;
        void* out = nullptr;
        const HRESULT hr = other->QueryInterface(IidOf<T>(), &out);
        if (hr == E_NOINTERFACE) return;
        ThrowIfFailed(hr);
        p_ = static_cast<T*>(out);
    }

    T* p_ = nullptr;
};

// Identity of two interface pointers: the same object answers one IUnknown.
PLATFORM_API bool SameObject(IUnknown* a, IUnknown* b);
