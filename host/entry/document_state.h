#pragma once
// The host's edit state and the active document's sub-item value.
#include <cstdint>

namespace nesting {

// 0 when the host keeps no edit state.
std::int32_t GetHostEditState();
// Nothing when the host keeps no edit state.
void ResetHostEditState();
// The value of the active document's sub-item 0; 0 when there is no document, no sub-items or no item 0.
std::int32_t GetDocumentSubItemValue();

}  // namespace nesting
