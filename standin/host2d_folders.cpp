// Host2D folders: the host's installation and settings folders, as set in the host's state.
#include "host/access/host2d_environment.h"

#include "standin/host_state.h"

namespace Host2D {

int GetHostFolder(char16_t* buffer, int size, int kind) {
    if (FAILED(standin::Host().faults().Check("GetHostFolder")) || !buffer || size <= 0) return 0;
    const auto& folders = standin::Host().folders();
    const auto it = folders.find(kind);
    if (it == folders.end() || it->second.size() >= static_cast<std::size_t>(size)) {
        buffer[0] = 0;
        return 0;
    }
    it->second.copy(buffer, it->second.size());
    buffer[it->second.size()] = 0;
    return static_cast<int>(it->second.size());
}

}  // namespace Host2D
