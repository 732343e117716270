#pragma once

#include "CMVString.h"

#include <QByteArray>

#include <vector>

class CMVCommunicationFailure;
class CMVStorageDevice;

// The file operations a storage asks of its instrument, by the files' device
// names. An operation that fails answers false and leaves its reason with
// the failure object.
class CMVCommunicationFiler
{
public:
    // The storage the filer serves, and its failure object (null: nothing is
    // reported). The host's library keeps the storage for bookkeeping that
    // this stand-in has no use for.
    CMVCommunicationFiler(CMVStorageDevice* storage, CMVCommunicationFailure* failure);
    virtual ~CMVCommunicationFiler();
    CMVCommunicationFiler(const CMVCommunicationFiler&) = delete;
    CMVCommunicationFiler& operator=(const CMVCommunicationFiler&) = delete;

    virtual bool ListFiles(std::vector<CMVString>& names) = 0;
    virtual bool ReadFile(const CMVString& name, QByteArray& bytes) = 0;
    // Creates or replaces the file.
    virtual bool WriteFile(const CMVString& name, const QByteArray& bytes) = 0;
    virtual bool DeleteFile(const CMVString& name) = 0;
    // True when the instrument holds the file, and also when it cannot tell:
    // a name counts as free only when the instrument says so.
    virtual bool HasFile(const CMVString& name) = 0;
    // Whether the filer holds a working connection; probe also asks the
    // instrument whether it is still there.
    virtual bool IsConnected(bool probe) = 0;

protected:
    CMVCommunicationFailure* GetFailure() const;

private:
    CMVCommunicationFailure* const m_pFailure;
};
