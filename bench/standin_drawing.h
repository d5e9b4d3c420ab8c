#pragma once
// The library connected to a fresh stand-in host with one new drawing, and the settings at their
// defaults, for the benchmarks that run model operations through the host.
#include "host/entry/host_connection.h"
#include "model/nesting_setting.h"
#include "resources/library_resources.h"
#include "standin/automation.h"
#include "standin/host_state.h"

namespace nesting::bench {

inline void FreshStandinDrawing() {
    static HMODULE const module = reinterpret_cast<HMODULE>(0x4e5a4c42);
    standin::Host().Reset();
    RegisterLibraryResources(module);
    ModuleInstance = module;
    HostApplication = standin::Application();
    standin::Host().NewDrawing();
    static_cast<ConfigParams&>(GlobalNestingSetting) = ConfigParams{};
}

}  // namespace nesting::bench
