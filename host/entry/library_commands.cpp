#include "host/entry/library_commands.h"

#include "host/access/host2d_process.h"
#include "host/access/host_library_manager.h"
#include "host/entry/host_connection.h"
#include "host/entry/resource_strings.h"
#include "platform/variant.h"

namespace nesting {
namespace {

// The library's entry in the host's library list, found by the library's name; null when the
// manager, the list or the entry is missing.
ComPtr<IHostLibrary> OwnLibrary() {
    ComPtr<IHostLibraryManager> manager;
    ThrowIfFailed(HostApplication->GetLibraryManager(manager.Put()));
    if (!manager) return nullptr;
    ComPtr<IHostLibraries> libraries;
    ThrowIfFailed(manager->GetLibraries(libraries.Put()));
    if (!libraries) return nullptr;
    ComPtr<IHostLibrary> library;
    ThrowIfFailed(libraries->GetItem(Variant(LoadResString(kLibraryNameString)), library.Put()));
    return library;
}

}  // namespace

void ShowLibraryHelp(LONG topic) {
    if (ComPtr<IHostLibrary> library = OwnLibrary()) ThrowIfFailed(library->ShowHelp(topic));
}

void RunLibraryCommand(LONG command) {
    ComPtr<IHostLibrary> library = OwnLibrary();
    if (!library) return;
    ComPtr<IHostLibraryCommands> commands(library);
    if (commands) ThrowIfFailed(commands->RunCommand(command, 0, -1));
}

bool IsLibraryProcessActive() { return Host2D::IsProcessActive() == 1; }

}  // namespace nesting
