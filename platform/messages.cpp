// The host's message queue and the message hooks that see every message taken from it.
#include "platform/host_control.h"
#include "platform/win32.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

// The address of a Hook serves as its HHOOK. Hooks are therefore held by unique_ptr, which keeps
// the address stable while the vector shifts its entries.
struct Hook {
    int id;
    HOOKPROC proc;
};

struct MessageState {
    std::deque<MSG> queue;
    std::vector<std::unique_ptr<Hook>> hooks;  // newest first, as a chain
    std::map<HWND, DWORD> windowThreads;
};

MessageState& State() {
    static MessageState state;
    return state;
}

// Calls just the first matching hook at or after index. Older hooks see the message only if that
// hook passes it on through CallNextHookEx.
LRESULT CallHooksFrom(std::size_t index, int code, WPARAM wParam, LPARAM lParam) {
    auto& hooks = State().hooks;
    for (std::size_t i = index; i < hooks.size(); ++i)
        if (hooks[i]->id == WH_GETMESSAGE) return hooks[i]->proc(code, wParam, lParam);
    return 0;
}

}  // namespace

namespace platform {

void RegisterWindow(HWND window, DWORD threadId) { State().windowThreads[window] = threadId; }
void UnregisterWindow(HWND window) { State().windowThreads.erase(window); }
std::size_t QueuedMessageCount() { return State().queue.size(); }
void ClearMessageQueue() { State().queue.clear(); }

}  // namespace platform

DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }

// The time stamp comes from GetTickCount, so a clock set through SetTickSource shows up in queued
// messages.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    State().queue.push_back(MSG{window, message, wParam, lParam, GetTickCount()});
    return TRUE;
}

// Hands out the oldest message; the window and message-range arguments are ignored. Without
// PM_REMOVE the message stays queued, and the hooks run again at the next call.
BOOL PeekMessageW(MSG* msg, HWND, UINT, UINT, UINT remove) {
    auto& state = State();
    if (state.queue.empty() || !msg) return FALSE;
    *msg = state.queue.front();
    // Removed before the hooks run, so a hook that looks at the queue no longer finds this message
    // there.
    if (remove & PM_REMOVE) state.queue.pop_front();
    // The hooks may rewrite the message they are shown.
    CallHooksFrom(0, HC_ACTION, remove & PM_REMOVE, reinterpret_cast<LPARAM>(msg));
    return TRUE;
}

HHOOK SetWindowsHookExW(int hookId, HOOKPROC proc, HINSTANCE, DWORD) {
    if (hookId != WH_GETMESSAGE || !proc) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    auto& hooks = State().hooks;
    hooks.insert(hooks.begin(), std::make_unique<Hook>(Hook{hookId, proc}));
    return hooks.front().get();
}

// Finds the caller's place in the chain by its handle and goes on behind it: with hooks C, B, A, a
// call from B continues at index 2, which is A. A handle no longer in the chain ends it with 0.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    auto& hooks = State().hooks;
    const auto it = std::find_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h.get() == hook; });
    if (it == hooks.end()) return 0;
    return CallHooksFrom(static_cast<std::size_t>(it - hooks.begin()) + 1, code, wParam, lParam);
}

// Destroys the Hook, so the handle is invalid afterwards; the others keep their order.
BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& hooks = State().hooks;
    const auto it = std::find_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h.get() == hook; });
    if (it == hooks.end()) return FALSE;
    hooks.erase(it);
    return TRUE;
}

// Registered windows count as belonging to this process, hence getpid. For an unknown window the
// result is 0 and processId is left untouched.
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) {
    const auto& threads = State().windowThreads;
    const auto it = threads.find(window);
    if (it == threads.end()) return 0;
    if (processId) *processId = static_cast<DWORD>(getpid());
    return it->second;
}
