#pragma once
// Runs a clean-up when the scope ends, also when a host error leaves it. A clean-up that fails is
// swallowed: the first error goes on, and nothing throws from a destructor.
#include <exception>
#include <utility>

namespace nesting {

template <class Cleanup>
class ScopeExit {
public:
    explicit ScopeExit(Cleanup cleanup) : cleanup_(std::move(cleanup)) {}
    ~ScopeExit() {
        if (!active_) return;
        try {
            cleanup_();
        } catch (...) {
        }
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    // The scope ended as planned and did the clean-up's work itself.
    void Dismiss() { active_ = false; }

private:
    Cleanup cleanup_;
    bool active_ = true;
};

}  // namespace nesting
