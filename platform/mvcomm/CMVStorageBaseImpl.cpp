/*
 * Gives storages shared item bookkeeping: items live in one owned vector, are found by pointer
 * identity, and meta values come from an item's list or, for a null item, the storage's own.
 */
#include "CMVStorageBaseImpl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMVStorageBaseImpl, CMVStorage)

namespace
{
template <typename Items> auto Locate(Items& items, const CMVStorageItem* item)
{
    // A null item never matches, so Item_Next(nullptr) gives null.
    return std::find_if(items.begin(), items.end(),
                        [item](const auto& held) { return item && held.get() == item; });
}
} // namespace

const CMVStorageItem* CMVStorageBaseImpl::Item_Next(const CMVStorageItem* item) const
{
    const auto found = Locate(m_items, item);
    // An unknown item and the last one both end the walk with null.
    if (found == m_items.end() || std::next(found) == m_items.end())
        return nullptr;
    return std::next(found)->get();
}

HRESULT CMVStorageBaseImpl::Meta_Get(HWND, const CMVStorageItem* item, CMVMetaValueList& list)
{
    const CMVMetaValueList* source = MetasOf(item);
    for (int i = 0; i < list.GetSize(); ++i)
    {
        const CMVString& name = list.GetAt(i).GetName();
        // Only names already in the list are filled, and names the source lacks keep their values;
        // the second Find cannot be null since the name came from the list, and -1 keeps each
        // value's format.
        if (const CMVMetaValue* value = CMVMetaValueList::Find(*source, name))
            CMVMetaValueList::Find(list, name)->SetText(value->ToString(false), -1);
    }
    return S_OK;
}

CMVMetaValueList& CMVStorageBaseImpl::GetStorageMetas()
{
    return m_storageMetas;
}

CMVString CMVStorageBaseImpl::GetMetaText(const CMVStorageItem* item, const CMVString& name) const
{
    const CMVMetaValue* value = CMVMetaValueList::Find(*MetasOf(item), name);
    // A missing meta gives empty text, the same as an empty value.
    return value ? value->ToString(false) : CMVString();
}

void CMVStorageBaseImpl::SetMetaText(CMVStorageItem* item, const CMVString& name,
                                     const CMVString& text)
{
    CMVMetaValueList& metas = item ? item->GetMetas() : m_storageMetas;
    CMVMetaValueList::GetMetaValue(metas, name)->SetText(text, -1);
}

void CMVStorageBaseImpl::UpdateFeatures(HWND)
{
    CMVString ids;
    for (int i = 0; i < m_features.GetSize(); ++i)
        ids += (i ? L"," : L"") + std::to_wstring(m_features.GetAt(i));
    SetMetaText(nullptr, L"features", ids);
}

CMVFeatureList& CMVStorageBaseImpl::GetFeatures()
{
    return m_features;
}

std::vector<std::unique_ptr<CMVStorageItem>>& CMVStorageBaseImpl::GetItems()
{
    return m_items;
}

std::vector<std::unique_ptr<CMVStorageItem>>::iterator
CMVStorageBaseImpl::FindItem(const CMVStorageItem* item)
{
    return Locate(m_items, item);
}

const CMVMetaValueList* CMVStorageBaseImpl::MetasOf(const CMVStorageItem* item) const
{
    return item ? &item->GetMetas() : &m_storageMetas;
}
