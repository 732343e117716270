#include "CHostInstruments.h"

#include "CHostError.h"
#include "CHostInstrument.h"
#include "CHostText.h"
#include "CMVCommunicationFailure.h"
#include "CMVStorageDevice.h"
#include "CreateByName.h"
#include "HostStringIds.h"

#include <QString>

CHostInstruments::CHostInstruments(const char* storageClass)
    : m_enumerating(CreateByName<CMVStorageDevice>(storageClass))
{
    if (!m_enumerating)
        throw CHostError(
            CHostText::Format(HostString::NoClass, CHostText::Wide(storageClass).c_str()));
    m_enumerating->Storage_GetList(nullptr, m_storages);
}

CHostInstruments::~CHostInstruments() = default;

int CHostInstruments::GetCount() const
{
    return static_cast<int>(m_storages.size());
}

CMVStorageDevice& CHostInstruments::GetAt(int index) const
{
    return dynamic_cast<CMVStorageDevice&>(*m_storages.at(static_cast<std::size_t>(index)));
}

std::wstring CHostInstruments::GetNoneReason() const
{
    return CHostInstrument::FailureOf(*m_enumerating);
}
