/*
 * The Caldrix module's storages as the host meets them on a simulated USB bus. Each table case
 * adds instruments to the bus, creates storages by class name from the loaded module, and checks
 * what they list, connect to and answer, reading the bus's logs of restarts, opens, counts, level
 * queries and notifications. Each case ends by checking that the module can unload, so every
 * storage a case makes must be gone when its lambda returns. Two more tests check the reason a
 * listing storage gives for an empty list, and how job strings become file names on the
 * instrument.
 */
#include "CMVMetaValueList.h"
#include "CMVStorageHelper.h"
#include "CMVStorageItem.h"
#include "DeviceModule.h"
#include "SimulatedBus.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace
{
using Lines = std::vector<std::string>;

// The vendor and the two product identifiers the simulated instruments are added under; the open
// log prints them in hex without a prefix, as "1584:4020".
constexpr WORD vendor = 0x1584;
constexpr WORD brevikProduct = 0x4200;
constexpr WORD caldrixProduct = 0x4020;

// The first case expects this line twice, with two Caldrix instruments and one Brevik instrument
// on the bus.
const char restartLine[] = R"(restart "OSTREL Brevik on USB\\0x1584\0x4200")";

// A storage without a "settings" meta gives "(none)", so a check against "port=USB" fails visibly
// rather than comparing against an empty text.
CMVString Settings(CMVStorage* storage)
{
    CMVMetaValue value(L"settings");
    return CMVStorageHelper::GetStorageMeta(storage, value) ? value.ToString(false)
                                                            : CMVString(L"(none)");
}

// Views a listed storage as a device storage while the list keeps ownership of it.
CMVStorageDevice* Device(const std::unique_ptr<CMVStorage>& storage)
{
    return dynamic_cast<CMVStorageDevice*>(storage.get());
}

// The storages the storage of that class created by name lists.
CMVStorageList List(const char* className)
{
    // The enumerating storage only produces the list and is destroyed on return; the list owns the
    // storages it holds. A failed creation gives an empty list, which the size assertions then
    // catch.
    std::unique_ptr<CMVStorageDevice> enumerating = CreateStorage(className);
    CMVStorageList list;
    if (enumerating)
        enumerating->Storage_GetList(nullptr, list);
    return list;
}

// A storage for one instrument, made from the settings by the storage of
// that class created by name.
std::unique_ptr<CMVStorageDevice> Made(const char* className, const wchar_t* settings)
{
    std::unique_ptr<CMVStorageDevice> enumerating = CreateStorage(className);
    // Storage_Create hands back a raw pointer. It is held in `owned` so that a result of another
    // class is deleted on return, and released only when the cast succeeds, leaving the returned
    // pointer as the sole owner. Any answer but S_OK gives null.
    CMVStorage* out = nullptr;
    if (!enumerating || enumerating->Storage_Create(nullptr, settings, out) != S_OK)
        return nullptr;
    std::unique_ptr<CMVStorage> owned(out);
    auto* storage = dynamic_cast<CMVStorageDevice*>(out);
    if (storage)
        owned.release();
    return std::unique_ptr<CMVStorageDevice>(storage);
}

// The text the storage answers for "freeSlots", which the list holds as "?"
// before.
CMVString FreeSlots(CMVStorageDevice& storage, const CMVStorageItem* item)
{
    CMVMetaValueList list;
    // The entry is seeded with "?", so a returned "?" means the storage left it untouched.
    CMVMetaValueList::GetMetaValue(list, L"freeSlots")->SetText(L"?", -1);
    storage.Meta_Get(nullptr, item, list);
    return CMVMetaValueList::Find(list, L"freeSlots")->ToString(false);
}

// One named case. The name becomes the test name through the instantiation's generator, and
// PrintTo shows it in failure output in place of the function's bytes.
struct StorageCase
{
    const char* name;
    std::function<void(SimulatedBus&)> run;
};

void PrintTo(const StorageCase& c, std::ostream* out)
{
    *out << c.name;
}

const StorageCase storageCases[] = {
    {"TwoCaldrixInstrumentsTwoStorages",
     [](SimulatedBus& bus) {
         // Only the two Caldrix instruments are listed. The connects open indexes 0 and 1 in list
         // order, with the handles 1 and 2 in the log.
         bus.Add(vendor, caldrixProduct);
         bus.Add(vendor, caldrixProduct);
         bus.Add(vendor, brevikProduct);
         CMVStorageList list = List("CCaldrixStorage");
         ASSERT_EQ(list.size(), 2u);
         for (const auto& storage : list)
         {
             EXPECT_STREQ(storage->GetRuntimeClass()->m_lpszClassName, "CCaldrixStorage");
             EXPECT_EQ(Settings(storage.get()), L"port=USB");
             EXPECT_EQ(Device(storage)->GetMetaText(nullptr, L"connectionProperty"), L"");
         }
         EXPECT_EQ(bus->GetLog("restart"), (Lines{restartLine, restartLine}));
         bus->ClearLog();
         for (const auto& storage : list)
         {
             EXPECT_EQ(storage->Storage_Connect(nullptr), S_OK);
             EXPECT_EQ(Device(storage)->GetMetaText(nullptr, L"deviceName"), L"Caldrix");
         }
         EXPECT_EQ(bus->GetLog("open"), (Lines{"open 1584:4020 in 81 out 02 index 0 -> 1",
                                               "open 1584:4020 in 81 out 02 index 1 -> 2"}));
     }},
    {"IndexThreeOfTwoConnectsToTheLast",
     [](SimulatedBus& bus) {
         // All four are listed before the last two are unplugged. The fourth listed storage then
         // opens index 1, the last of the two left; it is the only open logged because the log was
         // cleared first.
         for (int i = 0; i < 4; ++i)
             bus.Add(vendor, caldrixProduct);
         CMVStorageList list = List("CCaldrixStorage");
         ASSERT_EQ(list.size(), 4u);
         bus->GetInstrument(2).Unplug();
         bus->GetInstrument(3).Unplug();
         bus->ClearLog();
         EXPECT_EQ(list[3]->Storage_Connect(nullptr), S_OK);
         EXPECT_EQ(bus->GetLog("open"), (Lines{"open 1584:4020 in 81 out 02 index 1 -> 1"}));
     }},
    {"UsblSettingsMakeAnOrdinaryStorage",
     [](SimulatedBus& bus) {
         bus.Add(vendor, brevikProduct);
         // With "USBL" settings and an instrument of another vendor on the bus, the storage keeps
         // its settings as given, counts one usable instrument of the Brevik product and opens
         // index 0.
         bus.Add(0x0C9F, 0x0001);
         std::unique_ptr<CMVStorageDevice> storage = Made("CBrevikStorage", L"port=USBL");
         ASSERT_NE(storage, nullptr);
         EXPECT_EQ(Settings(storage.get()), L"port=USBL");
         EXPECT_EQ(storage->Storage_Connect(nullptr), S_OK);
         EXPECT_EQ(bus->GetLog("count"), (Lines{"count 1584:4200 usable -> 1"}));
         EXPECT_EQ(bus->GetLog("open"), (Lines{"open 1584:4200 in 81 out 02 index 0 -> 1"}));
     }},
    {"FreeSlotsOnlyForTheStorageItselfWithAFiler",
     [](SimulatedBus& bus) {
         // With four slots in use, the storage answers "6". It does so only after connecting and
         // only for itself (a null item); before connecting, or for an item, the seeded "?" stays.
         bus.Add(vendor, caldrixProduct, {{"Pump.shaft", "bytes"}}, {.slotsInUse = 4});
         std::unique_ptr<CMVStorageDevice> storage = Made("CCaldrixStorage", L"port=USB");
         EXPECT_EQ(FreeSlots(*storage, nullptr), L"?");
         ASSERT_EQ(storage->Storage_Connect(nullptr), S_OK);
         const CMVStorageItem* item = nullptr;
         ASSERT_EQ(storage->Item_Begin(nullptr, item), S_OK);
         ASSERT_NE(item, nullptr);
         EXPECT_EQ(FreeSlots(*storage, item), L"?");
         EXPECT_EQ(FreeSlots(*storage, nullptr), L"6");
         // The storage answers "freeSlots" only when asked for it.
         CMVMetaValueList list;
         storage->Meta_Get(nullptr, nullptr, list);
         EXPECT_EQ(CMVMetaValueList::Find(list, L"freeSlots"), nullptr);
         // A Brevik storage has no free slots to tell.
         bus.Add(vendor, brevikProduct);
         std::unique_ptr<CMVStorageDevice> brevik = Made("CBrevikStorage", L"port=USB");
         ASSERT_EQ(brevik->Storage_Connect(nullptr), S_OK);
         EXPECT_EQ(FreeSlots(*brevik, nullptr), L"?");
     }},
    {"CapabilityListsInOrder",
     [](SimulatedBus& bus) {
         bus.Add(vendor, brevikProduct);
         bus.Add(vendor, caldrixProduct);
         std::unique_ptr<CMVStorageDevice> brevik = Made("CBrevikStorage", L"port=USB");
         std::unique_ptr<CMVStorageDevice> caldrix = Made("CCaldrixStorage", L"port=USB");
         // The connect results are not checked here. The feature lists are compared as whole
         // texts, so their order, which differs between the two classes, is part of what this case
         // fixes.
         brevik->Storage_Connect(nullptr);
         caldrix->Storage_Connect(nullptr);
         EXPECT_EQ(brevik->GetMetaText(nullptr, L"features"),
                   L"2000,2001,2002,2005,2006,2009,2010,2011,2015,2017,2021");
         EXPECT_EQ(caldrix->GetMetaText(nullptr, L"features"),
                   L"2000,2002,2006,2009,2011,2005,2001,2010,2017,2021");
     }},
    {"SecondConnectMakesNoFilerAndAsksForTheLevelAgain",
     [](SimulatedBus& bus) {
         // The second connect opens nothing new (one open logged), yet it asks for the level
         // again: each connect logs a reset and one query. Calls to HasUserHierarchyLevel between
         // connects log no further query.
         bus.Add(vendor, caldrixProduct, {}, {.userHierarchyLevel = true});
         std::unique_ptr<CMVStorageDevice> storage = Made("CCaldrixStorage", L"port=USB");
         ASSERT_EQ(storage->Storage_Connect(nullptr), S_OK);
         EXPECT_TRUE(storage->HasUserHierarchyLevel());
         EXPECT_TRUE(storage->HasUserHierarchyLevel());
         ASSERT_EQ(storage->Storage_Connect(nullptr), S_OK);
         EXPECT_TRUE(storage->HasUserHierarchyLevel());
         EXPECT_EQ(bus->GetLog("open").size(), 1u);
         EXPECT_EQ(bus->GetLog("levels"),
                   (Lines{"levels reset", "levels 1 -> yes", "levels reset", "levels 1 -> yes"}));
     }},
    {"NoInstrumentAtConnect",
     [](SimulatedBus& bus) {
         // No instrument is on the bus. For each class the connect answers E_FAIL, sends one
         // notification naming that class's filer, asks for no level, and leaves
         // "connectionFailure" at "7". The log is cleared for each class so each sees only its own
         // lines.
         for (const char* className : {"CBrevikStorage", "CCaldrixStorage"})
         {
             SCOPED_TRACE(className);
             bus->ClearLog();
             std::unique_ptr<CMVStorageDevice> storage = Made(className, L"port=USB");
             EXPECT_EQ(storage->Storage_Connect(nullptr), E_FAIL);
             const std::string filer =
                 std::string(className) == "CBrevikStorage" ? "CMVCommBrevikFiler" : "CMVCommCaldrixFiler";
             EXPECT_EQ(bus->GetLog("notify"), (Lines{"notify 7 \"" + filer + "\" \"\""}));
             EXPECT_EQ(bus->GetLog("levels"), Lines{});
             EXPECT_EQ(storage->GetMetaText(nullptr, L"connectionFailure"), L"7");
         }
     }},
};

class CaldrixStoragesTest : public testing::TestWithParam<StorageCase>
{
protected:
    // Declared before the module, so the bus is built before the module loads and destroyed after
    // the module is released.
    SimulatedBus m_bus;
    DeviceModule m_module{CALDRIX_MODULE};
};
} // namespace

TEST_P(CaldrixStoragesTest, EdgeCase)
{
    ASSERT_TRUE(m_module.IsLoaded());
    GetParam().run(m_bus);
    // Runs after the case's lambda has returned, so the storages it held in locals are already
    // destroyed.
    EXPECT_EQ(m_module.CanUnloadNow(), TRUE) << "every storage is gone";
}

INSTANTIATE_TEST_SUITE_P(Storages, CaldrixStoragesTest, testing::ValuesIn(storageCases),
                         [](const testing::TestParamInfo<StorageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CaldrixStorageReasonsTest, NoStorageTellsWhy)
{
    struct Case
    {
        const char* name;
        bool driver;
        bool unusableInstrument;
        int reason;
    };
    // Each row runs on a fresh bus for both classes, and the listing storage itself reports the
    // reason. A missing driver is expected to give 8 whether or not an unusable instrument is
    // present, and Storage_GetList still answers true with nothing listed.
    const Case cases[] = {
        {"nothing connected", true, false, 5},
        {"no driver", false, false, 8},
        {"no driver, unusable instrument", false, true, 8},
        {"unusable instrument", true, true, 10},
    };
    DeviceModule module(CALDRIX_MODULE);
    ASSERT_TRUE(module.IsLoaded());
    for (const Case& c : cases)
    {
        for (const char* className : {"CBrevikStorage", "CCaldrixStorage"})
        {
            SCOPED_TRACE(std::string(c.name) + ", " + className);
            SimulatedBus bus;
            bus->SetDriver(c.driver);
            if (c.unusableInstrument)
            {
                bus.Add(vendor, brevikProduct, {}, {.usable = false});
                bus.Add(vendor, caldrixProduct, {}, {.usable = false});
            }
            std::unique_ptr<CMVStorageDevice> storage = CreateStorage(className);
            ASSERT_NE(storage, nullptr);
            CMVStorageList list;
            EXPECT_TRUE(storage->Storage_GetList(nullptr, list));
            EXPECT_EQ(storage->GetMetaText(nullptr, L"connectionFailure"),
                      std::to_wstring(c.reason));
            EXPECT_EQ(Settings(storage.get()), L"port=USB");
            EXPECT_EQ(storage->GetMetaText(nullptr, L"connectionProperty"), L"");
            EXPECT_EQ(storage->GetMetaText(nullptr, L"className"),
                      QString::fromLatin1(className).toStdWString());
        }
    }
}

TEST(CaldrixStorageNamesTest, JobStringsNeverSplitOrReplaceAFile)
{
    DeviceModule module(CALDRIX_MODULE);
    ASSERT_TRUE(module.IsLoaded());
    SimulatedBus bus;
    // Two files already hold the job-string name and its " (1)" form, so the second create below
    // must take the next free suffix.
    bus.Add(vendor, brevikProduct,
            {{"Works_A#%Line_1#%Bed.flat", "old"}, {"Works_A#%Line_1#%Bed (1).flat", "older"}},
            {.userHierarchyLevel = false});
    std::unique_ptr<CMVStorageDevice> storage = Made("CBrevikStorage", L"port=USB");
    ASSERT_EQ(storage->Storage_Connect(nullptr), S_OK);
    const QString local = bus.MakeFolder(QStringLiteral("local")) + QStringLiteral("/Bed.v2.flat");
    {
        QFile file(local);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("new");
    }
    CMVMetaValueList metas;
    CMVMetaValueList::GetMetaValue(metas, L"fileName")->SetText(L"Bed.v2.flat", -1);
    CMVMetaValueList::GetMetaValue(metas, L"company")->SetText(L"Works#%A", -1);
    CMVMetaValueList::GetMetaValue(metas, L"plant")->SetText(L"Line/1", -1);
    const CMVStorageItem* created = nullptr;
    // The company "Works#%A" and the plant "Line/1" become "Works_A" and "Line_1", joined by "#%"
    // ahead of the file name, while the company meta keeps its text as given.
    ASSERT_EQ(storage->Item_Create(nullptr, local.toStdWString(), metas, &created), S_OK);
    // "#%" and "/" in a job string become "_"; the stem keeps its inner dot.
    EXPECT_EQ(storage->GetMetaText(created, L"fileName"), L"Works_A#%Line_1#%Bed.v2.flat");
    EXPECT_EQ(storage->GetMetaText(created, L"company"), L"Works#%A");

    CMVMetaValueList again;
    CMVMetaValueList::GetMetaValue(again, L"fileName")->SetText(L"Bed.flat", -1);
    CMVMetaValueList::GetMetaValue(again, L"company")->SetText(L"Works#%A", -1);
    CMVMetaValueList::GetMetaValue(again, L"plant")->SetText(L"Line/1", -1);
    // Both the plain name and " (1)" exist, so this create gets " (2)". The older files keep their
    // contents, and the file created first still holds "new".
    ASSERT_EQ(storage->Item_Create(nullptr, local.toStdWString(), again, &created), S_OK);
    EXPECT_EQ(storage->GetMetaText(created, L"fileName"), L"Works_A#%Line_1#%Bed (2).flat");
    const SimulatedBus::Files files = SimulatedBus::Read(bus->GetInstrument(0).GetSettings().folder);
    EXPECT_EQ(files.at(QStringLiteral("Works_A#%Line_1#%Bed.flat")), "old");
    EXPECT_EQ(files.at(QStringLiteral("Works_A#%Line_1#%Bed (1).flat")), "older");
    EXPECT_EQ(files.at(QStringLiteral("Works_A#%Line_1#%Bed (2).flat")), "new");
    EXPECT_EQ(files.at(QStringLiteral("Works_A#%Line_1#%Bed.v2.flat")), "new");
}
