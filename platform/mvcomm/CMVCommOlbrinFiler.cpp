/*
 * Forwards each file operation to the COlbrinFiler the derived filer installed, and caches the
 * instrument's slot count until the next write or delete.
 */
#include "CMVCommOlbrinFiler.h"

#include "CMVCommunicationFailure.h"
#include "COlbrinFiler.h"

bool CMVCommOlbrinFiler::ListFiles(std::vector<CMVString>& names)
{
    // Cleared first, so a failed listing leaves no stale names.
    names.clear();
    COlbrinFiler* protocol = GetProtocol(L"CMVCommOlbrinFiler::ListFiles");
    return protocol && protocol->ListFiles(names);
}

bool CMVCommOlbrinFiler::ReadFile(const CMVString& name, QByteArray& bytes)
{
    bytes.clear();
    COlbrinFiler* protocol = GetProtocol(L"CMVCommOlbrinFiler::ReadFile");
    return protocol && protocol->ReadFile(name, bytes);
}

bool CMVCommOlbrinFiler::WriteFile(const CMVString& name, const QByteArray& bytes)
{
    COlbrinFiler* protocol = GetProtocol(L"CMVCommOlbrinFiler::WriteFile");
    // The cached count is dropped before the write, whether or not it succeeds, so the next
    // GetSlotsInUse asks the instrument.
    m_slotsInUse.reset();
    return protocol && protocol->WriteFile(name, bytes);
}

bool CMVCommOlbrinFiler::DeleteFile(const CMVString& name)
{
    COlbrinFiler* protocol = GetProtocol(L"CMVCommOlbrinFiler::DeleteFile");
    m_slotsInUse.reset();
    return protocol && protocol->DeleteFile(name);
}

bool CMVCommOlbrinFiler::HasFile(const CMVString& name)
{
    COlbrinFiler* protocol = GetProtocol(L"CMVCommOlbrinFiler::HasFile");
    bool exists = false;
    // No protocol or a failed query counts as present, so a caller never takes an unchecked name
    // as free.
    return !protocol || !protocol->HasFile(name, exists) || exists;
}

bool CMVCommOlbrinFiler::IsConnected(bool probe)
{
    // Reports no failure, unlike the operations; a lost protocol counts as disconnected without
    // probing.
    if (!m_pProtocol || m_pProtocol->IsLost())
        return false;
    return !probe || m_pProtocol->IsAlive();
}

int CMVCommOlbrinFiler::GetSlotsInUse()
{
    if (m_slotsInUse)
        return *m_slotsInUse;
    COlbrinFiler* protocol = GetProtocol(L"CMVCommOlbrinFiler::GetSlotsInUse");
    int count = 0;
    // A failed query is not cached, so the next call asks again.
    if (!protocol || !protocol->GetSlotsInUse(count))
        return 0;
    m_slotsInUse = count;
    return count;
}

void CMVCommOlbrinFiler::SetProtocol(COlbrinFiler* protocol)
{
    m_pProtocol = protocol;
}

COlbrinFiler* CMVCommOlbrinFiler::GetProtocol(const wchar_t* source) const
{
    if (!m_pProtocol && GetFailure())
        GetFailure()->Notify(
            CMVCommunicationFailure::ReasonNotConnected, source,
            CMVCommunicationFailure::Describe(CMVCommunicationFailure::ReasonNotConnected));
    return m_pProtocol;
}
