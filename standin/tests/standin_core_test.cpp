// The stand-in host's core: an active drawing with views, drawn and temporary line segments,
// deletion, counter-clockwise point rotation, references never reused, fault injection, and the
// automation module loaded the way the library loads it.
#include "host/access/host2d.h"
#include "host/access/host_application.h"
#include "host/access/host_automation.h"
#include "host/access/host_document.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "platform/win32.h"
#include "standin/automation.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using standin::Host;

// These tests drive the global Host() both through the Host2D functions and through the COM
// automation objects, and compare what comes back with the state kept in the host. The fixture
// resets that state and opens a drawing before each test, because lines and contours go into the
// active document. Objects are named by number throughout, and 0 means that nothing was made or
// found. PointRotation does without the fixture, as it works on plain numbers.
class StandInCore : public testing::Test {
protected:
    void SetUp() override {
        Host().Reset();
        Host().NewDrawing();
    }
    standin::Document& Drawing() { return *Host().ActiveDocument(); }
};

TEST_F(StandInCore, NewDrawingHasIdentityViewZero) {
    const standin::View& view = Drawing().CurrentView();
    EXPECT_EQ(view.number, 0);
    EXPECT_EQ(view.scale, 1.0);
    EXPECT_NE(Host2D::GetViewRef(0), 0u);
    EXPECT_EQ(Host2D::GetViewRef(5), 0u);
    double x = 0, y = 0;
    ASSERT_TRUE(Host2D::ViewPointToSheet(3, 4, &x, &y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

// The sheet point is position plus scale times view point: 100 + 0.5 x 100 = 150 and 100 + 0.5 x
// 40 = 120. The way back subtracts first and then divides.
TEST_F(StandInCore, ViewPointConversionUsesPlacementAndScale) {
    standin::View& view = Drawing().CurrentView();
    view.x = 100;
    view.y = 100;
    view.scale = 0.5;
    double x = 0, y = 0;
    ASSERT_TRUE(Host2D::ViewPointToSheet(100, 40, &x, &y));
    EXPECT_DOUBLE_EQ(x, 150);
    EXPECT_DOUBLE_EQ(y, 120);
    ASSERT_TRUE(Host2D::SheetPointToView(150, 120, &x, &y));
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_DOUBLE_EQ(y, 40);
}

TEST_F(StandInCore, DrawnLinesAndTemporaryContour) {
    const std::uint32_t line = Host2D::DrawLineSegment(0, 0, 10, 0, 1);
    ASSERT_NE(line, 0u);
    auto* drawn = dynamic_cast<standin::LineObject*>(Host().FindObject(line));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->parent, 0u) << "a line drawn outside a contour stands in the view";
    EXPECT_EQ(drawn->style, 1);

    // From here until EndObject, new lines get the contour as parent instead of standing in the
    // view.
    ASSERT_TRUE(Host2D::BeginContour(1));
    const std::uint32_t a = Host2D::DrawLineSegment(0, 0, 1, 0, 3);
    const std::uint32_t b = Host2D::DrawLineSegment(1, 0, 0, 1, 3);
    const std::uint32_t c = Host2D::DrawLineSegment(0, 1, 0, 0, 3);
    const std::uint32_t contour = Host2D::EndObject();
    ASSERT_NE(contour, 0u);
    EXPECT_EQ(Drawing().Members(contour).size(), 3u);
    EXPECT_EQ(Host().FindObject(a)->parent, contour);

    // Deleting a contour takes its members along, while the line drawn before it stays.
    EXPECT_TRUE(Host2D::DeleteObject(contour));
    for (std::uint32_t ref : {contour, a, b, c}) EXPECT_EQ(Host().FindObject(ref), nullptr) << ref;
    EXPECT_NE(Host().FindObject(line), nullptr);
    EXPECT_FALSE(Host2D::DeleteObject(contour)) << "a dead reference names nothing";
    EXPECT_EQ(Host2D::EndObject(), 0u) << "no contour is open";
}

// EndObject discards a contour without members, so callers must be ready for 0 even after a
// successful BeginContour.
TEST_F(StandInCore, EmptyContourGivesNoReference) {
    ASSERT_TRUE(Host2D::BeginContour(1));
    EXPECT_EQ(Host2D::EndObject(), 0u);
    EXPECT_TRUE(Drawing().objects.empty());
}

TEST_F(StandInCore, ReferencesAreNeverReused) {
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 20; ++i) {
        const std::uint32_t ref = Host2D::DrawLineSegment(i, 0, i + 1, 0, 1);
        EXPECT_TRUE(seen.insert(ref).second);
        // Deleting every second line leaves freed numbers behind, which a host that recycles
        // references would hand out again.
        if (i % 2) Host2D::DeleteObject(ref);
    }
    Host().NewDrawing();
    EXPECT_TRUE(seen.insert(Host2D::DrawLineSegment(0, 0, 1, 1, 1)).second) << "not even in another document";
}

// The fields are the point, the centre of rotation, the angle in degrees and the expected point.
// The cases fill them by position, so their order matters.
struct RotationCase {
    double x, y, cx, cy, degrees, ex, ey;
};

class PointRotation : public testing::TestWithParam<RotationCase> {};

TEST_P(PointRotation, TurnsCounterClockwise) {
    const RotationCase& c = GetParam();
    double x = 0, y = 0;
    ASSERT_TRUE(Host2D::RotatePoint(c.x, c.y, c.cx, c.cy, c.degrees, &x, &y));
    EXPECT_NEAR(x, c.ex, 1e-12);
    EXPECT_NEAR(y, c.ey, 1e-12);
}

// In the third case (2, 1) is 1 to the right of the centre (1, 1), and half a turn puts it 1 to
// the left, at (0, 1).
INSTANTIATE_TEST_SUITE_P(Angles, PointRotation,
                         testing::Values(RotationCase{1, 0, 0, 0, 90, 0, 1}, RotationCase{1, 0, 0, 0, -90, 0, -1},
                                         RotationCase{2, 1, 1, 1, 180, 0, 1}, RotationCase{3, 4, 0, 0, 360, 3, 4},
                                         RotationCase{1, 0, 0, 0, 45, std::sqrt(0.5), std::sqrt(0.5)}));

TEST_F(StandInCore, MoveAndRotateObjects) {
    const std::uint32_t line = Host2D::DrawLineSegment(0, 0, 10, 0, 1);
    ASSERT_TRUE(Host2D::MoveObject(line, 5, 5));
    // After the move the line runs from (5, 5) to (15, 5). Turning about its own start leaves p1
    // in place and swings p2 up to (5, 15).
    ASSERT_TRUE(Host2D::RotateObject(line, 5, 5, 90));
    auto* l = dynamic_cast<standin::LineObject*>(Host().FindObject(line));
    EXPECT_NEAR(l->p1.x, 5, 1e-12);
    EXPECT_NEAR(l->p1.y, 5, 1e-12);
    EXPECT_NEAR(l->p2.x, 5, 1e-12);
    EXPECT_NEAR(l->p2.y, 15, 1e-12);
    EXPECT_FALSE(Host2D::MoveObject(9999, 1, 1));
}

TEST_F(StandInCore, InjectedFaultFailsTheChosenCallOnly) {
    // The last two arguments are the calls to let through and the calls to fail. The counter
    // includes the failed call, so three calls are counted but only two lines exist.
    Host().faults().Fail("DrawLineSegment", E_FAIL, 1, 1);
    EXPECT_NE(Host2D::DrawLineSegment(0, 0, 1, 0, 1), 0u) << "the first call is skipped";
    EXPECT_EQ(Host2D::DrawLineSegment(0, 0, 1, 0, 1), 0u);
    EXPECT_NE(Host2D::DrawLineSegment(0, 0, 1, 0, 1), 0u) << "one failure only";
    EXPECT_EQ(Host().faults().Calls("DrawLineSegment"), 3);
    EXPECT_EQ(Drawing().objects.size(), 2u) << "the failed call drew nothing";
}

// The library finds the automation module next to the program and creates the automation object.
TEST_F(StandInCore, AutomationModuleGivesTheApplication) {
    OLECHAR program[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, program, MAX_PATH);
    ASSERT_GT(n, 0u);
    std::u16string path(program, n);
    path = path.substr(0, LastPathSeparator(path) + 1) + u"zAPI5.dll";

    HMODULE module = LoadLibraryW(path.c_str());
    ASSERT_NE(module, nullptr) << Utf16ToUtf8(path);
    auto create = reinterpret_cast<CreateZorvanObjectProc>(GetProcAddress(module, kCreateAutomationEntry));
    ASSERT_NE(create, nullptr);

    ComPtr<IUnknown> object;
    // Attach takes over the reference that create() returns, without adding another.
    object.Attach(create());
    ComPtr<IHostAutomation> automation(object);
    ASSERT_TRUE(automation);
    Variant result;
    ASSERT_EQ(automation->Invoke(IHostAutomation::kGetApplicationMember, nullptr, 0, result.Put()), S_OK);
    EXPECT_EQ(automation->Invoke(7, nullptr, 0, result.Put()), DISP_E_MEMBERNOTFOUND);
    // The call is repeated so that the pointer read from result below comes from a successful
    // call, not from whatever the failed one left there.
    ASSERT_EQ(automation->Invoke(IHostAutomation::kGetApplicationMember, nullptr, 0, result.Put()), S_OK);
    ComPtr<IHostApplication> application(ComPtr<IUnknown>(result.Raw().punkVal));
    ASSERT_TRUE(application);

    ComPtr<IHostDocument> document;
    ThrowIfFailed(application->GetActiveDocument(document.Put()));
    ASSERT_TRUE(document);
    LONG type = 0;
    ThrowIfFailed(document->GetType(&type));
    EXPECT_EQ(type, kDocumentType2D);

    ComPtr<IHostDocument> again;
    ThrowIfFailed(application->GetActiveDocument(again.Put()));
    EXPECT_EQ(again.Get(), document.Get()) << "one automation object per document";

    // Faults on automation methods are named by interface and method. ThrowIfFailed turns the
    // failure into a ComError whose description must name the method.
    Host().faults().Fail("IHostApplication::GetActiveDocument", E_UNEXPECTED);
    try {
        ThrowIfFailed(application->GetActiveDocument(again.Put()));
        FAIL() << "no error raised";
    } catch (const ComError& e) {
        EXPECT_EQ(e.Error(), E_UNEXPECTED);
        EXPECT_NE(e.Description().find(u"GetActiveDocument"), std::u16string::npos);
    }
    // Everything that came from the module, including the pointer held in result, is released
    // before FreeLibrary. Left to the destructors, the releases would run after the module's code
    // is unloaded.
    document = nullptr;
    again = nullptr;
    application = nullptr;
    automation = nullptr;
    object = nullptr;
    result = Variant();
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(StandInCore, MessageBoxesAreRecordedAndAnswered) {
    ComPtr<IUnknown> raw;
    // The object is created directly here, so no module has to be loaded or freed.
    raw.Attach(standin::CreateAutomationObject());
    ComPtr<IHostAutomation> automation(raw);
    Variant result;
    ThrowIfFailed(automation->Invoke(IHostAutomation::kGetApplicationMember, nullptr, 0, result.Put()));
    ComPtr<IHostApplication> application(ComPtr<IUnknown>(result.Raw().punkVal));
    // Answers are queued ahead and used up one per box. The first box gets this 6; the second
    // finds the queue empty and gets 1.
    Host().messageBoxAnswers().push_back(6);
    LONG answer = 0;
    ThrowIfFailed(application->MessageBox(BStr(u"Документ не является чертежом").Get(), BStr(u"").Get(), 48, &answer));
    EXPECT_EQ(answer, 6);
    ThrowIfFailed(application->MessageBox(BStr(u"b").Get(), nullptr, 48, &answer));
    EXPECT_EQ(answer, 1);
    ASSERT_EQ(Host().messageBoxes().size(), 2u);
    EXPECT_EQ(Host().messageBoxes()[0].text, u"Документ не является чертежом");
    EXPECT_EQ(Host().messageBoxes()[0].flags, 48);
}

}  // namespace
