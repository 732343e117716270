/*
 * Puts a copy of a value into a storage's meta list, or copies one out of it; a null storage adds
 * nothing and finds nothing.
 */
#include "CMVStorageHelper.h"

#include "CMVMetaValueList.h"
#include "CMVStorage.h"

void CMVStorageHelper::AddStorageMeta(CMVStorage* storage, const CMVMetaValue& value)
{
    if (storage)
        storage->GetStorageMetas().Add(std::make_unique<CMVMetaValue>(value));
}

bool CMVStorageHelper::GetStorageMeta(CMVStorage* storage, CMVMetaValue& value)
{
    const CMVMetaValue* stored =
        storage ? CMVMetaValueList::Find(storage->GetStorageMetas(), value.GetName()) : nullptr;
    if (!stored)
        return false;
    value = *stored;
    return true;
}
