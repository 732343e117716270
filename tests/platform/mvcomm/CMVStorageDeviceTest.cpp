/*
 * Checks CMVStorageDevice, through TestStorage, against a SimulatedBus instrument whose files live
 * in a real folder. Items come from a listing that Item_Begin starts and Item_Next walks.
 * Item_Get, Item_Delete and Item_Create work on listed items and local files. Failures return
 * E_FAIL or E_INVALIDARG and leave a CMVCommunicationFailure that gives a reason, source and
 * detail. Item_Create appends "~" when a name is taken and fails with ReasonNoFreeName when no
 * free name is left. Each result is checked by reading the instrument's folder back.
 */
#include "CMVMetaValueList.h"
#include "CMVStorageItem.h"
#include "SimulatedBus.h"
#include "TestStorage.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace
{
using Lines = std::vector<std::string>;

// The two files have contents "fan" and "pump" and are listed as Fan.abc, then Pump.abc.
const SimulatedBus::Files pumpAndFan = {{"Fan.abc", "fan"}, {"Pump.abc", "pump"}};

// A storage connected to one simulated instrument holding two files.
class CMVStorageDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Adds an instrument holding pumpAndFan and keeps its folder, so the instrument's side can
        // be read back directly.
        m_folder = m_bus.Add(0x1584, 0x4100, pumpAndFan).GetSettings().folder;
        // m_local is a separate folder that stands for the host's own disk.
        m_local = m_bus.MakeFolder("local");
        ASSERT_TRUE(m_storage.Connect());
    }

    // The items' file names after a new listing.
    std::vector<CMVString> List()
    {
        std::vector<CMVString> names;
        const CMVStorageItem* item = nullptr;
        // Item_Begin starts a new listing and hands back its first item, or null. The loop stops
        // when Item_Next returns null.
        EXPECT_EQ(m_storage.Item_Begin(nullptr, item), S_OK);
        for (; item; item = m_storage.Item_Next(item))
            names.push_back(m_storage.GetMetaText(item, L"fileName"));
        return names;
    }

    const CMVStorageItem* Listed(int index)
    {
        const CMVStorageItem* item = nullptr;
        m_storage.Item_Begin(nullptr, item);
        // Listed starts a fresh listing on each call and walks index steps from its first item. It
        // returns null when the listing is shorter than that.
        for (; item && index > 0; --index)
            item = m_storage.Item_Next(item);
        return item;
    }

    CMVString LocalPath(const QString& name) const
    {
        return QDir(m_local).filePath(name).toStdWString();
    }

    void WriteLocal(const QString& name, const QByteArray& content)
    {
        QFile file(QDir(m_local).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    SimulatedBus m_bus;
    QString m_folder;
    QString m_local;
    TestStorage m_storage;
};
} // namespace

TEST_F(CMVStorageDeviceTest, ListsTheInstrumentsFilesWithTheirMetas)
{
    EXPECT_EQ(m_storage.Storage_Connect(nullptr), S_OK);
    EXPECT_EQ(List(), (std::vector<CMVString>{L"Fan.abc", L"Pump.abc"}));
    const CMVStorageItem* pump = Listed(1);
    CMVMetaValueList wanted;
    CMVMetaValueList::GetMetaValue(wanted, L"name");
    // Meta_Get fills only the names the item knows. The item has no company, so the preset text
    // "kept" survives.
    CMVMetaValueList::GetMetaValue(wanted, L"company")->SetText(L"kept", -1);
    EXPECT_EQ(m_storage.Meta_Get(nullptr, pump, wanted), S_OK);
    EXPECT_EQ(wanted.GetAt(0).ToString(false), L"Pump.abc");
    EXPECT_EQ(wanted.GetAt(1).ToString(false), L"kept");
    // Item_Next of null returns null and does not restart the listing.
    EXPECT_EQ(m_storage.Item_Next(nullptr), nullptr);
}

TEST_F(CMVStorageDeviceTest, ReadsAFileToALocalPath)
{
    const CMVString target = LocalPath("copy.abc");
    EXPECT_EQ(m_storage.Item_Get(nullptr, Listed(1), target), S_OK);
    EXPECT_EQ(SimulatedBus::Read(m_local), (SimulatedBus::Files{{"copy.abc", "pump"}}));
}

TEST_F(CMVStorageDeviceTest, WritesUnderTheNameMakeUniqueFileNameAnswers)
{
    WriteLocal("Pump.abc", "new pump");
    CMVMetaValueList metas;
    const CMVStorageItem* created = nullptr;
    // With empty metas, the name comes from the local file. Pump.abc is already taken on the
    // instrument, so the copy goes to Pump.abc~ and the original stays as it was.
    EXPECT_EQ(m_storage.Item_Create(nullptr, LocalPath("Pump.abc"), metas, &created), S_OK);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(m_storage.GetMetaText(created, L"fileName"), L"Pump.abc~");

    // The metas' "fileName" wins over the local file's name.
    CMVMetaValueList::GetMetaValue(metas, L"fileName")->SetText(L"Motor.abc", -1);
    CMVMetaValueList::GetMetaValue(metas, L"company")->SetText(L"Works", -1);
    // Motor.abc is free, so no "~" is added, and the company from the metas is stored on the new
    // item.
    EXPECT_EQ(m_storage.Item_Create(nullptr, LocalPath("Pump.abc"), metas, &created), S_OK);
    EXPECT_EQ(m_storage.GetMetaText(created, L"fileName"), L"Motor.abc");
    EXPECT_EQ(m_storage.GetMetaText(created, L"company"), L"Works");
    EXPECT_EQ(SimulatedBus::Read(m_folder),
              (SimulatedBus::Files{{"Fan.abc", "fan"},
                                   {"Motor.abc", "new pump"},
                                   {"Pump.abc", "pump"},
                                   {"Pump.abc~", "new pump"}}));
}

// A storage whose rival, a second host on the same instrument, writes under
// the same name between this storage's free-name search and its write.
class RacedStorage : public TestStorage
{
public:
    explicit RacedStorage(std::function<void()> rival) : m_rival(std::move(rival)) {}

    // Lets the base choose a free name, then runs the rival before returning that name. This
    // places the rival's write between the search and this storage's own write.
    CMVString MakeUniqueFileName(CMVStorageItem* item, CMVMetaValueList& list,
                                 CMVString& fileName) override
    {
        const CMVString name = TestStorage::MakeUniqueFileName(item, list, fileName);
        // std::exchange leaves m_rival empty, so the rival runs only on the first call.
        if (std::function<void()> rival = std::exchange(m_rival, {}))
            rival();
        return name;
    }

private:
    std::function<void()> m_rival;
};

TEST_F(CMVStorageDeviceTest, StoragesRacingForOneNameKeepBothFiles)
{
    WriteLocal("first.abc", "first");
    WriteLocal("second.abc", "second");
    // The rival writes second.abc as Gear.abc through m_storage, after raced has already found
    // Gear.abc free.
    RacedStorage raced([this] {
        CMVMetaValueList metas;
        CMVMetaValueList::GetMetaValue(metas, L"fileName")->SetText(L"Gear.abc", -1);
        EXPECT_EQ(m_storage.Item_Create(nullptr, LocalPath("second.abc"), metas, nullptr), S_OK);
    });
    ASSERT_TRUE(raced.Connect());
    CMVMetaValueList metas;
    CMVMetaValueList::GetMetaValue(metas, L"fileName")->SetText(L"Gear.abc", -1);
    const CMVStorageItem* created = nullptr;
    EXPECT_EQ(raced.Item_Create(nullptr, LocalPath("first.abc"), metas, &created), S_OK);
    ASSERT_NE(created, nullptr);
    // When raced writes, it finds Gear.abc taken and falls back to Gear.abc~, so the rival's file
    // is not overwritten.
    EXPECT_EQ(raced.GetMetaText(created, L"fileName"), L"Gear.abc~");
    EXPECT_EQ(SimulatedBus::Read(m_folder), (SimulatedBus::Files{{"Fan.abc", "fan"},
                                                                 {"Gear.abc", "second"},
                                                                 {"Gear.abc~", "first"},
                                                                 {"Pump.abc", "pump"}}));
}

TEST_F(CMVStorageDeviceTest, NoFreeNameWritesNothing)
{
    WriteLocal("Fan.abc", "new fan");
    CMVMetaValueList metas;
    // Each of the first two copies of Fan.abc gets a new name, bringing the folder to four files.
    for (int copy = 0; copy < 2; ++copy)
        EXPECT_EQ(m_storage.Item_Create(nullptr, LocalPath("Fan.abc"), metas, nullptr), S_OK);
    // created starts as a non-null dummy, which shows that a failed Item_Create resets it to null.
    const CMVStorageItem* created = reinterpret_cast<const CMVStorageItem*>(&metas);
    EXPECT_EQ(m_storage.Item_Create(nullptr, LocalPath("Fan.abc"), metas, &created), E_FAIL);
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(m_storage.GetFailure().GetReason(), CMVCommunicationFailure::ReasonNoFreeName);
    // The failed call added no fifth file.
    EXPECT_EQ(SimulatedBus::Read(m_folder).size(), 4u);
}

TEST_F(CMVStorageDeviceTest, DeletesAFile)
{
    // Deleting the first listed item, Fan.abc, removes it both from the folder and from the next
    // listing.
    EXPECT_EQ(m_storage.Item_Delete(nullptr, Listed(0)), S_OK);
    EXPECT_EQ(SimulatedBus::Read(m_folder), (SimulatedBus::Files{{"Pump.abc", "pump"}}));
    EXPECT_EQ(List(), (std::vector<CMVString>{L"Pump.abc"}));
}

TEST_F(CMVStorageDeviceTest, ItemsOfNoListingAreRefused)
{
    // An item made outside any listing is rejected as an invalid argument, and so is null. Nothing
    // reaches the local folder.
    const CMVStorageItem stranger;
    EXPECT_EQ(m_storage.Item_Get(nullptr, &stranger, LocalPath("x")), E_INVALIDARG);
    EXPECT_EQ(m_storage.Item_Delete(nullptr, &stranger), E_INVALIDARG);
    EXPECT_EQ(m_storage.Item_Delete(nullptr, nullptr), E_INVALIDARG);
    EXPECT_TRUE(SimulatedBus::Read(m_local).empty());
}

TEST_F(CMVStorageDeviceTest, FailedReadLeavesTheLocalFileAsItWas)
{
    const CMVStorageItem* pump = Listed(1);
    // The file disappears from the instrument after it was listed, so the instrument refuses the
    // read.
    QFile::remove(QDir(m_folder).filePath("Pump.abc"));
    WriteLocal("copy.abc", "before");
    EXPECT_EQ(m_storage.Item_Get(nullptr, pump, LocalPath("copy.abc")), E_FAIL);
    EXPECT_EQ(m_storage.GetFailure().GetReason(), CMVCommunicationFailure::ReasonRefused);
    EXPECT_EQ(m_storage.GetFailure().GetSource(), L"COlbrinFiler::ReadFile");
    EXPECT_EQ(m_storage.GetFailure().GetDetail(),
              L"The instrument refused the file operation. File: \"Pump.abc\".");
    // The existing local copy keeps its old content after the failed read.
    EXPECT_EQ(SimulatedBus::Read(m_local), (SimulatedBus::Files{{"copy.abc", "before"}}));
}

TEST_F(CMVStorageDeviceTest, LocalFilesThatCannotBeUsed)
{
    // A target inside a missing folder and a source that does not exist both fail with
    // ReasonLocalFile. The instrument's folder stays unchanged.
    EXPECT_EQ(m_storage.Item_Get(nullptr, Listed(0), LocalPath("no/such/folder/x.abc")), E_FAIL);
    EXPECT_EQ(m_storage.GetFailure().GetReason(), CMVCommunicationFailure::ReasonLocalFile);
    CMVMetaValueList metas;
    EXPECT_EQ(m_storage.Item_Create(nullptr, LocalPath("missing.abc"), metas, nullptr), E_FAIL);
    EXPECT_EQ(m_storage.GetFailure().GetReason(), CMVCommunicationFailure::ReasonLocalFile);
    EXPECT_EQ(m_storage.GetFailure().GetSource(), L"CMVStorageDevice::Item_Create");
    EXPECT_TRUE(m_storage.GetFailure().GetDetail().starts_with(
        L"The local file \"" + LocalPath("missing.abc") + L"\" cannot be used: "));
    EXPECT_EQ(SimulatedBus::Read(m_folder), pumpAndFan);
}

TEST_F(CMVStorageDeviceTest, WithoutConnectionEveryOperationFails)
{
    const CMVStorageItem* pump = Listed(1);
    m_storage.Storage_Disconnect(nullptr);
    // After Storage_Disconnect, Storage_Connect returns E_FAIL, so the storage stays disconnected
    // for the rest of this test.
    EXPECT_EQ(m_storage.Storage_Connect(nullptr), E_FAIL);
    // The items went with the connection.
    EXPECT_EQ(m_storage.Item_Get(nullptr, pump, LocalPath("x")), E_INVALIDARG);
    const CMVStorageItem* first = pump;
    // first is non-null going in, which shows that a failed Item_Begin clears it.
    EXPECT_EQ(m_storage.Item_Begin(nullptr, first), E_FAIL);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(m_storage.GetFailure().GetReason(), CMVCommunicationFailure::ReasonNotConnected);
    EXPECT_EQ(m_storage.GetFailure().GetSource(), L"CMVStorageDevice::Item_Begin");
    WriteLocal("New.abc", "new");
    CMVMetaValueList metas;
    // Without a connection, Item_Create writes nothing to the instrument.
    EXPECT_EQ(m_storage.Item_Create(nullptr, LocalPath("New.abc"), metas, nullptr), E_FAIL);
    EXPECT_EQ(SimulatedBus::Read(m_folder), pumpAndFan);
}

TEST_F(CMVStorageDeviceTest, VanishedInstrument)
{
    // After the instrument is unplugged, the next listing fails with ReasonLost and connecting
    // again also fails. The storage logs exactly one notify entry, naming the failing source and
    // its message.
    m_bus->GetInstrument(0).Unplug();
    const CMVStorageItem* first = nullptr;
    EXPECT_EQ(m_storage.Item_Begin(nullptr, first), E_FAIL);
    EXPECT_EQ(m_storage.GetFailure().GetReason(), CMVCommunicationFailure::ReasonLost);
    EXPECT_EQ(m_storage.Storage_Connect(nullptr), E_FAIL);
    EXPECT_EQ(m_bus->GetLog("notify"),
              (Lines{"notify 12 \"COlbrinFiler::ListFiles\" \"The instrument was disconnected.\""}));
}

TEST_F(CMVStorageDeviceTest, BaseMakesNoStorage)
{
    CMVStorage* out = &m_storage;
    // Calls the base Storage_Create directly. It is not implemented and sets the out pointer to
    // null.
    EXPECT_EQ(m_storage.CMVStorageDevice::Storage_Create(nullptr, L"port=USB", out), E_NOTIMPL);
    EXPECT_EQ(out, nullptr);
}

TEST_F(CMVStorageDeviceTest, DefaultMetasFailureTextAndFeatures)
{
    m_storage.SetDeviceName(L"TEST");
    m_storage.SetClassName(L"TestStorage");
    // UpdateConnectionFailure with code 6 stores a failure text built from the connection string
    // and a message, and its result becomes the connectionFailure meta of 6.
    m_storage.LoadDefaultMeta(nullptr, m_storage.UpdateConnectionFailure(6, L"port=USB"));
    m_storage.InitFeatures(nullptr);
    CMVMetaValueList& metas = m_storage.GetStorageMetas();
    std::vector<CMVString> listing;
    for (int i = 0; i < metas.GetSize(); ++i)
        listing.push_back(metas.GetAt(i).ToString(true));
    // The order of the metas shows that the failure text is stored before the default metas. The
    // features entry comes from InitFeatures.
    EXPECT_EQ(listing, (std::vector<CMVString>{
                           L"connectionFailureText=port=USB: The instrument does not answer.",
                           L"deviceName=TEST", L"className=TestStorage", L"connectionFailure=6",
                           L"features=2000,2015"}));
    // A code of 0 returns 0 and clears the stored failure text.
    EXPECT_EQ(m_storage.UpdateConnectionFailure(0, L"port=USB"), 0);
    EXPECT_EQ(m_storage.GetMetaText(nullptr, L"connectionFailureText"), L"");
}
