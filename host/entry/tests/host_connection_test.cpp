// The connection to the host through the automation module next to the program, and its failure
// paths: each leaves both interfaces null without a message, and the next attempt connects.
#include "host/entry/host_connection.h"
#include "platform/text.h"
#include "platform/win32.h"
#include "standin/automation.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace nesting {
namespace {

using standin::Host;

// The test program's folder with its trailing separator. Without a separator npos + 1 wraps to 0
// and the folder is empty.
std::u16string ProgramFolder() {
    OLECHAR program[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::u16string path(program, n);
    return path.substr(0, LastPathSeparator(path) + 1);
}

// The interfaces and the list of kept modules are globals, so each test disconnects before and
// after itself to keep them from carrying over. TearDown disconnects first, which releases the
// interfaces before the host state is reset.
class HostConnection : public testing::Test {
protected:
    void SetUp() override {
        Host().Reset();
        DisconnectFromHost();
    }
    void TearDown() override {
        DisconnectFromHost();
        Host().Reset();
    }
};

TEST_F(HostConnection, ConnectsThroughTheModuleNextToTheProgram) {
    ASSERT_FALSE(HostApplication);
    ConnectToHost();
    ASSERT_TRUE(HostAutomation);
    ASSERT_TRUE(HostApplication);
    EXPECT_TRUE(SameObject(HostApplication.Get(), standin::Application().Get()));
    EXPECT_EQ(Host().faults().Calls("IHostAutomation::Invoke"), 1) << "the application comes from member 103";
}

// The automation objects run on the module's code, so the module stays loaded until the library
// is unloaded, and is freed then.
TEST_F(HostConnection, KeepsTheAutomationModuleLoadedUntilUnload) {
    ConnectToHost();
    ASSERT_TRUE(HostApplication);
    EXPECT_EQ(Host().automationModuleLoads, 1);
    // Another attempt (as after a lost application) takes no second reference.
    HostApplication = nullptr;
    // HostAutomation is still set at this point. The call loads the module a second time and gives
    // that reference back, since the module is already kept, so the count is 1 again afterwards.
    ConnectToHost();
    ASSERT_TRUE(HostApplication);
    EXPECT_EQ(Host().automationModuleLoads, 1);
    DisconnectFromHost();
    EXPECT_FALSE(HostApplication);
    EXPECT_FALSE(HostAutomation);
    EXPECT_EQ(Host().automationModuleLoads, 0);
}

// One way for a connection to fail. The path is a function so that it is worked out when the test
// runs, and arrange sets the fault before the attempt.
struct FailedConnection {
    const char* name;
    std::function<std::u16string()> module;  // the automation module's path
    std::function<void()> arrange;
};

class ConnectionFailure : public HostConnection, public testing::WithParamInterface<FailedConnection> {};

TEST_P(ConnectionFailure, LeavesBothNullSilentlyAndIsRetriedLater) {
    GetParam().arrange();
    ConnectThroughModule(GetParam().module());
    EXPECT_FALSE(HostAutomation);
    EXPECT_FALSE(HostApplication);
    EXPECT_TRUE(Host().messageBoxes().empty());
    EXPECT_EQ(Host().automationModuleLoads, 0) << "a module that gave nothing is not kept";

    // The retry starts from the null globals the failure left. It uses the module beside the test
    // program, not the path of the case, so with the faults cleared it has to succeed.
    Host().faults().Clear();
    ConnectToHost();
    EXPECT_TRUE(HostApplication) << "the next message, command or request connects";
}

// The cases stop at successive steps of ConnectThroughModule: no module is loaded, the module has
// no creation entry, and the created object refuses the interface. The "host" that ends two of the
// paths is just a file name for AutomationModulePath to replace; no such file needs to exist.
INSTANTIATE_TEST_SUITE_P(
    Paths, ConnectionFailure,
    testing::Values(
        FailedConnection{"ModuleMissing", [] { return ProgramFolder() + u"no-such-folder/zAPI5.dll"; }, [] {}},
        FailedConnection{"EntryMissing",
                         [] { return AutomationModulePath(ProgramFolder() + u"fixtures/without-entry/host"); }, [] {}},
        FailedConnection{"InterfaceRefused", [] { return AutomationModulePath(ProgramFolder() + u"host"); },
                         [] { Host().faults().Fail("IHostAutomation::QueryInterface", E_NOINTERFACE); }}),
    [](const testing::TestParamInfo<FailedConnection>& info) { return std::string(info.param.name); });

// E_NOINTERFACE counts as a missing interface and gives null, but E_UNEXPECTED raises. The error
// passes through the catch block of ConnectThroughModule, which frees the module because neither
// interface was set.
TEST_F(HostConnection, AQueryFailingOtherwiseRaises) {
    Host().faults().Fail("IHostAutomation::QueryInterface", E_UNEXPECTED);
    try {
        ConnectToHost();
        FAIL() << "no error raised";
    } catch (const ComError& e) {
        EXPECT_EQ(e.Error(), E_UNEXPECTED);
    }
    EXPECT_FALSE(HostApplication);
    EXPECT_EQ(Host().automationModuleLoads, 0);
}

// Both kinds of separator count. In the second path the last one is at index 11, so the first 12
// characters are kept and the module name follows them. A bare program name gives the bare module
// name.
TEST(AutomationModulePath, ReplacesTheProgramName) {
    EXPECT_EQ(AutomationModulePath(u"/opt/host/bin/host"), u"/opt/host/bin/zAPI5.dll");
    EXPECT_EQ(AutomationModulePath(u"C:\\Host\\bin\\host.exe"), u"C:\\Host\\bin\\zAPI5.dll");
    EXPECT_EQ(AutomationModulePath(u"host"), u"zAPI5.dll");
}

}  // namespace
}  // namespace nesting
