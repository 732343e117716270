/*
 * Builds a storage device and its filer over a single USB connection for tests, with no retries.
 * The filer owns the connection, the channel and the protocol. It hands the protocol to its base
 * class only after one handshake succeeds. TestStorage connects that filer and maps file names one
 * to one onto the "fileName" meta.
 */
#include "TestStorage.h"

#include "COlbrinFiler.h"
#include "CUSBManager.h"
#include "USBComEx.h"

// The members are initialised in the order they are declared: the channel uses the connection, and
// the protocol uses the channel.
TestFiler::TestFiler(CMVStorageDevice* storage, CMVCommunicationFailure* failure)
    : CMVCommOlbrinLinuxFiler(storage, failure),
      m_pConnection(CUSBManager::GetInstance().CreateConnection(0x1584, 0x4100, 0x82, 0x01, 0)),
      m_pChannel(std::make_unique<USBComEx>(failure, m_pConnection)),
      m_pProtocol(std::make_unique<COlbrinFiler>(failure, m_pChannel.get(), false, false))
{
    CStringA biosId;
    if (m_pProtocol->GetBiosID(biosId, true))
        SetProtocol(m_pProtocol.get());
}

TestFiler::~TestFiler()
{
    // The base class's pointer is cleared first, so that it never refers to the protocol after the
    // members are destroyed once this body ends.
    SetProtocol(nullptr);
    CUSBManager::GetInstance().CloseConnection(m_pConnection, false);
}

bool TestStorage::Connect()
{
    auto filer = std::make_unique<TestFiler>(this, &GetFailure());
    if (!filer->IsConnected(false))
        return false;
    SetFiler(std::move(filer));
    return true;
}

void TestStorage::InitFeatures(HWND parent)
{
    GetFeatures().RemoveAll();
    GetFeatures().Add(2000);
    GetFeatures().Add(2015);
    UpdateFeatures(parent);
}

void TestStorage::MetaFromFileName(CMVString deviceFileName, CMVMetaValueList& list)
{
    CMVMetaValueList::GetMetaValue(list, L"name")->SetText(deviceFileName, -1);
}

CMVString TestStorage::BuildFileName(CMVStorageItem* item, CMVMetaValueList&)
{
    return GetMetaText(item, L"fileName");
}

CMVString TestStorage::MakeUniqueFileName(CMVStorageItem* item, CMVMetaValueList& list,
                                          CMVString& fileName)
{
    // For "Pump" the loop tries "Pump", "Pump~" and "Pump~~"; the next candidate has 7 characters,
    // which exceeds 4 + 2, so the loop stops.
    for (CMVString candidate = fileName; candidate.size() <= fileName.size() + 2;
         candidate += L"~")
    {
        if (!GetFiler()->HasFile(candidate))
        {
            SetMetaText(item, L"fileName", candidate);
            fileName = candidate;
            return candidate;
        }
    }
    // When all three names are taken, the failure is recorded and an empty name is returned,
    // leaving fileName unchanged.
    GetFailure().Notify(CMVCommunicationFailure::ReasonNoFreeName, L"TestStorage", L"");
    return {};
}
