/*
 * Finds the connected instruments. For each named storage class, one enumerating storage is
 * created by name and lists its instrument storages into one shared list. A parallel vector holds
 * each storage's number among those of its own class, so the same index serves both. The
 * enumerating storages are kept, so that GetNoneReason can later read their connection failure.
 */
#include "CHostInstruments.h"

#include "CHostError.h"
#include "CHostInstrument.h"
#include "CHostText.h"
#include "CMVCommunicationFailure.h"
#include "CMVStorageDevice.h"
#include "CreateByName.h"
#include "HostStringIds.h"

#include <QString>

CHostInstruments::CHostInstruments(std::initializer_list<const char*> storageClasses)
{
    for (const char* storageClass : storageClasses)
    {
        std::unique_ptr<CMVStorageDevice>& enumerating =
            m_enumerating.emplace_back(CreateByName<CMVStorageDevice>(storageClass));
        // A class that cannot be created throws, and the enumeration stops there.
        if (!enumerating)
            throw CHostError(
                CHostText::Format(HostString::NoClass, CHostText::Wide(storageClass).c_str()));
        const std::size_t before = m_storages.size();
        enumerating->Storage_GetList(nullptr, m_storages);
        // Example: a first class listing two storages and a second listing one give the numbers 1,
        // 2 and 1.
        for (std::size_t i = before; i < m_storages.size(); ++i)
            m_numbersOfTheirKind.push_back(static_cast<int>(i - before) + 1);
    }
}

CHostInstruments::~CHostInstruments() = default;

int CHostInstruments::GetCount() const
{
    return static_cast<int>(m_storages.size());
}

CMVStorageDevice& CHostInstruments::GetAt(int index) const
{
    // at throws std::out_of_range for an index outside 0 to GetCount() - 1.
    return dynamic_cast<CMVStorageDevice&>(*m_storages.at(static_cast<std::size_t>(index)));
}

int CHostInstruments::GetNumberOfItsKind(int index) const
{
    return m_numbersOfTheirKind.at(static_cast<std::size_t>(index));
}

// The first kind that saw more than an empty bus tells why.
std::wstring CHostInstruments::GetNoneReason() const
{
    for (const auto& enumerating : m_enumerating)
    {
        bool number = false;
        const int reason =
            QString::fromStdWString(enumerating->GetMetaText(nullptr, L"connectionFailure"))
                .toInt(&number);
        // A missing or non-numeric reason, or the no-device reason, passes on to the next class.
        if (number && reason != CMVCommunicationFailure::ReasonNoDevice)
            return CMVCommunicationFailure::Describe(reason);
    }
    return CMVCommunicationFailure::Describe(CMVCommunicationFailure::ReasonNoDevice);
}
