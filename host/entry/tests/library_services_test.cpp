// Help topics and the library's own commands through the host's library list, the process bracket,
// macro kinds, the selection, the edit state and the document's sub-item value.
#include "host/access/host2d_process.h"
#include "host/entry/document_state.h"
#include "host/entry/library_commands.h"
#include "host/entry/selection.h"
#include "host/entry/tests/library_fixture.h"

namespace nesting {
namespace {

using standin::Host;
using testing::LibraryFixture;

// Adds an active drawing to the fixture's fresh host state, because the selection, macro and
// sub-item tests work on one. The numbers that reach the library's command entry are collected in
// commands.
class LibraryServices : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
    }
    // The library in the host's list under its own name, its entry recording the commands.
    void ListLibrary(bool takesCommands) {
        standin::Library library;
        // This has to equal string 100, the name by which the library looks itself up in the list.
        library.name = u"Раскрой";
        // Without an entry the library is listed but offers no commands interface, which is the
        // second way for RunLibraryCommand to do nothing.
        if (takesCommands) library.entry = [this](long command) { commands.push_back(command); };
        Host().libraries().push_back(library);
    }
    // The host owns the object after the move; a test holds only its reference number.
    static std::uint32_t AddMacro(std::int32_t kind) {
        auto macro = std::make_unique<standin::MacroObject>();
        macro->kind = kind;
        macro->libraryName = u"Раскрой";
        return Host().AddObject(std::move(macro));
    }
    static std::uint32_t AddLine() { return Host().AddObject(std::make_unique<standin::LineObject>()); }
    // Needs an active document, so it must not be called after SetActiveDocument(nullptr).
    static std::vector<std::uint32_t>& Selection() { return Host().ActiveDocument()->selection; }

    std::vector<long> commands;
};

TEST_F(LibraryServices, RunLibraryCommandReentersTheLibraryEntry) {
    // The other library comes first in the list and negates what it receives, so a command sent to
    // the wrong entry would show as -300.
    Host().libraries().push_back({u"Другая", [this](long c) { commands.push_back(-c); }, {}});
    ListLibrary(true);
    RunLibraryCommand(300);
    EXPECT_EQ(commands, std::vector<long>{300}) << "the library finds itself by its own name";
}

TEST_F(LibraryServices, RunLibraryCommandDoesNothingWithoutEntryOrCommands) {
    RunLibraryCommand(4);  // not listed
    ListLibrary(false);
    RunLibraryCommand(4);  // listed, takes no commands
    EXPECT_TRUE(commands.empty());
    // The call count shows that RunLibraryCommand stopped before the host call, not that the host
    // ignored the command.
    EXPECT_EQ(Host().faults().Calls("IHostLibraryCommands::RunCommand"), 0);
}

TEST_F(LibraryServices, HelpTopicsGoToTheLibrarysEntry) {
    ShowLibraryHelp(1);  // not listed: nothing
    ListLibrary(false);
    ShowLibraryHelp(1);
    ShowLibraryHelp(5);
    // The request made before the library was listed also asked for topic 1, so if it had been
    // stored the list would begin with 1 twice.
    EXPECT_EQ(Host().libraries()[0].helpTopicsShown, (std::vector<long>{1, 5}));
}

// The host holds the state of the bracket and the library asks for it each time, so the answer
// changes as soon as the process begins or ends.
TEST_F(LibraryServices, ProcessActiveBetweenTheBracket) {
    EXPECT_FALSE(IsLibraryProcessActive());
    ASSERT_TRUE(Host2D::BeginProcess(nullptr, nullptr));
    EXPECT_TRUE(IsLibraryProcessActive());
    ASSERT_TRUE(Host2D::EndProcess(nullptr));
    EXPECT_FALSE(IsLibraryProcessActive());
}

TEST_F(LibraryServices, MacroKindOfAReference) {
    const std::uint32_t part = AddMacro(101);
    const std::uint32_t sheet = AddMacro(102);
    const std::uint32_t line = AddLine();
    EXPECT_EQ(GetMacroObjectKind(part), 101);
    EXPECT_EQ(GetMacroObjectKind(sheet), 102);
    EXPECT_EQ(GetMacroObjectKind(line), 0) << "a plain line";
    EXPECT_EQ(GetMacroObjectKind(0), 0);
    // The number in part stays the same after the deletion, but the host no longer finds an object
    // for it.
    Host().DeleteObject(part);
    EXPECT_EQ(GetMacroObjectKind(part), 0) << "a dead reference";
}

TEST_F(LibraryServices, FirstSelectedObject) {
    EXPECT_EQ(GetFirstSelectedObject(), 0u) << "nothing selected";
    const std::uint32_t a = AddLine();
    const std::uint32_t b = AddMacro(101);
    Selection() = {b};
    EXPECT_EQ(GetFirstSelectedObject(), b) << "one object comes as a single dispatch";
    Selection() = {a, b};
    EXPECT_EQ(GetFirstSelectedObject(), a) << "several come as an array";
    Host().SetActiveDocument(nullptr);
    EXPECT_EQ(GetFirstSelectedObject(), 0u) << "no document";
}

TEST_F(LibraryServices, SelectMacroObjectsPassesOverReferencesOfNoMacroObject) {
    const std::uint32_t a = AddMacro(101);
    const std::uint32_t line = AddLine();
    const std::uint32_t b = AddMacro(103);
    // The line is a live object of another kind and 0 names nothing at all; both must become empty
    // entries without shifting b.
    SelectMacroObjects({a, line, b, 0});
    EXPECT_EQ(Host().lastSelectionRequest, (std::vector<std::uint32_t>{a, 0, b, 0})) << "empty entries in place";
    EXPECT_EQ(Selection(), (std::vector<std::uint32_t>{a, b}));
    // Asking for a alone shows that the selection is added to: replacing it would leave 1 object,
    // and adding a twice would give 3.
    SelectMacroObjects({a});
    EXPECT_EQ(Selection().size(), 2u) << "selecting again adds nothing";
}

TEST_F(LibraryServices, EditStateIsReadAndReset) {
    Host().editState = 23;
    EXPECT_EQ(GetHostEditState(), 23);
    ResetHostEditState();
    EXPECT_EQ(Host().editState, 0);
    EXPECT_EQ(GetHostEditState(), 0);

    // The value 8 is set while the host gives no edit-state object. The read must then return 0
    // instead of 8, and the reset must leave the 8 untouched.
    Host().hasEditState = false;
    Host().editState = 8;
    EXPECT_EQ(GetHostEditState(), 0) << "no edit-state object";
    EXPECT_NO_THROW(ResetHostEditState());
    EXPECT_EQ(Host().editState, 8);
}

TEST_F(LibraryServices, DocumentSubItemValue) {
    const standin::Document& drawing = *Host().ActiveDocument();
    // A new drawing comes with a sub-item 0 that holds the drawing's id.
    EXPECT_EQ(GetDocumentSubItemValue(), static_cast<std::int32_t>(drawing.id));
    Host().ActiveDocument()->subItems.clear();
    EXPECT_EQ(GetDocumentSubItemValue(), 0) << "no item 0";
    Host().SetActiveDocument(nullptr);
    EXPECT_EQ(GetDocumentSubItemValue(), 0) << "no document";
}

TEST_F(LibraryServices, FailedHostCallsRaise) {
    // The library must be listed with commands, or RunLibraryCommand would return before the
    // failing call and nothing would be raised.
    ListLibrary(true);
    Host().faults().Fail("IHostLibraryCommands::RunCommand", E_FAIL);
    EXPECT_THROW(RunLibraryCommand(1), ComError);
    Host().faults().Fail("IHostEditState::GetState", E_UNEXPECTED);
    EXPECT_THROW(GetHostEditState(), ComError);
}

}  // namespace
}  // namespace nesting
