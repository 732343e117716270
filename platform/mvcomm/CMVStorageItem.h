#pragma once

#include "CMVMetaValueList.h"

// One file of a storage, described by its meta values: "fileName", its name
// on the instrument, and what the storage derives from it.
class CMVStorageItem
{
public:
    CMVStorageItem() = default;
    CMVStorageItem(const CMVStorageItem&) = delete;
    CMVStorageItem& operator=(const CMVStorageItem&) = delete;

    CMVMetaValueList& GetMetas();
    const CMVMetaValueList& GetMetas() const;

private:
    CMVMetaValueList m_metas;
};
