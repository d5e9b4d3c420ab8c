// The Windows calls on POSIX: modules, the message queue with its hooks, keys, file search,
// folders and interlocked counters.
#include "platform/host_control.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

TEST(Modules, ProgramPathIsKnown) {
    OLECHAR buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    ASSERT_GT(n, 0u);
    // The name has 14 characters, so finding it at n - 14 means that the path ends with it. The
    // test program must keep this name.
    EXPECT_EQ(std::u16string(buffer).find(u"platform_tests"), n - 14);
}

TEST(Modules, PathTooLongIsCutAndReportedAsTheBufferSize) {
    // The address of a local serves as a unique module handle, so it is unregistered before the
    // variable goes away.
    int fake = 0;
    platform::RegisterModulePath(&fake, u"/a/very/long/module.zlb");
    OLECHAR small[8];
    // Eight units hold seven characters and the terminator. A result equal to the buffer size is
    // the sign that the path was cut.
    EXPECT_EQ(GetModuleFileNameW(&fake, small, 8), 8u);
    EXPECT_EQ(std::u16string(small), u"/a/very");
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    platform::UnregisterModulePath(&fake);
    EXPECT_EQ(GetModuleFileNameW(&fake, small, 8), 0u) << "an unknown module has no path";
}

TEST(Modules, MissingModuleAndExport) {
    EXPECT_EQ(LoadLibraryW(u"/no/such/module.dll"), nullptr);
    // The error code is read directly after the failing call, before another call can replace it.
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(GetProcAddress(nullptr, "anything"), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
}

// Hook procedures are plain function pointers without a context argument, so their log and handles
// have to be globals.
std::vector<std::pair<WPARAM, UINT>> seen;
HHOOK first = nullptr;
HHOOK second = nullptr;

LRESULT FirstHook(int code, WPARAM wParam, LPARAM lParam) {
    // For this hook kind wParam is the removal flag and lParam points to the message about to be
    // handed out.
    seen.emplace_back(wParam, reinterpret_cast<MSG*>(lParam)->message);
    return CallNextHookEx(first, code, wParam, lParam);
}

LRESULT SecondHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    // Adding 10 tells this hook's entries apart: a removing peek is logged as 11 here and as 1 by
    // FirstHook.
    seen.emplace_back(wParam + 10, msg->message);
    // The change is made after logging and before the next hook runs, so this hook records
    // WM_KEYDOWN for the X key while FirstHook and the caller get WM_NULL.
    if (msg->wParam == 'X') msg->message = WM_NULL;  // a hook may swallow a key
    return CallNextHookEx(second, code, wParam, lParam);
}

TEST(Messages, HooksSeeEveryPeekWithTheRemovalFlag) {
    // The queue and the log outlive a single test, so both start out empty here.
    platform::ClearMessageQueue();
    seen.clear();
    first = SetWindowsHookExW(WH_GETMESSAGE, FirstHook, nullptr, GetCurrentThreadId());
    second = SetWindowsHookExW(WH_GETMESSAGE, SecondHook, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(first && second);

    // A null window posts to the calling thread's own queue.
    PostMessageW(nullptr, WM_KEYDOWN, VK_LEFT, 0);
    PostMessageW(nullptr, WM_KEYDOWN, 'X', 0);
    MSG msg{};
    // The message stays queued, so both are still counted and the next peek returns VK_LEFT again.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(platform::QueuedMessageCount(), 2u);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_LEFT));
    // A swallowed key still takes up a successful peek; the caller sees WM_NULL in its place.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_NULL);
    // The queue is empty, so no hook runs: the log holds six entries, two hooks for each of the
    // three successful peeks.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));

    // Newest hook first, each seeing PM_NOREMOVE (0) or PM_REMOVE (1).
    const std::vector<std::pair<WPARAM, UINT>> expected = {
        {10, WM_KEYDOWN}, {0, WM_KEYDOWN}, {11, WM_KEYDOWN}, {1, WM_KEYDOWN}, {11, WM_KEYDOWN}, {1, WM_NULL}};
    EXPECT_EQ(seen, expected);

    EXPECT_TRUE(UnhookWindowsHookEx(second));
    // A handle is good for one removal; the second attempt is refused.
    EXPECT_FALSE(UnhookWindowsHookEx(second));
    EXPECT_TRUE(UnhookWindowsHookEx(first));
}

TEST(Messages, WindowThreadIsTheRegisteredOne) {
    int window = 0;
    platform::RegisterWindow(&window, 4242);
    DWORD process = 0;
    EXPECT_EQ(GetWindowThreadProcessId(&window, &process), 4242u);
    EXPECT_NE(process, 0u);
    platform::UnregisterWindow(&window);
    // The process argument is optional, and an unregistered window has no thread, which reads as
    // 0.
    EXPECT_EQ(GetWindowThreadProcessId(&window, nullptr), 0u);
}

TEST(Keys, StateFollowsTheHost) {
    // Key state is shared by the whole program, so the test clears it before and after.
    platform::ReleaseAllKeys();
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    platform::SetKeyDown(VK_SHIFT, true);
    // The pressed state is the top bit of the SHORT, so testing the sign is enough.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    platform::SetKeyDown(VK_SHIFT, false);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, 1) << "toggled by the press";
    platform::ReleaseAllKeys();
}

TEST(Clock, TickSourceCanBeReplaced) {
    platform::SetTickSource([] { return DWORD{123}; });
    EXPECT_EQ(GetTickCount(), 123u);
    // An empty function brings the built-in clock back for the tests that follow.
    platform::SetTickSource({});
    const DWORD a = GetTickCount();
    EXPECT_GE(GetTickCount() - a, 0u);
}

class Folder : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test runs at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("platform-files-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "Adapters");
        // Three names match *.py3 in different letter case. The other two must stay out, x.py3.bak
        // because the pattern has to match up to the end of the name.
        for (const char* name : {"one.py3", "Two.PY3", "три.Py3", "note.txt", "x.py3.bak"})
            std::fclose(std::fopen((root / "Adapters" / name).c_str(), "w"));
    }
    // Runs after a failed assertion too, so the temporary folder does not pile up.
    void TearDown() override { std::filesystem::remove_all(root); }
    std::u16string Root() const { return Utf8(root.string()); }
    // Widens each byte to one unit without decoding, so the temporary path is expected to be
    // ASCII.
    static std::u16string Utf8(const std::string& s) { return std::u16string(s.begin(), s.end()); }
    std::filesystem::path root;
};

TEST_F(Folder, SearchMatchesWithoutRegardToCase) {
    const std::u16string pattern = Root() + u"\\Adapters\\*.py3";  // the backslash form works too
    WIN32_FIND_DATAW data{};
    HANDLE h = FindFirstFileW(pattern.c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // FindFirstFileW already delivers the first match, so it is stored before the loop asks for
    // more.
    std::vector<std::u16string> names{data.cFileName};
    while (FindNextFileW(h, &data)) names.emplace_back(data.cFileName);
    // This code marks the normal end of the search. It is read before FindClose, which might
    // replace it.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    // The order of a folder listing is not fixed. Sorting by code unit puts capital T before small
    // o, and Cyrillic last.
    std::sort(names.begin(), names.end());
    const std::vector<std::u16string> expected = {u"Two.PY3", u"one.py3", u"три.Py3"};
    EXPECT_EQ(names, expected);

    // No match in an existing folder and a missing folder both give an invalid handle; only the
    // error code tells them apart.
    EXPECT_EQ(FindFirstFileW((Root() + u"/Adapters/*.zzz").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFileW((Root() + u"/none/*.py3").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(Folder, CreateDirectoryReportsExistingAndMissingParents) {
    EXPECT_TRUE(CreateDirectoryW((Root() + u"/Nesting").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryW((Root() + u"/Nesting").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Only the last path component is created, so the missing parent makes the call fail.
    EXPECT_FALSE(CreateDirectoryW((Root() + u"/a/b").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(Interlocked, CountsAndReturnsTheNewValue) {
    volatile LONG n = 0;
    EXPECT_EQ(InterlockedIncrement(&n), 1);
    EXPECT_EQ(InterlockedIncrement(&n), 2);
    EXPECT_EQ(InterlockedDecrement(&n), 1);
}

TEST(FolderPicker, AnsweredByTheHost) {
    std::u16string folder;
    // Relies on no handler being set, which is why the test removes its own at the end.
    EXPECT_FALSE(PickFolder(nullptr, u"Папка", folder)) << "no handler: cancelled";
    // The handler writes the chosen folder through its second argument and returns whether a
    // choice was made.
    platform::SetFolderPicker([](const std::u16string& title, std::u16string& out) {
        out = u"/out/" + title;
        return true;
    });
    EXPECT_TRUE(PickFolder(nullptr, u"x", folder));
    EXPECT_EQ(folder, u"/out/x");
    platform::SetFolderPicker({});
}

TEST(ExtensionModule, RegistrationCanFail) {
    int module = 0;
    EXPECT_TRUE(InitExtensionModule(&module));
    EXPECT_TRUE(IsExtensionModuleRegistered(&module));
    TermExtensionModule(&module);
    EXPECT_FALSE(IsExtensionModuleRegistered(&module));
    // The switch is global and stays on until it is cleared, so it is turned off again before the
    // test ends.
    platform::FailExtensionModuleRegistration(true);
    EXPECT_FALSE(InitExtensionModule(&module));
    platform::FailExtensionModuleRegistration(false);
}

}  // namespace
