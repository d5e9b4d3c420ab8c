/*
 * Maps module handles to resource tables that the modules own, and answers string and menu
 * requests from them. Only pointers are stored, and a menu handle is itself a pointer into the
 * registered table, so the table has to stay in place while handles are in use.
 */
#include "platform/resources.h"

#include <algorithm>

namespace {

// Built on first use, so a module can register from a static initialiser whatever the
// initialisation order.
std::map<HMODULE, const ModuleResources*>& Registered() {
    static std::map<HMODULE, const ModuleResources*> modules;
    return modules;
}

}  // namespace

void RegisterModuleResources(HMODULE module, const ModuleResources* resources) {
    Registered()[module] = resources;
}

void UnregisterModuleResources(HMODULE module) { Registered().erase(module); }

const ModuleResources* FindModuleResources(HMODULE module) {
    const auto it = Registered().find(module);
    return it == Registered().end() ? nullptr : it->second;
}

// With size 4, "Hello" is stored as "Hel" plus terminator and returns 3. A missing id empties the
// buffer; an unregistered module leaves it as it was.
int LoadStringW(HINSTANCE module, UINT id, OLECHAR* buffer, int size) {
    const ModuleResources* resources = FindModuleResources(module);
    if (!resources || !buffer || size <= 0) return 0;
    const auto it = resources->strings.find(id);
    if (it == resources->strings.end()) {
        buffer[0] = 0;
        return 0;
    }
    const std::size_t n = std::min(it->second.size(), static_cast<std::size_t>(size - 1));
    it->second.copy(buffer, n);
    buffer[n] = 0;
    return static_cast<int>(n);
}

HMENU LoadMenuW(HINSTANCE module, UINT id) {
    const ModuleResources* resources = FindModuleResources(module);
    if (!resources) return nullptr;
    const auto it = resources->menus.find(id);
    if (it == resources->menus.end()) return nullptr;
    return const_cast<std::vector<MenuResourceItem>*>(&it->second);
}

const std::vector<MenuResourceItem>* MenuItems(HMENU menu) {
    return static_cast<const std::vector<MenuResourceItem>*>(menu);
}

// Frees nothing, because the item list belongs to the module's table.
BOOL DestroyMenu(HMENU menu) { return menu ? TRUE : FALSE; }
