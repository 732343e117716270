#pragma once

class CMVMetaValue;
class CMVStorage;

// Reads and writes a storage's own meta values ("settings", ...).
class CMVStorageHelper
{
public:
    // Gives the storage the value (its name, text and format), in place of
    // one of the same name.
    static void AddStorageMeta(CMVStorage* storage, const CMVMetaValue& value);
    // Fills the value from the storage's value of the same name; false, and
    // the value untouched, when the storage has none.
    static bool GetStorageMeta(CMVStorage* storage, CMVMetaValue& value);
};
