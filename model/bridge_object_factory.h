#pragma once
// How a bridge's macro object is made from the primitives drawn for it: a library macro object of the
// bridge kind in the container, placed at the base point, wrapped into a twin. The host integration
// installs it; without one a bridge is drawn but no macro object is made, and the bridge keeps the
// one it has.
#include "geometry/npoint.h"
#include "host/access/host_drawing_objects.h"
#include "host/macro/nesting_macro_object.h"
#include "platform/com_ptr.h"

#include <functional>
#include <vector>

namespace nesting {

// The new twin, or an empty pointer when the host made no object.
using BridgeObjectFactory = std::function<NestingMacroObjectPtr(
    const ComPtr<IHostDrawingContainer>& container, const std::vector<ComPtr<IHostDrawingObject>>& objects,
    NPoint placement, MacroObjectKind kind)>;

void SetBridgeObjectFactory(BridgeObjectFactory factory);
const BridgeObjectFactory& GetBridgeObjectFactory();

}  // namespace nesting
