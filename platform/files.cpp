// File search and folder creation. File names are UTF-8 on disk; patterns match without regard
// to case, as the original platform's file search does.
#include "platform/text.h"
#include "platform/win32.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Folds by fixed offsets: 0x0416 becomes 0x0436 (+32) and 0x0401 becomes 0x0451 (+80). A letter
// outside these three ranges comes back unchanged, so it matches only its exact self.
char16_t Fold(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 32);  // Cyrillic А..Я
    if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 80);  // Ѐ..Џ
    return c;
}

// Walks both strings and, on a mismatch, goes back to the latest star and lets it swallow one more
// character. For "abcb" against "*b", the b at index 1 matches first, c then fails, and the star
// takes "abc" before the last b matches at the end.
bool Matches(std::u16string_view name, std::u16string_view pattern) {
    std::size_t n = 0, p = 0, starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u16string_view::npos) {
            // Retrying the latest star is enough: whatever an earlier star could absorb, the later
            // one can absorb too.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    // Only stars may be left over once the name is used up: "a*" matches "a", "a?" does not.
    return p == pattern.size();
}

// The object behind a search handle: a snapshot of the results, with next as the index of the one
// to hand out.
struct Search {
    std::vector<WIN32_FIND_DATAW> found;
    std::size_t next = 0;
};

// Names longer than MAX_PATH - 1 characters are cut so that the terminator still fits.
void Fill(WIN32_FIND_DATAW& data, const std::u16string& name, const struct stat& st) {
    data.dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    data.nFileSize = static_cast<std::uint64_t>(st.st_size);
    const std::size_t n = std::min(name.size(), MAX_PATH - 1);
    name.copy(data.cFileName, n);
    data.cFileName[n] = 0;
}

}  // namespace

// Reads the whole folder before returning, so files created or removed later don't affect
// FindNextFileW. The handle owns the Search until FindClose.
HANDLE FindFirstFileW(const OLECHAR* pattern, WIN32_FIND_DATAW* data) {
    if (!pattern || !data) return INVALID_HANDLE_VALUE;
    const std::u16string_view full(pattern);
    const std::size_t cut = LastPathSeparator(full);
    // A separator at index 0 is kept, so "/x*" searches "/" and not an empty folder name; a
    // pattern without a separator searches the current folder.
    const std::u16string folder = cut == std::u16string_view::npos ? u"." : std::u16string(full.substr(0, cut == 0 ? 1 : cut));
    const std::u16string_view namePattern = cut == std::u16string_view::npos ? full : full.substr(cut + 1);

    auto search = std::make_unique<Search>();
    const std::string fsFolder = ToFileSystemPath(folder);
    if (DIR* dir = opendir(fsFolder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::u16string name = Utf8ToUtf16(entry->d_name);
            if (!Matches(name, namePattern)) continue;
            struct stat st {};
            // stat follows symbolic links: a link to a folder is reported as a folder, and a link
            // whose target is gone is skipped.
            if (stat((fsFolder + "/" + entry->d_name).c_str(), &st) != 0) continue;
            WIN32_FIND_DATAW found{};
            Fill(found, name, st);
            search->found.push_back(found);
        }
        closedir(dir);
    } else {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (search->found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *data = search->found[search->next++];
    return search.release();
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* data) {
    if (!handle || handle == INVALID_HANDLE_VALUE || !data) return FALSE;
    auto* search = static_cast<Search*>(handle);
    if (search->next >= search->found.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *data = search->found[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    if (!handle || handle == INVALID_HANDLE_VALUE) return FALSE;
    delete static_cast<Search*>(handle);
    return TRUE;
}

// Creates only the last folder of the path, so its parent must exist. Every failure other than an
// existing name is reported as ERROR_PATH_NOT_FOUND.
BOOL CreateDirectoryW(const OLECHAR* path, void*) {
    if (!path || !*path) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (mkdir(ToFileSystemPath(path).c_str(), 0777) == 0) return TRUE;
    SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : ERROR_PATH_NOT_FOUND);
    return FALSE;
}
