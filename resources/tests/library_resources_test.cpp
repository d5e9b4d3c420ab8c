// The library's resources as the host reads them through the module handle.
#include "resources/library_resources.h"

#include <gtest/gtest.h>

#include <cstring>

namespace nesting {
namespace {

// Registers the resources before each test and removes them after it. The handle is a made-up
// number that names no loaded module; it only has to be the same in registration and lookup.
class LibraryResourceTable : public testing::Test {
protected:
    void SetUp() override { RegisterLibraryResources(kModule); }
    void TearDown() override { UnregisterLibraryResources(kModule); }
    static inline HMODULE const kModule = reinterpret_cast<HMODULE>(0x4e5a4c44);
};

TEST_F(LibraryResourceTable, StringsThroughTheModule) {
    OLECHAR buffer[260];
    // The result counts characters without the terminating 0, hence 7 for the seven letters.
    ASSERT_EQ(LoadStringW(kModule, 100, buffer, 260), 7);
    EXPECT_EQ(std::u16string(buffer), u"Раскрой");
    for (UINT id : {6000u, 7000u}) {
        LoadStringW(kModule, id, buffer, 260);
        EXPECT_EQ(std::u16string(buffer), u"Раскрой") << id;
    }
    EXPECT_EQ(LoadStringW(kModule, 1, buffer, 260), 0);
    // TearDown unregisters the same module again, so a repeated removal has to be harmless.
    UnregisterLibraryResources(kModule);
    EXPECT_EQ(LoadStringW(kModule, 100, buffer, 260), 0) << "nothing once the module is gone";
}

TEST_F(LibraryResourceTable, MenuOfTheSevenCommands) {
    const std::vector<MenuResourceItem>* items = MenuItems(LoadMenuW(kModule, 100));
    ASSERT_NE(items, nullptr);
    const char16_t* texts[] = {u"Задание на раскрой", u"Оптимизация раскроя", u"Деловой отход", u"Обновить",
                               u"Экспорт в dxf", u"Настройки", u"Справка"};
    ASSERT_EQ(items->size(), 7u);
    for (UINT i = 0; i < 7; ++i) {
        // Command numbers start at 1 and follow the menu order: index 0 has id 1, index 6 has id
        // 7.
        EXPECT_EQ((*items)[i].id, i + 1);
        EXPECT_EQ((*items)[i].text, texts[i]);
    }
}

TEST_F(LibraryResourceTable, ToolbarListsEndedBy0xFFFF) {
    // Copies the bytes into 16-bit words in the machine's byte order; memcpy avoids alignment
    // trouble.
    const auto words = [](const std::vector<BYTE>& bytes) {
        std::vector<std::uint16_t> out(bytes.size() / 2);
        std::memcpy(out.data(), bytes.data(), out.size() * 2);
        return out;
    };
    const ModuleResources* resources = FindModuleResources(kModule);
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(words(resources->data.at(7000)), (std::vector<std::uint16_t>{1, 2, 3, 0xFFFF}));
    // The one entry of list 6000 is 7000, the number of the list checked above.
    EXPECT_EQ(words(resources->data.at(6000)), (std::vector<std::uint16_t>{7000, 0xFFFF}));
}

}  // namespace
}  // namespace nesting
