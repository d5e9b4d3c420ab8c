#pragma once
// The library's connection to the host's automation object, and the host globals it holds.
#include "host/access/host_application.h"
#include "host/access/host_automation.h"
#include "platform/com_ptr.h"

#include <string>
#include <string_view>

namespace nesting {

// The library's own module, stored at load; resource strings and the module path are read through it.
extern HMODULE ModuleInstance;
// Null until connected; held until the library is unloaded.
extern ComPtr<IHostAutomation> HostAutomation;
extern ComPtr<IHostApplication> HostApplication;

inline constexpr const char16_t* kAutomationModuleName = u"zAPI5.dll";

// Connects through the automation module next to the host program. Callers test that
// HostApplication is null first. A missing module, a missing creation entry or an automation object
// that refuses the interface leave both interfaces null without a message; the next call tries again.
void ConnectToHost();
// The automation module's path for a program path: its file name replaced by the module's name.
std::u16string AutomationModulePath(std::u16string_view programPath);
// ConnectToHost's steps with the automation module at this path.
void ConnectThroughModule(const std::u16string& modulePath);
// At unload: releases both interfaces, then the automation module, whose code they run on.
void DisconnectFromHost();

}  // namespace nesting
