#pragma once
// Module resources: the string table, menus and data resources a module registers at load, read
// back by the module itself and by the host through the module handle.
#include "platform/export.h"
#include "platform/types.h"

#include <map>
#include <string>
#include <vector>

struct MenuResourceItem {
    UINT id = 0;                          // command of a plain item; 0 for a popup or separator
    std::u16string text;
    std::vector<MenuResourceItem> items;  // the items of a popup
};

struct ModuleResources {
    std::map<UINT, std::u16string> strings;
    std::map<UINT, std::vector<MenuResourceItem>> menus;
    std::map<UINT, std::vector<BYTE>> data;
};

// The table must outlive the registration.
PLATFORM_API void RegisterModuleResources(HMODULE module, const ModuleResources* resources);
PLATFORM_API void UnregisterModuleResources(HMODULE module);
PLATFORM_API const ModuleResources* FindModuleResources(HMODULE module);

// Copies string id into the buffer (cut to size - 1 characters), returns its length; 0 when missing.
PLATFORM_API int LoadStringW(HINSTANCE module, UINT id, OLECHAR* buffer, int size);
// The menu as a handle onto its item list (owned by the module); null when missing.
PLATFORM_API HMENU LoadMenuW(HINSTANCE module, UINT id);
PLATFORM_API const std::vector<MenuResourceItem>* MenuItems(HMENU menu);
PLATFORM_API BOOL DestroyMenu(HMENU menu);
