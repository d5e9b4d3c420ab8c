/*
 * Loads the automation module that lies beside the running program and fills the two host globals
 * from the object its creation entry makes. ConnectToHost builds the path, ConnectThroughModule
 * loads the module and decides whether to keep it, and ObtainInterfaces queries the interfaces.
 * The globals and keptModules belong together: the interfaces run on the code of the kept modules,
 * so they are released before the modules are freed.
 */
#include "host/entry/host_connection.h"

#include "platform/text.h"
#include "platform/variant.h"
#include "platform/win32.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace nesting {

HMODULE ModuleInstance = nullptr;
ComPtr<IHostAutomation> HostAutomation;
ComPtr<IHostApplication> HostApplication;

namespace {

// The automation module stays loaded while objects made by its code are alive: one reference to
// each module that gave an interface is kept until DisconnectFromHost. Loading a module again adds
// a reference to it, which every attempt gives back.
std::vector<HMODULE> keptModules;

// A module already in the list is freed even when keep is true: on a second connect its count goes
// from 1 to 2 and back to 1.
void KeepOrRelease(HMODULE module, bool keep) {
    const bool kept = std::find(keptModules.begin(), keptModules.end(), module) != keptModules.end();
    if (keep && !kept) keptModules.push_back(module);
    else FreeLibrary(module);
}

void ObtainInterfaces(CreateZorvanObjectProc create) {
    ComPtr<IUnknown> created;
    created.Attach(create());
    HostAutomation = ComPtr<IHostAutomation>(created);
    // An application that is already held stays; only HostAutomation is renewed.
    if (!HostAutomation || HostApplication) return;
    Variant application;
    ThrowIfFailed(HostAutomation->Invoke(IHostAutomation::kGetApplicationMember, nullptr, 0, application.Put()));
    const VARTYPE vt = application.Type();
    // IDispatch derives from IUnknown, so punkVal reads the pointer for both types. Any other type
    // leaves HostApplication null.
    if (vt != VT_UNKNOWN && vt != VT_DISPATCH) return;
    HostApplication = ComPtr<IHostApplication>(ComPtr<IUnknown>(application.Raw().punkVal));
}

}  // namespace

std::u16string AutomationModulePath(std::u16string_view programPath) {
    const std::size_t separator = LastPathSeparator(programPath);
    const std::u16string_view folder =
        separator == std::u16string_view::npos ? std::u16string_view() : programPath.substr(0, separator + 1);
    return std::u16string(folder) + kAutomationModuleName;
}

void ConnectThroughModule(const std::u16string& modulePath) {
    HMODULE module = LoadLibraryW(modulePath.c_str());
    if (!module) return;
    auto create = reinterpret_cast<CreateZorvanObjectProc>(GetProcAddress(module, kCreateAutomationEntry));
    if (!create) {
        FreeLibrary(module);
        return;
    }
    try {
        // The temporaries live in the scope of ObtainInterfaces, so they are released before
        // FreeLibrary can unload their code.
        ObtainInterfaces(create);
    } catch (...) {
        // Invoke can fail after HostAutomation was set, and then the module must stay loaded
        // although the connection failed.
        KeepOrRelease(module, HostAutomation || HostApplication);
        throw;
    }
    KeepOrRelease(module, HostAutomation || HostApplication);
}

void ConnectToHost() {
    std::array<OLECHAR, 255> program{};
    const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length == 0 || length >= program.size()) return;  // failed, or the path was cut
    ConnectThroughModule(AutomationModulePath(std::u16string_view(program.data(), length)));
}

void DisconnectFromHost() {
    HostApplication = nullptr;
    HostAutomation = nullptr;
    // The exchange empties the list, so a second disconnect frees nothing.
    for (HMODULE module : std::exchange(keptModules, {})) FreeLibrary(module);
}

}  // namespace nesting
