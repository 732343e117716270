/*
 * Tests how a storage device turns an item's job strings and name into an instrument file name,
 * reads them back from a file name, and finds a free name on the instrument. The fixture connects
 * two simulated instruments, one with the user-hierarchy level and one without, and checks each
 * case against both. Job strings are joined with "#%", and a user hierarchy is written only when
 * the instrument has that level. Free names count up " (n)" before the extension. The bus log of
 * "has" queries shows which names were probed. Each test first clears that log, so the log holds
 * only the probes made by the call under test.
 */
#include "CMVMetaValueList.h"
#include "CMVStorageItem.h"
#include "TolvaneModule.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{
using Lines = std::vector<std::string>;

// Indexed by job bit: bit 0 is the user hierarchy, bit 4 the train, so a mask's bit order is the
// order of the parts in the composed name.
const wchar_t* const jobNames[] = {L"userHierarchy", L"company", L"plant", L"area", L"train"};
const wchar_t* const jobTexts[] = {L"U1", L"Works", L"P1", L"A1", L"T1"};

// Two connected storages: one on an instrument with the user-hierarchy level
// ("USB"), one on an instrument without it ("USBL").
class DeviceFileNamesTest : public TolvaneTest
{
protected:
    void SetUp() override
    {
        TolvaneTest::SetUp();
        // Only the first instrument gets the level. Its folder is kept so AddFile can place files
        // that the device's "has" query will find.
        m_folder = m_bus.Add(usbVendor, usbProduct, {}, {.userHierarchyLevel = true})
                       .GetSettings()
                       .folder;
        m_bus.Add(usblVendor, usblProduct);
        m_withLevel = TolvaneModule::Connected(L"port=USB");
        m_withoutLevel = TolvaneModule::Connected(L"port=USBL");
        // An ASSERT in SetUp ends the test before its body runs, so no test body runs against
        // wrongly configured storages.
        ASSERT_TRUE(m_withLevel->HasUserHierarchyLevel());
        ASSERT_FALSE(m_withoutLevel->HasUserHierarchyLevel());
    }

    // An item with the job strings whose bit is set in mask, and the name.
    CMVStorageItem& Item(CMVStorageDevice& storage, unsigned mask, const wchar_t* name)
    {
        // Each call replaces the previous item, so a reference returned by an earlier call must
        // not be used after the next call.
        m_item = std::make_unique<CMVStorageItem>();
        for (unsigned job = 0; job < 5; ++job)
            storage.SetMetaText(m_item.get(), jobNames[job], mask & (1u << job) ? jobTexts[job] : L"");
        storage.SetMetaText(m_item.get(), L"name", name);
        // The preset old file name lets BuildFileName's return value, the previous name, be told
        // apart from the new one.
        storage.SetMetaText(m_item.get(), L"fileName", L"X#%Old.abc");
        return *m_item;
    }

    void AddFile(const QString& name)
    {
        QFile file(QDir(m_folder).filePath(name));
        // An ASSERT in this void helper only leaves the helper, and the test goes on to record the
        // failure.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("on the instrument");
    }

    QString m_folder;
    std::unique_ptr<CMVStorageDevice> m_withLevel;
    std::unique_ptr<CMVStorageDevice> m_withoutLevel;
    std::unique_ptr<CMVStorageItem> m_item;
};
} // namespace

TEST_F(DeviceFileNamesTest, JobStringsJoinedWithAndWithoutUserHierarchy)
{
    struct Case
    {
        unsigned mask; // bits: user hierarchy, company, plant, area, train
        const wchar_t* withLevel;
        const wchar_t* withoutLevel;
    };
    const Case cases[] = {
        {0b11011, L"U1#%Works#%A1#%T1#%Pump.abc", L"Works#%A1#%T1#%Pump.abc"},
        {0b00000, L"Pump.abc", L"Pump.abc"},
        {0b00001, L"U1#%Pump.abc", L"Pump.abc"},
        {0b11111, L"U1#%Works#%P1#%A1#%T1#%Pump.abc", L"Works#%P1#%A1#%T1#%Pump.abc"},
        {0b10100, L"P1#%T1#%Pump.abc", L"P1#%T1#%Pump.abc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mask);
        for (CMVStorageDevice* storage : {m_withLevel.get(), m_withoutLevel.get()})
        {
            CMVMetaValueList list;
            CMVStorageItem& item = Item(*storage, c.mask, L"Pump");
            EXPECT_EQ(storage->BuildFileName(&item, list), L"X#%Old.abc");
            EXPECT_EQ(storage->GetMetaText(&item, L"fileName"),
                      storage == m_withLevel.get() ? c.withLevel : c.withoutLevel);
            // With no "fileName" entry in the list, BuildFileName only updates the item's meta
            // text and adds nothing to the list.
            EXPECT_EQ(list.GetSize(), 0);
        }
    }
    // Every combination: the set job strings in their order, each followed by
    // "#%"; the user hierarchy only with the level.
    for (unsigned mask = 0; mask < 32; ++mask)
    {
        for (CMVStorageDevice* storage : {m_withLevel.get(), m_withoutLevel.get()})
        {
            CMVString expected;
            // Starting at bit 1 skips the user hierarchy for the instrument without the level.
            for (unsigned job = storage == m_withLevel.get() ? 0 : 1; job < 5; ++job)
                expected += mask & (1u << job) ? CMVString(jobTexts[job]) + L"#%" : L"";
            CMVMetaValueList list;
            // With a "fileName" entry in the list, the composed name is also written to that entry
            // at index 0.
            CMVMetaValueList::GetMetaValue(list, L"fileName");
            CMVStorageItem& item = Item(*storage, mask, L"Pump");
            storage->BuildFileName(&item, list);
            EXPECT_EQ(list.GetAt(0).ToString(false), expected + L"Pump.abc") << mask;
        }
    }
}

TEST_F(DeviceFileNamesTest, UnsafeJobStringsAndNamesAreReplaced)
{
    CMVMetaValueList list;
    CMVStorageItem& item = Item(*m_withLevel, 0b00011, L"../Pump#%2");
    m_withLevel->SetMetaText(&item, L"userHierarchy", L"..");
    m_withLevel->SetMetaText(&item, L"company", L"W/o\\rks#%");
    m_withLevel->BuildFileName(&item, list);
    // Expected per part: ".." becomes "_", each slash or backslash becomes "_", and "#%" inside a
    // part becomes "_". So "W/o\rks#%" turns into "W_o_rks_", while the separators between parts
    // stay.
    EXPECT_EQ(m_withLevel->GetMetaText(&item, L"fileName"), L"_#%W_o_rks_#%__Pump_2.abc");
    // The job strings keep their text.
    EXPECT_EQ(m_withLevel->GetMetaText(&item, L"company"), L"W/o\\rks#%");
}

TEST_F(DeviceFileNamesTest, MetaFromFileName)
{
    struct Case
    {
        const wchar_t* fileName;
        const wchar_t* userHierarchy;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"U1#%Works#%Pump.abc", L"U1", L"Pump"},
        {L"Works#%A1#%Pump.v2.abc", L"Works", L"Pump.v2"},
        {L"Pump.abc", L"", L"Pump"},
        {L"Pump", L"", L"Pump"},
        {L"#%Pump.abc", L"", L"Pump"},
        {L"U1#%#%", L"U1", L""},
        // Names written before the replacement read as they are.
        {L"__etc#%a_b.abc", L"__etc", L"a_b"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.fileName));
        CMVMetaValueList list;
        // A preset company must survive, so reading a file name fills only the user hierarchy and
        // the name.
        CMVMetaValueList::GetMetaValue(list, L"company")->SetText(L"kept", -1);
        m_withLevel->MetaFromFileName(c.fileName, list);
        EXPECT_EQ(CMVMetaValueList::Find(list, L"userHierarchy")->ToString(false), c.userHierarchy);
        EXPECT_EQ(CMVMetaValueList::Find(list, L"name")->ToString(false), c.name);
        EXPECT_EQ(CMVMetaValueList::Find(list, L"company")->ToString(false), L"kept");
    }
}

TEST_F(DeviceFileNamesTest, UniqueNameCountsUp)
{
    AddFile("Pump.abc");
    AddFile("Pump (1).abc");
    CMVMetaValueList list;
    CMVMetaValueList::GetMetaValue(list, L"name");
    CMVMetaValueList::GetMetaValue(list, L"fileName");
    CMVStorageItem& item = Item(*m_withLevel, 0, L"");
    CMVString fileName = L"Pump.abc";
    m_bus->ClearLog();
    // Pump.abc and Pump (1).abc exist, so the counter goes 1, 2 until "has" answers no.
    EXPECT_EQ(m_withLevel->MakeUniqueFileName(&item, list, fileName), L"Pump (2).abc");
    EXPECT_EQ(fileName, L"Pump (2).abc");
    // List entries are read back in the order they were added: index 0 is "name", index 1 is
    // "fileName".
    EXPECT_EQ(list.GetAt(0).ToString(false), L"Pump (2)");
    EXPECT_EQ(list.GetAt(1).ToString(false), L"Pump (2).abc");
    EXPECT_EQ(m_withLevel->GetMetaText(&item, L"name"), L"Pump (2)");
    EXPECT_EQ(m_withLevel->GetMetaText(&item, L"fileName"), L"Pump (2).abc");
    EXPECT_EQ(m_bus->GetLog("has"), (Lines{R"(has 1 "Pump.abc" -> yes)",
                                           R"(has 1 "Pump (1).abc" -> yes)",
                                           R"(has 1 "Pump (2).abc" -> no)"}));
}

TEST_F(DeviceFileNamesTest, UniqueNameIsTheWholeNameThatIsWritten)
{
    // The file the composed name would replace is on the instrument; the
    // plain name is free.
    AddFile("U1#%Works#%Pump.abc");
    CMVMetaValueList list;
    CMVStorageItem& item = Item(*m_withLevel, 0b00011, L"");
    // Only the last part of the given name, "Pump.abc", is kept. It is prefixed with the item's
    // job strings U1 and Works, and the old "Old#%" part is dropped.
    CMVString fileName = L"Old#%Pump.abc";
    m_bus->ClearLog();
    EXPECT_EQ(m_withLevel->MakeUniqueFileName(&item, list, fileName),
              L"U1#%Works#%Pump (1).abc");
    EXPECT_EQ(m_bus->GetLog("has"), (Lines{R"(has 1 "U1#%Works#%Pump.abc" -> yes)",
                                           R"(has 1 "U1#%Works#%Pump (1).abc" -> no)"}));
}

TEST_F(DeviceFileNamesTest, NameWithoutExtensionKeepsItsLastCharacter)
{
    AddFile("Pump");
    CMVMetaValueList list;
    CMVString fileName = L"Pump";
    // The counter is appended after the whole base when there is no extension.
    EXPECT_EQ(m_withLevel->MakeUniqueFileName(&Item(*m_withLevel, 0, L""), list, fileName),
              L"Pump (1)");
}

TEST_F(DeviceFileNamesTest, UniqueNameGivesUpAfterAThousandNames)
{
    AddFile("Pump.abc");
    // Pump (1) to Pump (999) plus the plain name fill all 1000 candidates.
    for (int counter = 1; counter < 1000; ++counter)
        AddFile(QStringLiteral("Pump (%1).abc").arg(counter));
    CMVMetaValueList list;
    CMVString fileName = L"Pump.abc";
    m_bus->ClearLog();
    EXPECT_EQ(m_withLevel->MakeUniqueFileName(&Item(*m_withLevel, 0, L""), list, fileName), L"");
    EXPECT_EQ(fileName, L"Pump.abc");
    EXPECT_EQ(m_withLevel->GetFailure().GetReason(), CMVCommunicationFailure::ReasonNoFreeName);
    // One probe for the plain name and 999 numbered probes, then it gives up, returns empty and
    // leaves fileName unchanged.
    EXPECT_EQ(m_bus->GetLog("has").size(), 1000u);
}

TEST_F(DeviceFileNamesTest, UniqueNameFailsWhenTheInstrumentGoesOrIsNotConnected)
{
    CMVMetaValueList list;
    CMVString fileName = L"Pump.abc";
    m_bus->GetInstrument(0).Unplug();
    m_bus->ClearLog();
    EXPECT_EQ(m_withLevel->MakeUniqueFileName(&Item(*m_withLevel, 0, L""), list, fileName), L"");
    EXPECT_EQ(m_withLevel->GetFailure().GetReason(), CMVCommunicationFailure::ReasonLost);
    // A single probe meets the unplugged instrument and the search stops with ReasonLost.
    EXPECT_EQ(m_bus->GetLog("has").size(), 1u);

    // A storage never connected fails without probing and reports no user-hierarchy level.
    std::unique_ptr<CMVStorageDevice> unconnected = TolvaneModule::CreateStorage();
    EXPECT_EQ(unconnected->MakeUniqueFileName(&Item(*unconnected, 0, L""), list, fileName), L"");
    EXPECT_EQ(unconnected->GetFailure().GetReason(), CMVCommunicationFailure::ReasonNotConnected);
    EXPECT_FALSE(unconnected->HasUserHierarchyLevel());
}
