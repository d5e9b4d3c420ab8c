#pragma once
// A temporary host installation for settings tests: the host's settings and style library
// folders, and a library module file beside its "Adapters" folder.
#include "host/entry/host_connection.h"
#include "platform/host_control.h"
#include "platform/text.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace nesting::testing_support {

class SettingsFolders : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running at the same time out of each other's tree,
        // and the test name separates the tests of one process.
        root = std::filesystem::temp_directory_path() /
               ("nesting-settings-" + std::to_string(getpid()) + "-" + test->name());
        // A tree left by an interrupted run could carry the same name, and its settings file would
        // then be read as this test's own.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "settings");
        std::filesystem::create_directories(root / "styles");
        std::filesystem::create_directories(root / "lib");
        standin::Host().Reset();
        standin::Host().folders()[3] = U16(root / "settings");
        standin::Host().folders()[0] = U16(root / "styles");
        platform::RegisterModulePath(Module(), U16(root / "lib" / "Nesting.zlb"));
        ModuleInstance = Module();
    }
    void TearDown() override {
        ModuleInstance = nullptr;
        platform::UnregisterModulePath(Module());
        standin::Host().Reset();
        std::filesystem::remove_all(root);
    }

    // The address of a static local is non-null and the same on every call, so TearDown
    // unregisters exactly what SetUp registered.
    static HMODULE Module() {
        static int handle;
        return &handle;
    }
    static std::u16string U16(const std::filesystem::path& path) { return Utf8ToUtf16(path.string()); }

    std::filesystem::path SettingsFile() const { return root / "settings" / "Nesting" / "Nesting-cfg.xml"; }
    std::u16string DefaultStyleLibrary() const { return U16(root / "styles" / "Nesting.zsl"); }

    void WriteSettingsFile(const std::string& text) const {
        // SetUp leaves out the "Nesting" folder, so a test begins without a settings file and the
        // folder is made at the first write.
        std::filesystem::create_directories(SettingsFile().parent_path());
        std::ofstream(SettingsFile(), std::ios::binary) << text;
    }
    std::string ReadSettingsFile() const {
        // A missing file reads as an empty string, since a stream that did not open is at its end
        // at once.
        std::ifstream in(SettingsFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Touch(const std::filesystem::path& path) const {
        std::filesystem::create_directories(path.parent_path());
        // Opening for output truncates, so a file that already exists is emptied.
        std::ofstream(path, std::ios::binary) << "";
    }

    std::filesystem::path root;
};

}  // namespace nesting::testing_support
