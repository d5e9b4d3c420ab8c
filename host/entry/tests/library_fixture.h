#pragma once
// A library loaded into the stand-in host: its strings registered for a module handle of its own,
// the application interface set as a connection would set it, and a fresh host state.
#include "host/entry/host_connection.h"
#include "resources/library_resources.h"
#include "standin/automation.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace nesting::testing {

class LibraryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        standin::Host().Reset();
        RegisterLibraryResources(kModule);
        ModuleInstance = kModule;
        HostApplication = standin::Application();
    }
    void TearDown() override {
        HostApplication = nullptr;
        HostAutomation = nullptr;
        ModuleInstance = nullptr;
        UnregisterLibraryResources(kModule);
        standin::Host().Reset();
    }

    static std::vector<standin::MessageBoxRecord>& Boxes() { return standin::Host().messageBoxes(); }
    static standin::Document& NewDrawing() { return standin::Host().NewDrawing(); }

    static inline HMODULE const kModule = reinterpret_cast<HMODULE>(0x4e5a4c42);
};

}  // namespace nesting::testing
