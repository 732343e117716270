#pragma once

#include "CBrevikStorage.h"

// Each connected Caldrix instrument (shaft files) as one storage: the Brevik
// storage with the Caldrix identity, filer and capabilities, which answers
// the host's "freeSlots" with the instrument's free program slots.
class CCaldrixStorage : public CBrevikStorage
{
    DECLARE_SERIAL(CCaldrixStorage)

public:
    // Created by name with false: the storage that lists the others.
    explicit CCaldrixStorage(bool realDevice = false);
    ~CCaldrixStorage() override;

    // The base's metas; for the storage itself (item null) also "freeSlots",
    // when the host asks for it and the storage is connected.
    HRESULT Meta_Get(HWND parent, const CMVStorageItem* item, CMVMetaValueList& list) override;
    void InitFeatures(HWND parent) override;

    WORD GetUsbProductId() const override;
    WORD GetUsbVendorId() const override;

protected:
    CBrevikStorage* NewDeviceStorage() const override;
    std::unique_ptr<CMVCommOlbrinLinuxFiler> NewFiler(int deviceIndex) override;
    const wchar_t* GetFilerName() const override;
};
