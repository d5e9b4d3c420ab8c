// Host2D services: automation objects of references, module strings and the process bracket.
#include "host/access/host2d_environment.h"
#include "host/access/host2d_objects.h"
#include "host/access/host2d_process.h"
#include "platform/resources.h"
#include "standin/automation_internal.h"

using namespace standin;

namespace Host2D {

// The second argument is unnamed and plays no part: the interface is chosen by the reference
// alone.
ComPtr<IUnknown> GetObjectInterface(std::uint32_t ref, int) {
    if (FAILED(Host().faults().Check("GetObjectInterface"))) return nullptr;
    return ObjectInterface(ref);
}

int LoadModuleString(HMODULE module, UINT id, char16_t* buffer, int size) {
    if (FAILED(Host().faults().Check("LoadModuleString"))) return 0;
    return LoadStringW(module, id, buffer, size);
}

int BeginProcess(void*, IUnknown*) {
    // An injected fault and a bracket that is already open both give 0 and leave the state as it
    // was, so brackets do not nest.
    if (FAILED(Host().faults().Check("BeginProcess")) || Host().processActive) return 0;
    Host().processActive = true;
    return 1;
}

int EndProcess(void*) {
    // Ending twice gives 1, then 0; injected faults are not consulted here.
    if (!Host().processActive) return 0;
    Host().processActive = false;
    return 1;
}

int IsProcessActive() { return Host().processActive ? 1 : 0; }

}  // namespace Host2D
