/*
 * Checks named meta values, lists of them, and how they are stored in a TestStorage. A
 * CMVMetaValue holds a name, a text or number value and a format, and ToString(true) prefixes the
 * value with "name=". CMVMetaValueList::GetMetaValue returns an existing entry by name or appends
 * an empty one, while Add replaces an entry of the same name in place. CMVStorageHelper writes a
 * value into the storage's own metas, overwriting any entry of the same name, and reads it back.
 */
#include "CMVMetaValueFactory.h"
#include "CMVMetaValueList.h"
#include "CMVStorageHelper.h"
#include "CMVStorageItem.h"
#include "TestStorage.h"

#include <gtest/gtest.h>

TEST(CMVMetaValueTest, TextNumberAndFormat)
{
    CMVMetaValue value(L"freeSlots");
    EXPECT_EQ(value.GetName(), L"freeSlots");
    // A new value has empty text and format 0.
    EXPECT_EQ(value.ToString(false), L"");
    EXPECT_EQ(value.GetFormat(), 0);
    value.SetNumber(-6, 3);
    EXPECT_EQ(value.ToString(false), L"-6");
    EXPECT_EQ(value.GetFormat(), 3);
    // -1 keeps the format.
    value.SetText(L"six", -1);
    EXPECT_EQ(value.ToString(true), L"freeSlots=six");
    EXPECT_EQ(value.GetFormat(), 3);
}

TEST(CMVMetaValueTest, ListFindsGetsAndAdds)
{
    CMVMetaValueList list;
    EXPECT_EQ(CMVMetaValueList::Find(list, L"name"), nullptr);
    CMVMetaValue* name = CMVMetaValueList::GetMetaValue(list, L"name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->ToString(false), L"");
    // A second GetMetaValue for the same name returns the same entry and adds nothing, so the list
    // size stays 1.
    EXPECT_EQ(CMVMetaValueList::GetMetaValue(list, L"name"), name);
    EXPECT_EQ(CMVMetaValueList::Find(list, L"name"), name);
    EXPECT_EQ(list.GetSize(), 1);

    const CMVMetaValueFactory factory;
    std::unique_ptr<CMVMetaValue> created = factory.CreateMetaValue(L"fileName");
    created->SetText(L"Pump.abc", -1);
    list.Add(std::move(created));
    std::unique_ptr<CMVMetaValue> replacement = factory.CreateMetaValue(L"name");
    replacement->SetText(L"Fan", -1);
    list.Add(std::move(replacement));
    ASSERT_EQ(list.GetSize(), 2);
    // Replacing "name" keeps the entry's first position, so fileName, added earlier, stays second.
    EXPECT_EQ(list.GetAt(0).ToString(true), L"name=Fan");
    EXPECT_EQ(list.GetAt(1).ToString(true), L"fileName=Pump.abc");
}

TEST(CMVMetaValueTest, HelperReadsAndWritesStorageMetas)
{
    TestStorage storage;
    CMVMetaValue settings(L"settings");
    // Reading fails while the storage has no meta of that name.
    EXPECT_FALSE(CMVStorageHelper::GetStorageMeta(&storage, settings));
    settings.SetText(L"port=USB", 2);
    CMVStorageHelper::AddStorageMeta(&storage, settings);
    // The second add overwrites the first, format included: it ends with format 0, and the storage
    // holds a single meta.
    settings.SetText(L"port=USBL", 0);
    CMVStorageHelper::AddStorageMeta(&storage, settings);

    CMVMetaValue read(L"settings");
    EXPECT_TRUE(CMVStorageHelper::GetStorageMeta(&storage, read));
    EXPECT_EQ(read.ToString(false), L"port=USBL");
    EXPECT_EQ(read.GetFormat(), 0);
    EXPECT_EQ(storage.GetStorageMetas().GetSize(), 1);
    EXPECT_EQ(storage.GetMetaText(nullptr, L"settings"), L"port=USBL");
}

TEST(CMVMetaValueTest, MetaGetFillsWhatTheHostAsksFor)
{
    TestStorage storage;
    storage.SetMetaText(nullptr, L"settings", L"port=USB");
    CMVMetaValueList wanted;
    CMVMetaValueList::GetMetaValue(wanted, L"settings");
    // The storage has no freeSlots meta, so Meta_Get leaves the preset number 4 in place and fills
    // only settings.
    CMVMetaValueList::GetMetaValue(wanted, L"freeSlots")->SetNumber(4, -1);
    EXPECT_EQ(storage.Meta_Get(nullptr, nullptr, wanted), S_OK);
    EXPECT_EQ(wanted.GetAt(0).ToString(false), L"port=USB");
    EXPECT_EQ(wanted.GetAt(1).ToString(false), L"4");
    EXPECT_EQ(wanted.GetSize(), 2);
}
