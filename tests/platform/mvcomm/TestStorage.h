#pragma once

#include "CMVCommOlbrinLinuxFiler.h"
#include "CMVStorageDevice.h"

#include <memory>

class COlbrinFiler;
class USBComEx;
class CUSBConnection;

// A filer without retries: one connection to the first instrument of
// 1584:4100 and one handshake.
class TestFiler : public CMVCommOlbrinLinuxFiler
{
public:
    TestFiler(CMVStorageDevice* storage, CMVCommunicationFailure* failure);
    ~TestFiler() override;

private:
    CUSBConnection* m_pConnection;
    std::unique_ptr<USBComEx> m_pChannel;
    std::unique_ptr<COlbrinFiler> m_pProtocol;
};

// A storage with the plainest name scheme: the "fileName" meta is the device
// file name, the first free one of "<name>", "<name>~" and "<name>~~".
class TestStorage : public CMVStorageDevice
{
public:
    TestStorage() : CMVStorageDevice(true) {}

    // Connects a TestFiler; false when its handshake failed.
    bool Connect();

    using CMVStorageDevice::GetFeatures;
    using CMVStorageDevice::SetClassName;
    using CMVStorageDevice::SetDeviceName;

    bool Storage_GetList(HWND, CMVStorageList&) override { return true; }
    void InitFeatures(HWND parent) override;
    bool HasUserHierarchyLevel() override { return false; }
    // "name" is the device file name.
    void MetaFromFileName(CMVString deviceFileName, CMVMetaValueList& list) override;
    CMVString BuildFileName(CMVStorageItem* item, CMVMetaValueList& list) override;
    CMVString MakeUniqueFileName(CMVStorageItem* item, CMVMetaValueList& list,
                                 CMVString& fileName) override;
};
