// Modules over dlopen: a handle is the loader record of a shared object, with a reference count.
#include "platform/host_control.h"
#include "platform/text.h"
#include "platform/win32.h"

#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

// The address of this record is the HMODULE given to callers; dl is the separate handle that the
// dlopen family needs.
struct LoadedModule {
    void* dl = nullptr;
    std::string path;  // UTF-8, '/' separators
    int references = 0;
};

// The lock covers both maps. byPath owns the loaded modules, while extraPaths only attaches names
// to handles that have no record here.
struct ModuleRegistry {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<LoadedModule>> byPath;
    std::map<HMODULE, std::u16string> extraPaths;
};

ModuleRegistry& Registry() {
    static ModuleRegistry registry;
    return registry;
}

// The caller must hold the registry lock. The handle is compared but not dereferenced, so an
// unknown one just gives null.
LoadedModule* FindLoaded(ModuleRegistry& r, HMODULE module) {
    for (auto& [path, m] : r.byPath)
        if (m.get() == module) return m.get();
    return nullptr;
}

// readlink neither terminates its result nor reports that it was cut. A completely filled buffer
// is therefore treated as a failure and gives an empty path.
std::u16string ProgramPath() {
    std::string buffer(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
    buffer.resize(static_cast<std::size_t>(n));
    return Utf8ToUtf16(buffer);
}

// Kept per thread, so a failure in one thread does not overwrite the code another is about to
// read.
thread_local DWORD lastError = ERROR_SUCCESS;

}  // namespace

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }

namespace platform {

void RegisterModulePath(HMODULE module, const std::u16string& path) {
    auto& r = Registry();
    std::lock_guard guard(r.lock);
    r.extraPaths[module] = path;
}

void UnregisterModulePath(HMODULE module) {
    auto& r = Registry();
    std::lock_guard guard(r.lock);
    r.extraPaths.erase(module);
}

}  // namespace platform

// A null module means the running program. A loader record takes precedence over a path given
// through RegisterModulePath.
DWORD GetModuleFileNameW(HMODULE module, OLECHAR* buffer, DWORD size) {
    std::u16string path;
    if (!module) {
        path = ProgramPath();
    } else {
        auto& r = Registry();
        std::lock_guard guard(r.lock);
        if (LoadedModule* m = FindLoaded(r, module)) path = Utf8ToUtf16(m->path);
        else if (auto it = r.extraPaths.find(module); it != r.extraPaths.end()) path = it->second;
    }
    if (path.empty() || !buffer || size == 0) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    // The terminator needs a place too: a path of 4 characters with size 4 is cut to 3 and returns
    // 4, while one of 3 characters fits and returns 3. A result equal to size thus tells the
    // caller that the path was cut.
    if (path.size() >= size) {
        // As on the original platform: cut, terminated, and the full size returned.
        path.copy(buffer, size - 1);
        buffer[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    path.copy(buffer, path.size());
    buffer[path.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

// Loading a path that is already registered only raises its count; the attach entry is not called
// again. Each successful load needs its own FreeLibrary.
HMODULE LoadLibraryW(const OLECHAR* path) {
    if (!path || !*path) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    const std::string fsPath = ToFileSystemPath(path);
    auto& r = Registry();
    {
        std::lock_guard guard(r.lock);
        if (auto it = r.byPath.find(fsPath); it != r.byPath.end()) {
            ++it->second->references;
            return it->second.get();
        }
    }
    // RTLD_NOW makes unresolved functions fail here and not at their first call; RTLD_LOCAL keeps
    // the module's symbols from resolving those of modules loaded later.
    void* dl = dlopen(fsPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    auto record = std::make_unique<LoadedModule>();
    record->dl = dl;
    record->path = fsPath;
    record->references = 1;
    LoadedModule* module = record.get();
    {
        std::lock_guard guard(r.lock);
        // Registered before the attach entry runs, so that the entry can already use its own
        // handle, for example with GetModuleFileNameW.
        r.byPath[fsPath] = std::move(record);
    }
    // The attach entry runs outside the lock: it may load further modules.
    if (auto entry = reinterpret_cast<ModuleEntryProc>(dlsym(dl, kModuleEntryName))) {
        // A module that refuses to attach is taken out of the registry before it is closed. A
        // module without an entry counts as loaded.
        if (!entry(module, DLL_PROCESS_ATTACH)) {
            {
                std::lock_guard guard(r.lock);
                r.byPath.erase(fsPath);
            }
            dlclose(dl);
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
    }
    return module;
}

void* GetProcAddress(HMODULE module, const char* name) {
    void* dl = nullptr;
    {
        auto& r = Registry();
        std::lock_guard guard(r.lock);
        if (LoadedModule* m = FindLoaded(r, module)) dl = m->dl;
    }
    void* proc = dl && name ? dlsym(dl, name) : nullptr;
    // Success resets the error code as well, so GetLastError afterwards always speaks of this
    // lookup.
    SetLastError(proc ? ERROR_SUCCESS : ERROR_PROC_NOT_FOUND);
    return proc;
}

// Only the last reference unloads. The detach entry runs outside the lock, because it may call
// functions that take the same lock, and while the record is still registered, so its handle keeps
// working.
BOOL FreeLibrary(HMODULE module) {
    auto& r = Registry();
    void* dl = nullptr;
    {
        std::lock_guard guard(r.lock);
        LoadedModule* m = FindLoaded(r, module);
        if (!m) return FALSE;
        if (--m->references > 0) return TRUE;
        dl = m->dl;
    }
    // Has to come before dlclose, which may unmap the code of the entry.
    if (auto entry = reinterpret_cast<ModuleEntryProc>(dlsym(dl, kModuleEntryName))) entry(module, DLL_PROCESS_DETACH);
    {
        // The lock was given up for the detach entry, so the record is searched afresh by address
        // instead of reusing an earlier iterator.
        std::lock_guard guard(r.lock);
        for (auto it = r.byPath.begin(); it != r.byPath.end(); ++it)
            if (it->second.get() == module) {
                r.byPath.erase(it);
                break;
            }
    }
    dlclose(dl);
    return TRUE;
}
