/*
 * Defines the global settings object and fills its adapter list from disk. The scan takes the path
 * of the library's own module, cuts it to the folder and lists each matching script by its file
 * name without the extension.
 */
#include "model/nesting_setting.h"

#include "host/entry/host_connection.h"

#include "platform/text.h"
#include "platform/win32.h"

namespace nesting {

NestingSetting GlobalNestingSetting;

void NestingSetting::ScanAdapters() {
    constexpr DWORD kPathSize = 1024;
    OLECHAR path[kPathSize];
    const DWORD length = GetModuleFileNameW(ModuleInstance, path, kPathSize);
    // A path cut to the buffer would name a wrong folder.
    if (length == 0 || length >= kPathSize) return;

    const std::u16string_view modulePath(path, length);
    const std::size_t separator = LastPathSeparator(modulePath);
    // The separator is kept, so the pattern can be appended directly.
    const std::u16string folder(separator == std::u16string_view::npos ? std::u16string_view()
                                                                        : modulePath.substr(0, separator + 1));
    const std::u16string pattern = folder + u"Adapters/*.py3";

    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    // FindFirstFileW has already filled in the first match, so the body runs before the next one
    // is requested.
    do {
        const std::u16string_view name(found.cFileName);
        // Only the last extension is cut: "a.b.py3" is listed as "a.b".
        adapters.emplace(std::u16string(name.substr(0, name.rfind(u'.'))), true);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace nesting
