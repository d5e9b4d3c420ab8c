// A dragged bridge linked again to what lies at its ends.
#include "model/editing_commands.h"
#include "model/nesting_model.h"

namespace nesting {

void RelinkBridge(const JumperPtr& bridge) {
    NestingModel model;
    model.LinkBridge(bridge);
}

}  // namespace nesting
