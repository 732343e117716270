#pragma once

#include "CMVString.h"
#include "CObject.h"

#include <memory>
#include <vector>

class CMVMetaValueList;
class CMVStorage;
class CMVStorageItem;

// The storages the host lists; it owns them.
using CMVStorageList = std::vector<std::unique_ptr<CMVStorage>>;

// A place that holds files, as the host sees it. The host creates one storage
// of each kind by name and asks it for the real storages, one per connected
// instrument; it connects one and then lists, reads, writes and deletes its
// files:
//
//   storage->Storage_Connect(parent);
//   const CMVStorageItem* item = nullptr;
//   storage->Item_Begin(parent, item);
//   for (; item; item = storage->Item_Next(item))
//       storage->Meta_Get(parent, item, wanted);      // "fileName", "name", ...
//   storage->Item_Get(parent, item, localPath);        // the file to a path the host made
//   storage->Item_Create(parent, localPath, metas, &created);
//   storage->Item_Delete(parent, item);
//
// A storage's files are known by their meta values, above all "fileName",
// the file's name on the instrument, which is never a local path. A failure
// answers E_FAIL (false or null where the result is no code) and leaves its
// reason with the storage's communication-failure object.
class CMVStorage : public CObject
{
    DECLARE_DYNAMIC(CMVStorage)

public:
    // A new storage for the settings text ("port=USB"): S_OK with out set,
    // or a failure with out null.
    virtual HRESULT Storage_Create(HWND parent, const CMVString& settings, CMVStorage*& out) = 0;
    // Appends one storage per connected instrument; true when the list is
    // empty afterwards.
    virtual bool Storage_GetList(HWND parent, CMVStorageList& list) = 0;
    // S_OK when the storage is connected afterwards.
    virtual HRESULT Storage_Connect(HWND parent) = 0;
    // Closes the connection; the storage's items are gone with it.
    virtual void Storage_Disconnect(HWND parent) = 0;

    // Lists the files anew; first is the first item, null when there is none
    // or the listing failed. Items of an earlier listing are gone.
    virtual HRESULT Item_Begin(HWND parent, const CMVStorageItem*& first) = 0;
    // The item after that one; null after the last.
    virtual const CMVStorageItem* Item_Next(const CMVStorageItem* item) const = 0;
    // Copies the item's file to the local path; the path is written whole or
    // not at all.
    virtual HRESULT Item_Get(HWND parent, const CMVStorageItem* item,
                             const CMVString& localPath) = 0;
    // Writes the local file to the storage under a name of the storage's
    // making from the metas ("fileName", "name" and the storage's own), which
    // never replaces a file already there; the metas' "fileName" and
    // "name", when present, tell the name given. created, when not null,
    // receives the new item.
    virtual HRESULT Item_Create(HWND parent, const CMVString& localPath, CMVMetaValueList& metas,
                                const CMVStorageItem** created) = 0;
    // Deletes the item's file; the item is gone with it.
    virtual HRESULT Item_Delete(HWND parent, const CMVStorageItem* item) = 0;
    // Fills the values the list holds, by name, from the item's meta values
    // (the storage's own for a null item).
    virtual HRESULT Meta_Get(HWND parent, const CMVStorageItem* item, CMVMetaValueList& list) = 0;

    // The storage's own meta values.
    virtual CMVMetaValueList& GetStorageMetas() = 0;
};
