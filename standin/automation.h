#pragma once
// The stand-in's automation objects: the automation object that the automation module hands out,
// the application and the documents. Each host document has one automation object at a time.
#include "host/access/host_application.h"
#include "host/access/host_automation.h"
#include "host/access/host_document.h"
#include "platform/com_ptr.h"
#include "standin/export.h"

#include <cstdint>

namespace standin {

// A new automation object carrying one reference for the caller.
STANDIN_API IUnknown* CreateAutomationObject();
STANDIN_API ComPtr<IHostApplication> Application();
STANDIN_API ComPtr<IHostDocument> DocumentInterface(std::uint32_t documentId);

// Fails the call with the injected HRESULT, if any, leaving its error text.
#define STANDIN_CHECK(call)                                         \
    do {                                                            \
        const HRESULT injected_ = ::standin::Host().faults().Check(call); \
        if (FAILED(injected_)) return injected_;                    \
    } while (0)

}  // namespace standin
