#pragma once

#include "CMVStorage.h"

#include <memory>
#include <string>

class CMVStorageDevice;

// The connected instruments as the module's storage class finds them: the
// storage created by name lists one storage for each, and the host owns them
// all.
class CHostInstruments
{
public:
    // Throws CHostError when no storage of that class can be created.
    explicit CHostInstruments(const char* storageClass);
    ~CHostInstruments();
    CHostInstruments(const CHostInstruments&) = delete;
    CHostInstruments& operator=(const CHostInstruments&) = delete;

    int GetCount() const;
    // The instrument's storage; index from 0.
    CMVStorageDevice& GetAt(int index) const;
    // Why none was found, as a sentence.
    std::wstring GetNoneReason() const;

private:
    std::unique_ptr<CMVStorageDevice> m_enumerating;
    CMVStorageList m_storages;
};
