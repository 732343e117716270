/*
 * Gives access to the item's meta values, writable or read-only.
 */
#include "CMVStorageItem.h"

CMVMetaValueList& CMVStorageItem::GetMetas()
{
    return m_metas;
}

const CMVMetaValueList& CMVStorageItem::GetMetas() const
{
    return m_metas;
}
