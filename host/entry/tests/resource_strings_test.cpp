// The library's strings through its module, whole and by value, and the warning box.
#include "host/entry/resource_strings.h"
#include "host/entry/tests/library_fixture.h"

namespace nesting {
namespace {

using testing::LibraryFixture;

using ResourceStrings = LibraryFixture;

// The texts are compared in full because code depends on them as well as the user: string 100 is
// also the key for finding the library in the host's list.
TEST_F(ResourceStrings, TextsOfTheseServicesAsTheLibraryShowsThem) {
    const struct {
        UINT id;
        const char16_t* text;
    } cases[] = {
        {100, u"Раскрой"},
        {101, u"Документ не является чертежом"},
        {105, u"Не удалось открыть файл"},
        {7015, u"Заливка"},
        {7017, u"Обозначение"},
        {7139, u"Контейнер деталей"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadResString(c.id), c.text) << c.id;
    EXPECT_EQ(LoadResString(4), u"") << "no such string";
}

// Each call gives its own text: two strings used together stay two strings.
TEST_F(ResourceStrings, TwoTextsInARowKeepTheirOwnText) {
    const std::u16string first = LoadResString(7015);
    const std::u16string second = LoadResString(7017);
    EXPECT_EQ(first, u"Заливка");
    EXPECT_EQ(second, u"Обозначение");
}

// The lengths are chosen around the first buffer of 260. A text of 259 fills it up to the
// terminator and cannot be told from a cut one, so it is read again with 520. The text of 700 is
// cut at 260 and at 520 and comes whole at 1040.
TEST_F(ResourceStrings, LongTextsComeWhole) {
    ModuleResources resources;
    const std::u16string longText(700, u'щ');
    resources.strings[1] = longText;
    resources.strings[2] = std::u16string(259, u'a');
    HMODULE const other = reinterpret_cast<HMODULE>(0x4e5a4c43);
    RegisterModuleResources(other, &resources);
    ModuleInstance = other;
    EXPECT_EQ(LoadResString(1), longText);
    EXPECT_EQ(LoadResString(2).size(), 259u);
    // The registration holds a pointer to the local resources, so it is undone before they go out
    // of scope.
    UnregisterModuleResources(other);
    ModuleInstance = kModule;
}

TEST_F(ResourceStrings, WithoutTheModuleTextsAreEmpty) {
    ModuleInstance = nullptr;
    EXPECT_EQ(LoadResString(100), u"");
}

TEST_F(ResourceStrings, WarningShowsTheTextWithEmptyCaptionAndExclamation) {
    // The queued answer becomes the box's result, so the 1 below shows that ShowWarning passes it
    // on.
    standin::Host().messageBoxAnswers().push_back(1);
    EXPECT_EQ(ShowWarning(101), 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, u"Документ не является чертежом");
    EXPECT_EQ(Boxes()[0].caption, u"");
    EXPECT_EQ(Boxes()[0].flags, 48);
}

TEST_F(ResourceStrings, WarningWithoutTheApplicationRaises) {
    // The call through the null application raises ComError, so a box that was not shown cannot be
    // taken for an answer of 0.
    HostApplication = nullptr;
    EXPECT_THROW(ShowWarning(101), ComError);
}

}  // namespace
}  // namespace nesting
