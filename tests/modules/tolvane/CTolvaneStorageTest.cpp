/*
 * Tests CTolvaneStorage through TolvaneModule helpers and the TolvaneTest fixture, which supplies
 * a module and a SimulatedBus. The tests cover how live storages keep the module loaded, how
 * enumeration builds one storage per instrument in USB-then-USBL order, and which failure reason
 * an empty enumeration reports. They also check how the settings text picks the instrument
 * identity, how an index past the remaining instruments falls back to the last one, and how a
 * storage keeps or drops its filer across Storage_Connect.
 */
#include "CMVMetaValueList.h"
#include "CMVStorageHelper.h"
#include "CSwitchRegistry.h"
#include "CTrace.h"
#include "TolvaneModule.h"

#include <gtest/gtest.h>

namespace
{
using Lines = std::vector<std::string>;

// One restart line like this is expected for each storage that enumeration builds.
const char restartLine[] = R"(restart "TOLVANE on USB\\0x1584\0x4100")";
// The features meta holds this list whether or not an instrument answered.
const wchar_t allFeatures[] = L"2000,2001,2002,2005,2006,2009,2010,2011,2015,2017,2021";

CMVString Settings(CMVStorage* storage)
{
    CMVMetaValue value(L"settings");
    // Gives "(none)" when the storage has no settings meta.
    return CMVStorageHelper::GetStorageMeta(storage, value) ? value.ToString(false)
                                                            : CMVString(L"(none)");
}

CMVStorageDevice* Device(const std::unique_ptr<CMVStorage>& storage)
{
    return dynamic_cast<CMVStorageDevice*>(storage.get());
}

using CTolvaneStorageTest = TolvaneTest;
} // namespace

TEST_F(CTolvaneStorageTest, CreatedByNameItLocksTheModule)
{
    // The module can unload only while no storage object is alive.
    EXPECT_EQ(m_module.CanUnloadNow(), TRUE);
    std::unique_ptr<CMVStorageDevice> storage = TolvaneModule::CreateStorage();
    ASSERT_NE(storage, nullptr);
    EXPECT_STREQ(storage->GetRuntimeClass()->m_lpszClassName, "CTolvaneStorage");
    EXPECT_EQ(storage->GetRuntimeClass()->m_wSchema, 0x80000001u);
    EXPECT_TRUE(storage->IsKindOf(RUNTIME_CLASS(CMVStorageDevice)));
    EXPECT_EQ(m_module.CanUnloadNow(), FALSE);
    CMVStorage* created = nullptr;
    EXPECT_EQ(storage->Storage_Create(nullptr, L"port=USB", created), S_OK);
    std::unique_ptr<CMVStorage> owned(created);
    storage.reset();
    // The storage made by Storage_Create keeps the module locked even after the factory storage is
    // gone.
    EXPECT_EQ(m_module.CanUnloadNow(), FALSE);
    owned.reset();
    EXPECT_EQ(m_module.CanUnloadNow(), TRUE);
}

TEST_F(CTolvaneStorageTest, OneStorageForEachInstrumentOfEitherIdentity)
{
    m_bus.Add(usblVendor, usblProduct);
    m_bus.Add(usbVendor, usbProduct);
    std::wstring trace;
    Diagnostics::CSwitchRegistry::SetLevel(L"CTolvaneStorage", 3);
    Diagnostics::GetDiagTrace().SetWriter([&trace](const std::wstring& text) { trace += text; });
    std::unique_ptr<CMVStorageDevice> enumerating = TolvaneModule::CreateStorage();
    CMVStorageList list;
    // Storage_GetList returns false here, where it found storages, and true in NoStorageTellsWhy,
    // where the list stays empty.
    EXPECT_FALSE(enumerating->Storage_GetList(nullptr, list));
    Diagnostics::GetDiagTrace().SetWriter(nullptr);
    Diagnostics::CSwitchRegistry::Clear();

    ASSERT_EQ(list.size(), 2u);
    // The USB storage comes first even though the USBL instrument was added to the bus first.
    EXPECT_EQ(Settings(list[0].get()), L"port=USB");
    EXPECT_EQ(Settings(list[1].get()), L"port=USBL");
    for (const auto& storage : list)
        EXPECT_EQ(Device(storage)->GetMetaText(nullptr, L"connectionProperty"), L"");
    EXPECT_EQ(m_bus->GetLog("restart"), (Lines{restartLine, restartLine}));
    EXPECT_NE(trace.find(L": Info: CTolvaneStorage: Storage_GetList - I see 1 device, trying to "
                         L"connect them all ...\n"),
              std::wstring::npos);
    EXPECT_NE(trace.find(L": Info: CTolvaneStorage: Init OK, adding storage\n"),
              std::wstring::npos);
    // The enumerating storage keeps no metas of its own when it found some.
    EXPECT_EQ(Settings(enumerating.get()), L"(none)");

    m_bus->ClearLog();
    for (const auto& storage : list)
        EXPECT_EQ(storage->Storage_Connect(nullptr), S_OK);
    EXPECT_EQ(m_bus->GetLog("open"), (Lines{"open 1584:4100 in 82 out 01 index 0 -> 1",
                                            "open 0C9F:0001 in 82 out 01 index 0 -> 2"}));
}

TEST_F(CTolvaneStorageTest, NoStorageTellsWhy)
{
    struct Case
    {
        const char* name;
        bool driver;
        bool unusableInstrument;
        bool usableInstrument;
        int reason;
    };
    // A missing driver gives reason 8 even when a usable instrument is present; only with a driver
    // does an unusable instrument give 10 rather than 5.
    const Case cases[] = {
        {"nothing connected", true, false, false, 5},
        {"no driver", false, false, true, 8},
        {"no driver, unusable instrument", false, true, false, 8},
        {"unusable instrument", true, true, false, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SimulatedBus bus;
        bus->SetDriver(c.driver);
        if (c.unusableInstrument)
            bus.Add(usblVendor, usblProduct, {}, {.usable = false});
        if (c.usableInstrument)
            bus.Add(usbVendor, usbProduct);
        std::unique_ptr<CMVStorageDevice> storage = TolvaneModule::CreateStorage();
        CMVStorageList list;
        EXPECT_TRUE(storage->Storage_GetList(nullptr, list));
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(storage->GetMetaText(nullptr, L"connectionFailure"), std::to_wstring(c.reason));
        // After an empty enumeration the storage still keeps the default settings and identity
        // metas.
        EXPECT_EQ(Settings(storage.get()), L"port=USB");
        EXPECT_EQ(storage->GetMetaText(nullptr, L"connectionProperty"), L"");
        EXPECT_EQ(storage->GetMetaText(nullptr, L"deviceName"), L"TOLVANE");
        EXPECT_EQ(storage->GetMetaText(nullptr, L"className"), L"CTolvaneStorage");
    }
}

TEST_F(CTolvaneStorageTest, SettingsChooseTheKind)
{
    struct Case
    {
        const wchar_t* settings;
        const char* opened;
    };
    // Only uppercase USBL anywhere in the text picks the 0C9F:0001 identity, while lowercase or
    // empty settings fall back to USB. The ids run 1 to 5 because ClearLog resets the log but not
    // the connection counter.
    const Case cases[] = {
        {L"port=USBL", "open 0C9F:0001 in 82 out 01 index 0 -> 1"},
        {L"port=USB", "open 1584:4100 in 82 out 01 index 0 -> 2"},
        {L"USBL at the end", "open 0C9F:0001 in 82 out 01 index 0 -> 3"},
        {L"port=usbl", "open 1584:4100 in 82 out 01 index 0 -> 4"},
        {L"", "open 1584:4100 in 82 out 01 index 0 -> 5"},
    };
    m_bus.Add(usbVendor, usbProduct);
    m_bus.Add(usblVendor, usblProduct);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.settings));
        m_bus->ClearLog();
        std::unique_ptr<CMVStorageDevice> storage = TolvaneModule::Connected(c.settings);
        ASSERT_NE(storage, nullptr);
        // The settings meta keeps the text exactly as given.
        EXPECT_EQ(Settings(storage.get()), c.settings);
        EXPECT_EQ(m_bus->GetLog("open"), (Lines{c.opened}));
    }
}

TEST_F(CTolvaneStorageTest, IndexBeyondTheInstrumentsConnectsToTheLast)
{
    for (int i = 0; i < 4; ++i)
        m_bus.Add(usbVendor, usbProduct);
    std::unique_ptr<CMVStorageDevice> enumerating = TolvaneModule::CreateStorage();
    CMVStorageList list;
    enumerating->Storage_GetList(nullptr, list);
    ASSERT_EQ(list.size(), 4u);
    // Unplugging leaves two instruments, at indices 0 and 1, so the fourth storage's index is
    // beyond them.
    m_bus->GetInstrument(2).Unplug();
    m_bus->GetInstrument(3).Unplug();
    m_bus->ClearLog();
    EXPECT_EQ(list[3]->Storage_Connect(nullptr), S_OK);
    // The open uses index 1, the last remaining instrument, and id 1 shows that enumeration opened
    // no connection.
    EXPECT_EQ(m_bus->GetLog("open"), (Lines{"open 1584:4100 in 82 out 01 index 1 -> 1"}));
}

TEST_F(CTolvaneStorageTest, ConnectedStorage)
{
    m_bus.Add(usbVendor, usbProduct);
    std::unique_ptr<CMVStorageDevice> storage = TolvaneModule::Connected(L"port=USB");
    EXPECT_EQ(storage->Storage_Connect(nullptr), S_OK);
    EXPECT_EQ(storage->GetMetaText(nullptr, L"connectionFailure"), L"0");
    EXPECT_EQ(storage->GetMetaText(nullptr, L"connectionFailureText"), L"");
    EXPECT_EQ(storage->GetMetaText(nullptr, L"features"), allFeatures);
    // A storage that holds its filer makes no second one.
    EXPECT_EQ(m_bus->GetLog("open").size(), 1u);
    EXPECT_EQ(m_bus->GetLog("alive"), (Lines{"alive 1 -> yes"}));
}

TEST_F(CTolvaneStorageTest, NoInstrumentOfItsKindAtConnect)
{
    m_bus.Add(usblVendor, usblProduct);
    std::unique_ptr<CMVStorageDevice> storage = TolvaneModule::Connected(L"port=USB");
    // No instrument has the USB identity, so no open is tried at all and reason 7 is notified
    // straight away.
    EXPECT_EQ(m_bus->GetLog("open"), Lines{});
    EXPECT_EQ(m_bus->GetLog("notify"), (Lines{R"(notify 7 "CMVCommTolvaneFiler" "")"}));
    EXPECT_EQ(storage->GetMetaText(nullptr, L"connectionFailure"), L"7");
    EXPECT_EQ(storage->GetMetaText(nullptr, L"connectionFailureText"),
              L"port=USB: The instrument is not connected.");
    EXPECT_EQ(storage->GetMetaText(nullptr, L"features"), allFeatures);
    EXPECT_EQ(storage->Storage_Connect(nullptr), E_FAIL);
}

TEST_F(CTolvaneStorageTest, InstrumentThatNeverAnswersLeavesNoFiler)
{
    m_bus.Add(usbVendor, usbProduct, {}, {.handshakeFailures = SSimulatedInstrument::NEVER});
    std::unique_ptr<CMVStorageDevice> storage = TolvaneModule::Connected(L"port=USB");
    EXPECT_EQ(storage->Storage_Connect(nullptr), E_FAIL);
    // Thirty opens are two rounds of fifteen tries, one from Connected and one from
    // Storage_Connect, because the first failed filer was not kept.
    EXPECT_EQ(m_bus->GetLog("open").size(), 30u);
    EXPECT_EQ(storage->GetMetaText(nullptr, L"connectionFailure"), L"6");
    EXPECT_FALSE(storage->HasUserHierarchyLevel());
    const CMVStorageItem* first = nullptr;
    // Without a filer, item access fails and changes the reason to not connected.
    EXPECT_EQ(storage->Item_Begin(nullptr, first), E_FAIL);
    EXPECT_EQ(storage->GetFailure().GetReason(), CMVCommunicationFailure::ReasonNotConnected);
}
