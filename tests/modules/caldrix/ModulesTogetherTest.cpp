/*
 * Loads the Caldrix and Tolvane module libraries side by side and checks that they stay apart.
 * Each library exports only the module entry points, each creates and lock-counts its own storage
 * classes, and each answers string lookups from its own table. DeviceModule loads a library and
 * queries it, and CreateStorage builds a storage by class name from the modules loaded so far.
 */
#include "DeviceModule.h"
#include "SimulatedBus.h"

#include <gtest/gtest.h>

namespace
{
// The export list is compared as a whole set, so an extra export fails the test just as a missing
// one does.
const std::set<std::string> moduleExports = {"MVCanUnloadNow", "MVDllMain", "MVGetModuleVersion",
                                             "MVGetStringTable"};

// The library's exports less the standard library's own type information,
// which a build without optimisation keeps visible for the templates it
// instantiates: it belongs to the C++ runtime, not to the module.
std::set<std::string> OwnExports(const char* path)
{
    std::set<std::string> own;
    for (const std::string& name : DeviceModule::ExportedSymbols(path))
    {
        // In the Itanium mangling, _ZTI names a type's typeinfo and _ZTS its name string; St marks
        // the std namespace.
        if (!name.starts_with("_ZTISt") && !name.starts_with("_ZTSSt"))
            own.insert(name);
    }
    return own;
}
} // namespace

TEST(ModulesTogetherTest, EachLibraryExportsOnlyTheModuleEntryPoints)
{
    for (const char* path : {CALDRIX_MODULE, TOLVANE_MODULE})
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(OwnExports(path), moduleExports);
    }
}

TEST(ModulesTogetherTest, EachClassComesFromItsOwnModule)
{
    SimulatedBus bus;
    DeviceModule caldrix(CALDRIX_MODULE);
    ASSERT_TRUE(caldrix.IsLoaded());
    // The Caldrix module registers its own classes only.
    EXPECT_EQ(CreateStorage("CTolvaneStorage"), nullptr);
    DeviceModule tolvane(TOLVANE_MODULE);
    ASSERT_TRUE(tolvane.IsLoaded());

    struct Case
    {
        const char* className;
        const DeviceModule& module;
        const DeviceModule& other;
        const wchar_t* deviceName;
    };
    // Brevik storage comes from the Caldrix library, so its case expects Caldrix to be locked and
    // Tolvane free.
    const Case cases[] = {
        {"CBrevikStorage", caldrix, tolvane, L"OSTREL Brevik"},
        {"CCaldrixStorage", caldrix, tolvane, L"Caldrix"},
        {"CTolvaneStorage", tolvane, caldrix, L"TOLVANE"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        std::unique_ptr<CMVStorageDevice> storage = CreateStorage(c.className);
        ASSERT_NE(storage, nullptr);
        EXPECT_STREQ(storage->GetRuntimeClass()->m_lpszClassName, c.className);
        CMVStorageList list;
        storage->Storage_GetList(nullptr, list);
        EXPECT_EQ(storage->GetMetaText(nullptr, L"deviceName"), c.deviceName);
        // A live storage keeps its own module from unloading while the other module stays free.
        // Releasing the storage frees its module again.
        EXPECT_EQ(c.module.CanUnloadNow(), FALSE);
        EXPECT_EQ(c.other.CanUnloadNow(), TRUE);
        storage.reset();
        EXPECT_EQ(c.module.CanUnloadNow(), TRUE);
    }
}

TEST(ModulesTogetherTest, CaldrixStorageLocksAndUnlocksBalanced)
{
    DeviceModule caldrix(CALDRIX_MODULE);
    ASSERT_TRUE(caldrix.IsLoaded());
    EXPECT_EQ(caldrix.CanUnloadNow(), TRUE);
    std::unique_ptr<CMVStorageDevice> first = CreateStorage("CCaldrixStorage");
    std::unique_ptr<CMVStorageDevice> second = CreateStorage("CBrevikStorage");
    // Releasing one of two storages leaves the module locked, so the module counts its locks
    // instead of holding a single flag.
    first.reset();
    EXPECT_EQ(caldrix.CanUnloadNow(), FALSE);
    second.reset();
    EXPECT_EQ(caldrix.CanUnloadNow(), TRUE);
}

TEST(ModulesTogetherTest, EachModuleHasAStringTableOfItsOwn)
{
    DeviceModule caldrix(CALDRIX_MODULE);
    DeviceModule tolvane(TOLVANE_MODULE);
    ASSERT_TRUE(caldrix.IsLoaded());
    ASSERT_TRUE(tolvane.IsLoaded());
    EXPECT_EQ(std::wstring(caldrix.FindString(1301)),
              L"A warning message has been generated during the data conversion process to "
              L"Caldrix.\nFiles transferred to the instrument will be changed to match the "
              L"available instrument features. Do you want to proceed?");
    // Strings 1302 and 1303 share their text. String 605 exists only in the Tolvane table and 1301
    // only in the Caldrix table, so a lookup never falls through to the other library.
    EXPECT_STREQ(caldrix.FindString(1303), caldrix.FindString(1302));
    EXPECT_STREQ(caldrix.FindString(1304), L" Machine: %c.");
    EXPECT_STREQ(caldrix.FindString(1343), L"Number of columns is too small.");
    EXPECT_EQ(caldrix.FindString(605), nullptr);
    EXPECT_EQ(tolvane.FindString(1301), nullptr);
    EXPECT_NE(tolvane.FindString(605), nullptr);
}
