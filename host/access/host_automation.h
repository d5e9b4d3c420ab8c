#pragma once
// The automation object that the host's automation module creates; its late-bound member
// kGetApplicationMember returns the application object.
#include "platform/unknown.h"

struct IHostAutomation : IDispatch {
    static constexpr IID kIid{0x4e100000, 0x0001, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    static constexpr std::int32_t kGetApplicationMember = 103;

protected:
    ~IHostAutomation() = default;
};

// The automation module's creation entry.
using CreateZorvanObjectProc = IUnknown* (*)();
inline constexpr const char* kCreateAutomationEntry = "CreateZorvanObject";
