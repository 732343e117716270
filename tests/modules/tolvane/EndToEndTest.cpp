/*
 * Runs the module's storage device end to end against a simulated bus. Plug adds one instrument
 * with two files, lets a storage made by the module list it, and connects the listed storage. The
 * tests then list, read, write and delete items, and they compare the instrument folder and a
 * local host folder by name and content. Every test calls Plug first, because List, Local,
 * WriteLocal and Describe use the m_storage and m_local it sets. The failure cases make the
 * instrument vanish after a number of requests, or refuse reads, writes and deletes, and they
 * check what GetFailure reports.
 */
#include "CMVMetaValueList.h"
#include "CMVStorageItem.h"
#include "TolvaneModule.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{
// The first name joins user hierarchy, company and file with "#%"; with userHierarchyLevel on, the
// first test reads userHierarchy U1 and name Pump from it, while Fan.abc has no such parts.
const SimulatedBus::Files instrumentFiles = {{"U1#%Works#%Pump.abc", "pump job"},
                                             {"Fan.abc", "fan job"}};

// The host's road: the storage created by name lists the instrument, the
// storage it made connects, and the files are listed, read, written and
// deleted; downloads go to paths the host makes.
class EndToEndTest : public TolvaneTest
{
protected:
    void Plug(SSimulatedInstrument settings = {})
    {
        // Forced on for every plug, whatever a test passes, since Describe and all expected names
        // use the hierarchy form.
        settings.userHierarchyLevel = true;
        m_folder = m_bus.Add(usbVendor, usbProduct, instrumentFiles, settings).GetSettings().folder;
        m_local = m_bus.MakeFolder("host");
        // This storage only enumerates and is dropped at the end of Plug; the item it lists is the
        // one connected and kept.
        std::unique_ptr<CMVStorageDevice> enumerating = TolvaneModule::CreateStorage();
        // Storage_GetList returns zero on success, hence ASSERT_FALSE.
        ASSERT_FALSE(enumerating->Storage_GetList(nullptr, m_list));
        ASSERT_EQ(m_list.size(), 1u);
        // m_storage borrows the object owned by m_list, so it stays valid only while m_list holds
        // it.
        m_storage = dynamic_cast<CMVStorageDevice*>(m_list.front().get());
        ASSERT_NE(m_storage, nullptr);
        ASSERT_EQ(m_storage->Storage_Connect(nullptr), S_OK);
    }

    // The listed items by "fileName".
    std::map<CMVString, const CMVStorageItem*> List()
    {
        std::map<CMVString, const CMVStorageItem*> items;
        const CMVStorageItem* item = nullptr;
        // Item_Begin gives the first item, and Item_Next walks on until it returns null; a
        // repeated fileName would keep only the last item in the map.
        EXPECT_EQ(m_storage->Item_Begin(nullptr, item), S_OK);
        for (; item; item = m_storage->Item_Next(item))
            items[m_storage->GetMetaText(item, L"fileName")] = item;
        return items;
    }

    CMVString Local(const QString& name) const
    {
        return QDir(m_local).filePath(name).toStdWString();
    }

    void WriteLocal(const QString& name, const QByteArray& content) const
    {
        QFile file(QDir(m_local).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Host metas for a file to write to the instrument.
    static void Describe(CMVMetaValueList& metas)
    {
        CMVMetaValueList::GetMetaValue(metas, L"fileName")->SetText(L"Pump.abc", -1);
        CMVMetaValueList::GetMetaValue(metas, L"name")->SetText(L"Pump", -1);
        CMVMetaValueList::GetMetaValue(metas, L"userHierarchy")->SetText(L"U1", -1);
        CMVMetaValueList::GetMetaValue(metas, L"company")->SetText(L"Works", -1);
    }

    CMVStorageList m_list;
    CMVStorageDevice* m_storage = nullptr;
    QString m_folder;
    QString m_local;
};
} // namespace

TEST_F(EndToEndTest, ListReadWriteAndDelete)
{
    Plug();
    std::map<CMVString, const CMVStorageItem*> items = List();
    ASSERT_EQ(items.size(), 2u);
    const CMVStorageItem* pump = items[L"U1#%Works#%Pump.abc"];
    ASSERT_NE(pump, nullptr);
    CMVMetaValueList wanted;
    CMVMetaValueList::GetMetaValue(wanted, L"userHierarchy");
    CMVMetaValueList::GetMetaValue(wanted, L"name");
    EXPECT_EQ(m_storage->Meta_Get(nullptr, pump, wanted), S_OK);
    EXPECT_EQ(wanted.GetAt(0).ToString(false), L"U1");
    EXPECT_EQ(wanted.GetAt(1).ToString(false), L"Pump");
    EXPECT_EQ(m_storage->GetMetaText(items[L"Fan.abc"], L"name"), L"Fan");

    // Downloading to a host path leaves the local folder holding just that file, with the
    // instrument's content.
    EXPECT_EQ(m_storage->Item_Get(nullptr, pump, Local("download.tmp")), S_OK);
    EXPECT_EQ(SimulatedBus::Read(m_local), (SimulatedBus::Files{{"download.tmp", "pump job"}}));

    CMVMetaValueList metas;
    Describe(metas);
    const CMVStorageItem* created = nullptr;
    // Pump.abc with the same hierarchy and company collides with the listed file, so the
    // instrument stores "Pump (1).abc", and the changed fileName and name are written back into
    // metas.
    EXPECT_EQ(m_storage->Item_Create(nullptr, Local("download.tmp"), metas, &created), S_OK);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(m_storage->GetMetaText(created, L"fileName"), L"U1#%Works#%Pump (1).abc");
    EXPECT_EQ(CMVMetaValueList::Find(metas, L"fileName")->ToString(false),
              L"U1#%Works#%Pump (1).abc");
    EXPECT_EQ(CMVMetaValueList::Find(metas, L"name")->ToString(false), L"Pump (1)");

    // Deleting Fan leaves the original and the copy, both with the downloaded bytes.
    EXPECT_EQ(m_storage->Item_Delete(nullptr, items[L"Fan.abc"]), S_OK);
    EXPECT_EQ(SimulatedBus::Read(m_folder),
              (SimulatedBus::Files{{"U1#%Works#%Pump (1).abc", "pump job"},
                                   {"U1#%Works#%Pump.abc", "pump job"}}));
    // Fan is gone and the created copy now lists, so the count is again two.
    EXPECT_EQ(List().size(), 2u);
}

TEST_F(EndToEndTest, UnsafeNamesStayInTheInstrumentsFolder)
{
    Plug();
    WriteLocal("job.tmp", "job");
    CMVMetaValueList metas;
    Describe(metas);
    // Company "../.." and a fileName with "..", a backslash, "#%" and "/" must not climb out of
    // the instrument's folder.
    CMVMetaValueList::GetMetaValue(metas, L"company")->SetText(L"../..", -1);
    CMVMetaValueList::GetMetaValue(metas, L"fileName")->SetText(L"..\\x#%/Pump.abc", -1);
    EXPECT_EQ(m_storage->Item_Create(nullptr, Local("job.tmp"), metas, nullptr), S_OK);
    SimulatedBus::Files expected = instrumentFiles;
    // The expected stored name after those parts are replaced.
    expected["U1#%___#%_Pump.abc"] = "job";
    EXPECT_EQ(SimulatedBus::Read(m_folder), expected);
    // Reading the bus root finds no files, so nothing was written beside the instrument or host
    // folders.
    EXPECT_EQ(SimulatedBus::Read(m_bus.Path("")), SimulatedBus::Files{});
}

TEST_F(EndToEndTest, InstrumentThatVanishesWhileWritingLeavesItsFiles)
{
    // It serves the listing and the two name tests, and is gone for the write.
    Plug({.vanishAfter = 3});
    std::map<CMVString, const CMVStorageItem*> items = List();
    WriteLocal("job.tmp", "job");
    CMVMetaValueList metas;
    Describe(metas);
    const CMVStorageItem* created = nullptr;
    EXPECT_EQ(m_storage->Item_Create(nullptr, Local("job.tmp"), metas, &created), E_FAIL);
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(m_storage->GetFailure().GetReason(), CMVCommunicationFailure::ReasonLost);
    EXPECT_EQ(m_storage->GetFailure().GetDetail(),
              L"The instrument was disconnected. File: \"U1#%Works#%Pump (1).abc\".");
    // One store request of the three bytes of "job", answered as lost.
    EXPECT_EQ(m_bus->GetLog("store"),
              (std::vector<std::string>{R"(store 1 "U1#%Works#%Pump (1).abc" 3 bytes -> lost)"}));

    // Reading afterwards fails too and makes no local file.
    EXPECT_EQ(m_storage->Item_Get(nullptr, items[L"Fan.abc"], Local("fan.tmp")), E_FAIL);
    EXPECT_EQ(m_storage->GetFailure().GetReason(), CMVCommunicationFailure::ReasonLost);
    // Once lost, the instrument cannot be connected again.
    EXPECT_EQ(m_storage->Storage_Connect(nullptr), E_FAIL);
    // Both sides are unchanged: no fan.tmp was made and the instrument kept its files.
    EXPECT_EQ(SimulatedBus::Read(m_folder), instrumentFiles);
    EXPECT_EQ(SimulatedBus::Read(m_local), (SimulatedBus::Files{{"job.tmp", "job"}}));
}

TEST_F(EndToEndTest, RefusedTransfersLeaveBothSidesAsTheyWere)
{
    // Every read, write and delete is refused while listing still works.
    Plug({.failRead = true, .failWrite = true, .failDelete = true});
    std::map<CMVString, const CMVStorageItem*> items = List();
    EXPECT_EQ(m_storage->Item_Get(nullptr, items[L"Fan.abc"], Local("fan.tmp")), E_FAIL);
    // Refused, as opposed to ReasonLost for an instrument that vanished.
    EXPECT_EQ(m_storage->GetFailure().GetReason(), CMVCommunicationFailure::ReasonRefused);
    EXPECT_EQ(m_storage->Item_Delete(nullptr, items[L"Fan.abc"]), E_FAIL);
    EXPECT_EQ(m_storage->GetFailure().GetReason(), CMVCommunicationFailure::ReasonRefused);
    EXPECT_EQ(SimulatedBus::Read(m_folder), instrumentFiles);
    // A refused read leaves no partial download behind.
    EXPECT_TRUE(SimulatedBus::Read(m_local).empty());
    // The refused items stay listed.
    EXPECT_EQ(m_storage->Item_Next(items[L"Fan.abc"]), items[L"U1#%Works#%Pump.abc"]);
}
