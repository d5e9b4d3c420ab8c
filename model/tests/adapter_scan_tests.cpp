/*
 * Checks the search for adapter scripts: the tests lay out files, run ScanAdapters on a new
 * NestingSetting and look at the whole map of names and flags, so an unwanted entry fails as
 * surely as a missing one. The search starts from the path registered for the module, so scripts
 * go into an Adapters folder beside it.
 */
#include "model/nesting_setting.h"
#include "model/tests/settings_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace nesting {
namespace {

using testing_support::SettingsFolders;
using Adapters = std::map<std::u16string, bool>;

class AdapterScan : public SettingsFolders {
protected:
    void AddScripts(const std::vector<std::string>& names) {
        for (const std::string& name : names) Touch(root / "lib" / "Adapters" / name);
    }
};

TEST_F(AdapterScan, ScriptsMatchWithoutRegardToCaseAndLoseTheirExtension) {
    // The last three must not match: another extension, the extension in the middle of the name,
    // and the bare word without a dot. Only the final extension is dropped, so "multi.dot.py3"
    // becomes "multi.dot".
    AddScripts({"cut.py3", "Bend.PY3", "сварка.Py3", "multi.dot.py3", "notes.txt", "old.py3.bak", "py3"});
    NestingSetting settings;
    settings.ScanAdapters();
    const Adapters expected = {{u"Bend", true}, {u"cut", true}, {u"multi.dot", true}, {u"сварка", true}};
    EXPECT_EQ(settings.adapters, expected);
}

TEST_F(AdapterScan, RescanKeepsOneEntryPerScriptAndItsFlag) {
    AddScripts({"cut.py3", "bend.py3"});
    NestingSetting settings;
    settings.adapters[u"gone"] = true;  // an entry without a script stays
    settings.ScanAdapters();
    // The first scan entered the script as true; a second scan that wrote its entries anew would
    // set this flag back.
    settings.adapters[u"cut"] = false;
    settings.ScanAdapters();
    const Adapters expected = {{u"bend", true}, {u"cut", false}, {u"gone", true}};
    EXPECT_EQ(settings.adapters, expected);
}

TEST_F(AdapterScan, ModulePathWithBackslashes) {
    AddScripts({"cut.py3"});
    std::u16string path = U16(root / "lib" / "Nesting.zlb");
    for (char16_t& c : path)
        if (c == u'/') c = u'\\';
    platform::RegisterModulePath(Module(), path);
    NestingSetting settings;
    settings.ScanAdapters();
    EXPECT_EQ(settings.adapters, (Adapters{{u"cut", true}}));
}

TEST_F(AdapterScan, NothingFoundAddsNothing) {
    NestingSetting settings;
    settings.adapters[u"kept"] = false;
    settings.ScanAdapters();  // no Adapters folder
    std::filesystem::create_directories(root / "lib" / "Adapters");
    settings.ScanAdapters();  // an empty one
    // The address of a local variable has no registered path. The script is added first, so that
    // an unchanged map is due to the missing path and not to an empty folder.
    static int unknown;
    AddScripts({"cut.py3"});
    ModuleInstance = &unknown;  // a module without a path
    settings.ScanAdapters();
    EXPECT_EQ(settings.adapters, (Adapters{{u"kept", false}}));
}

TEST_F(AdapterScan, ModulePathLongerThanTheBufferIsNotCut) {
    // Cut to the buffer, the path would name another folder; nothing is searched.
    std::filesystem::path deep = root;
    while (deep.string().size() < 1100) deep /= std::string(100, 'd');
    const std::string modulePath = (deep / "Nesting.zlb").string();
    Touch(deep / "Adapters" / "cut.py3");
    // The cut falls inside the long run of nested folders, so its last slash still names a folder
    // that exists. A script placed there would be found if the shortened path were used.
    const std::string cut = modulePath.substr(0, 1023);
    Touch(std::filesystem::path(cut.substr(0, cut.rfind('/'))) / "Adapters" / "wrong.py3");
    platform::RegisterModulePath(Module(), Utf8ToUtf16(modulePath));
    NestingSetting settings;
    settings.ScanAdapters();
    EXPECT_TRUE(settings.adapters.empty());
}

}  // namespace
}  // namespace nesting
