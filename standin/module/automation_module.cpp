// The host's automation module: its one entry creates the automation object. The host's state
// counts the module's loads, so that tests see whether a user keeps it loaded.
#include "platform/win32.h"
#include "standin/automation.h"
#include "standin/host_state.h"

extern "C" __attribute__((visibility("default"))) IUnknown* CreateZorvanObject() {
    return standin::CreateAutomationObject();
}

extern "C" __attribute__((visibility("default"))) BOOL ZlbDllMain(HMODULE, DWORD reason) {
    if (reason == DLL_PROCESS_ATTACH) ++standin::Host().automationModuleLoads;
    else if (reason == DLL_PROCESS_DETACH) --standin::Host().automationModuleLoads;
    return TRUE;
}
