#pragma once

#include "CMVMetaValueFactory.h"
#include "CMVStorageDevice.h"

// The storage of an instrument whose files are named by the "#%" scheme
// (CDeviceFileName): the storage base's four name operations, the same for
// every device module's storage.
class CDeviceStorage : public CMVStorageDevice, public CMVMetaValueFactory
{
public:
    using CMVStorageDevice::CMVStorageDevice;

    // The filer's answer; false without a filer.
    bool HasUserHierarchyLevel() override;
    // "userHierarchy": the part before the first "#%" (empty without one);
    // "name": the last part without its extension.
    void MetaFromFileName(CMVString deviceFileName, CMVMetaValueList& list) override;
    // Composes the item's "fileName" (and the list's, when it has one) from
    // its job strings, "name" and the extension of its former "fileName",
    // the user hierarchy only when the instrument has the level. Answers the
    // former "fileName".
    CMVString BuildFileName(CMVStorageItem* item, CMVMetaValueList& list) override;
    // Tries the name of fileName's last part, then "<stem> (1)", "<stem> (2)"
    // and so on, each composed into the full device name by BuildFileName,
    // until the filer finds one free, at most 1000 names. The item's and the
    // list's "name" and "fileName" and fileName itself are left with the
    // free name, which is answered. Empty, with the reason with the failure
    // object, without a filer, when the instrument cannot answer or when all
    // names are taken.
    CMVString MakeUniqueFileName(CMVStorageItem* item, CMVMetaValueList& list,
                                 CMVString& fileName) override;
};
