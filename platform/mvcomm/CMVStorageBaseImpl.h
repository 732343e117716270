#pragma once

#include "CMVFeatureList.h"
#include "CMVMetaValueList.h"
#include "CMVStorage.h"
#include "CMVStorageItem.h"

// What every storage keeps: its own meta values, its items with theirs, and
// its capability list.
class CMVStorageBaseImpl : public CMVStorage
{
    DECLARE_DYNAMIC(CMVStorageBaseImpl)

public:
    const CMVStorageItem* Item_Next(const CMVStorageItem* item) const override;
    // Values the item (or the storage) lacks stay as they are.
    HRESULT Meta_Get(HWND parent, const CMVStorageItem* item, CMVMetaValueList& list) override;
    CMVMetaValueList& GetStorageMetas() override;

    // The text of the item's meta value of that name (the storage's own for a
    // null item); empty when there is none.
    CMVString GetMetaText(const CMVStorageItem* item, const CMVString& name) const;
    // Sets it, creating the value when there is none; the format stays.
    void SetMetaText(CMVStorageItem* item, const CMVString& name, const CMVString& text);

    // Fills the capability list, then publishes it with UpdateFeatures.
    virtual void InitFeatures(HWND parent) = 0;
    // Publishes the capability list as the storage's meta value "features":
    // the ids in decimal, separated by ",".
    virtual void UpdateFeatures(HWND parent);

protected:
    CMVFeatureList& GetFeatures();
    // The items of the last listing and those created since.
    std::vector<std::unique_ptr<CMVStorageItem>>& GetItems();
    // The item's place in the items; end when it is none of this storage's.
    std::vector<std::unique_ptr<CMVStorageItem>>::iterator FindItem(const CMVStorageItem* item);

private:
    const CMVMetaValueList* MetasOf(const CMVStorageItem* item) const;

    CMVMetaValueList m_storageMetas;
    std::vector<std::unique_ptr<CMVStorageItem>> m_items;
    CMVFeatureList m_features;
};
