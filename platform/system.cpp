// Key state, clock, interlocked counters, the folder picker and extension-module registration.
#include "platform/host_control.h"
#include "platform/win32.h"

#include <atomic>
#include <chrono>
#include <map>
#include <set>

namespace {

struct KeyState {
    bool down = false;
    bool toggled = false;
};

// Each piece of shared state is a function-local static, built on first use, so it is ready even
// when another file's static initializer calls in.
std::map<int, KeyState>& Keys() {
    static std::map<int, KeyState> keys;
    return keys;
}

std::function<DWORD()>& TickSource() {
    static std::function<DWORD()> source;
    return source;
}

platform::FolderPickerHandler& FolderPicker() {
    static platform::FolderPickerHandler handler;
    return handler;
}

std::set<HMODULE>& ExtensionModules() {
    static std::set<HMODULE> modules;
    return modules;
}

bool extensionRegistrationFails = false;

}  // namespace

namespace platform {

void SetKeyDown(int virtualKey, bool down) {
    KeyState& key = Keys()[virtualKey];
    // Only a change from up to down flips the toggle, so reporting a held key again has no effect.
    // Down, down, up leaves toggled true; the next press makes it false.
    if (down && !key.down) key.toggled = !key.toggled;
    key.down = down;
}

void ReleaseAllKeys() { Keys().clear(); }

void SetTickSource(std::function<DWORD()> source) { TickSource() = std::move(source); }

void SetFolderPicker(FolderPickerHandler handler) { FolderPicker() = std::move(handler); }

void FailExtensionModuleRegistration(bool fail) { extensionRegistrationFails = fail; }

}  // namespace platform

SHORT GetKeyState(int virtualKey) {
    const auto it = Keys().find(virtualKey);
    if (it == Keys().end()) return 0;
    // Bit 0x8000 is the sign bit of SHORT, so a held key reads as negative. Held after its first
    // press, a key gives 0x8001, which is -32767.
    return static_cast<SHORT>((it->second.down ? 0x8000 : 0) | (it->second.toggled ? 1 : 0));
}

DWORD GetTickCount() {
    if (TickSource()) return TickSource()();
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days. Subtract readings
    // as unsigned values.
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

LONG InterlockedIncrement(volatile LONG* value) {
    // fetch_add returns the value before the addition, hence the + 1.
    return std::atomic_ref<LONG>(*const_cast<LONG*>(value)).fetch_add(1) + 1;
}

LONG InterlockedDecrement(volatile LONG* value) {
    return std::atomic_ref<LONG>(*const_cast<LONG*>(value)).fetch_sub(1) - 1;
}

bool PickFolder(HWND, const std::u16string& title, std::u16string& folder) {
    // With no handler set, the answer is false and folder stays untouched.
    if (!FolderPicker()) return false;
    return FolderPicker()(title, folder);
}

bool InitExtensionModule(HMODULE module) {
    if (extensionRegistrationFails || !module) return false;
    ExtensionModules().insert(module);
    return true;
}

void TermExtensionModule(HMODULE module) { ExtensionModules().erase(module); }

bool IsExtensionModuleRegistered(HMODULE module) { return ExtensionModules().count(module) != 0; }
