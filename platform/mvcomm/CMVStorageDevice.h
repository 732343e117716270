#pragma once

#include "CMVCommunicationFailure.h"
#include "CMVStorageBaseImpl.h"

#include <memory>

class CMVCommOlbrinLinuxFiler;

// The base of the instrument storages: lists, reads, writes and deletes the
// instrument's files through the storage's filer, which it owns. The derived
// storage finds its instruments, makes the filer when it connects, and gives
// the instrument's file-name scheme through the four name operations.
class CMVStorageDevice : public CMVStorageBaseImpl
{
    DECLARE_DYNAMIC(CMVStorageDevice)

public:
    // realDevice: a storage for one instrument, as Storage_GetList makes
    // them; false for the storage the host creates by name to list them.
    explicit CMVStorageDevice(bool realDevice);
    ~CMVStorageDevice() override;

    // Makes no storage: out null, E_NOTIMPL; the derived storage makes its own.
    HRESULT Storage_Create(HWND parent, const CMVString& settings, CMVStorage*& out) override;
    // S_OK while the storage holds a connected filer.
    HRESULT Storage_Connect(HWND parent) override;
    void Storage_Disconnect(HWND parent) override;
    HRESULT Item_Begin(HWND parent, const CMVStorageItem*& first) override;
    HRESULT Item_Get(HWND parent, const CMVStorageItem* item, const CMVString& localPath) override;
    // Copies every host meta value into the new item, takes "fileName" (the
    // local file's name when the metas have none) to MakeUniqueFileName and
    // writes the file under the name it answers; when another writer took
    // that name meanwhile, asks MakeUniqueFileName again (at most 100 times).
    HRESULT Item_Create(HWND parent, const CMVString& localPath, CMVMetaValueList& metas,
                        const CMVStorageItem** created) override;
    HRESULT Item_Delete(HWND parent, const CMVStorageItem* item) override;

    // The instrument's file-name scheme.
    virtual bool HasUserHierarchyLevel() = 0;
    // Sets the item metas that the device file name tells into the list;
    // called on every file a listing finds, after its "fileName" is set.
    virtual void MetaFromFileName(CMVString deviceFileName, CMVMetaValueList& list) = 0;
    // Composes the item's "fileName" from its metas and answers the one before.
    virtual CMVString BuildFileName(CMVStorageItem* item, CMVMetaValueList& list) = 0;
    // The device file name under which the new item's file is written: a name
    // the filer found free. Empty, with the reason left with the failure
    // object, when there is none.
    virtual CMVString MakeUniqueFileName(CMVStorageItem* item, CMVMetaValueList& list,
                                         CMVString& fileName) = 0;

    // Sets the storage's default meta values: "deviceName", "className" and
    // "connectionFailure", the reason number (0 when connected).
    void LoadDefaultMeta(HWND parent, int reason);
    // Sets the storage meta "connectionFailureText" to a sentence about the
    // reason for the port the settings name (empty for no failure) and
    // answers the reason.
    int UpdateConnectionFailure(int reason, const CMVString& settings);

    CMVCommunicationFailure& GetFailure();

protected:
    bool IsRealDevice() const;
    void SetDeviceName(const CMVString& name);
    void SetClassName(const CMVString& name);
    // The filer; null while the storage is not connected.
    CMVCommOlbrinLinuxFiler* GetFiler() const;
    void SetFiler(std::unique_ptr<CMVCommOlbrinLinuxFiler> filer);

private:
    // The filer, or null after telling the failure object that the operation
    // named by source has no connection.
    CMVCommOlbrinLinuxFiler* RequireFiler(const wchar_t* source);
    void NotifyLocalFile(const wchar_t* source, const CMVString& path,
                         const std::wstring& error);

    const bool m_bRealDevice;
    CMVString m_deviceName;
    CMVString m_className;
    CMVCommunicationFailure m_failure;
    // After the failure object, which it reports to: destroyed before it.
    std::unique_ptr<CMVCommOlbrinLinuxFiler> m_pFiler;
};
