#pragma once

#include "CMVCommunicationFiler.h"

#include <optional>

class COlbrinFiler;

// The file operations over the instrument's file protocol. The derived filer
// builds the protocol when it connects, keeps it, and hands it over with
// SetProtocol; without one every operation fails as not connected.
class CMVCommOlbrinFiler : public CMVCommunicationFiler
{
public:
    using CMVCommunicationFiler::CMVCommunicationFiler;

    bool ListFiles(std::vector<CMVString>& names) override;
    bool ReadFile(const CMVString& name, QByteArray& bytes) override;
    bool WriteFile(const CMVString& name, const QByteArray& bytes) override;
    bool DeleteFile(const CMVString& name) override;
    bool HasFile(const CMVString& name) override;
    bool IsConnected(bool probe) override;

    // The program slots the instrument's files take, asked of the instrument
    // when not known and again after each write and delete; 0 when it cannot
    // tell.
    int GetSlotsInUse();

protected:
    // The protocol the operations run on, owned by the derived filer; null
    // before it connects and before it destroys the protocol.
    void SetProtocol(COlbrinFiler* protocol);
    // The protocol, or null after telling the failure object that the
    // operation named by source found no connection.
    COlbrinFiler* GetProtocol(const wchar_t* source) const;

private:
    COlbrinFiler* m_pProtocol = nullptr;
    std::optional<int> m_slotsInUse;
};
