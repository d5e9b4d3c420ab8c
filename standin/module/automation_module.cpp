// The host's automation module: its one entry creates the automation object.
#include "standin/automation.h"

extern "C" __attribute__((visibility("default"))) IUnknown* CreateZorvanObject() {
    return standin::CreateAutomationObject();
}
