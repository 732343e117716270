/*
 * Wraps one instrument's storage device for the host. The constructor connects it and the
 * destructor disconnects it, so every member in between works on a live connection. Listing,
 * finding, reading, writing and deleting go through the storage's item calls, and a failed call
 * throws CHostError with text from Reason, which prefers the storage's detail over a described
 * reason code. The static members work on a bare storage, and Probe connects and disconnects by
 * itself. Each search for items starts a new listing through FirstItem.
 */
#include "CHostInstrument.h"

#include "CHostError.h"
#include "CHostText.h"
#include "CMVMetaValueList.h"
#include "CMVStorageDevice.h"
#include "CMVStorageItem.h"
#include "CRuntimeClass.h"
#include "HostStringIds.h"

namespace
{
// Why the storage could not connect.
std::wstring ConnectionFailure(CMVStorageDevice& storage)
{
    // The storage's own text about the failed connection comes first; the host's no-reason text is
    // used only when it is empty.
    const CMVString text = storage.GetMetaText(nullptr, L"connectionFailureText");
    return text.empty() ? CHostText::Load(HostString::NoReason) : text;
}
} // namespace

CHostInstrument::CHostInstrument(CMVStorageDevice& storage, int number, int numberOfItsKind)
    : m_storage(storage), m_number(number), m_numberOfItsKind(numberOfItsKind)
{
    // A failed connect throws from the constructor, so the destructor's disconnect never runs for
    // that storage.
    if (m_storage.Storage_Connect(nullptr) != S_OK)
        throw CHostError(
            CHostText::Format(HostString::NotConnected, number, ConnectionFailure(storage).c_str()));
}

CHostInstrument::~CHostInstrument()
{
    m_storage.Storage_Disconnect(nullptr);
}

QString CHostInstrument::Probe(CMVStorageDevice& storage, CMVString& freeSlots)
{
    const bool connected = storage.Storage_Connect(nullptr) == S_OK;
    // Free slots are asked only while connected; otherwise freeSlots is cleared.
    freeSlots = connected ? AskFreeSlots(storage) : CMVString();
    // The line names the port already: the state is the reason alone.
    const QString status = connected ? CHostText::Format(HostString::Connected)
                                     : QString::fromStdWString(FailureOf(storage));
    // Disconnects in both cases, also after a connect that failed.
    storage.Storage_Disconnect(nullptr);
    return status;
}

std::wstring CHostInstrument::NameOf(const CMVStorageDevice& storage, int numberOfItsKind)
{
    return CHostText::Format(HostString::InstrumentName,
                             storage.GetMetaText(nullptr, L"deviceName").c_str(), numberOfItsKind)
        .toStdWString();
}

std::wstring CHostInstrument::FailureOf(const CMVStorageDevice& storage)
{
    bool number = false;
    // The meta holds a reason code as text; a missing or non-numeric value counts as no device.
    const int reason = QString::fromStdWString(storage.GetMetaText(nullptr, L"connectionFailure"))
                           .toInt(&number);
    const std::wstring described = CMVCommunicationFailure::Describe(
        number ? reason : CMVCommunicationFailure::ReasonNoDevice);
    // A code without a description falls back to the no-reason text.
    return described.empty() ? CHostText::Load(HostString::NoReason) : described;
}

CMVString CHostInstrument::AskFreeSlots(CMVStorageDevice& storage)
{
    CMVMetaValueList wanted;
    // The list asks for freeSlots alone, and Meta_Get answers into the same list.
    CMVMetaValueList::GetMetaValue(wanted, L"freeSlots");
    storage.Meta_Get(nullptr, nullptr, wanted);
    const CMVString freeSlots = CMVMetaValueList::Find(wanted, L"freeSlots")->ToString(false);
    // An instrument that holds more programs than it has slots has none free.
    bool number = false;
    // Example: an answer of "-3" gives "0", while "5" and an empty or non-numeric answer are
    // returned unchanged.
    return QString::fromStdWString(freeSlots).toInt(&number) < 0 && number ? CMVString(L"0")
                                                                           : freeSlots;
}

const char* CHostInstrument::GetStorageClass() const
{
    return m_storage.GetRuntimeClass()->m_lpszClassName;
}

void CHostInstrument::RequireFreeSlot()
{
    const CMVString freeSlots = AskFreeSlots(m_storage);
    bool number = false;
    // Only a numeric count of 0 or below refuses; an empty or non-numeric answer lets the write go
    // on.
    const int free = QString::fromStdWString(freeSlots).toInt(&number);
    if (number && free <= 0)
        throw NoFreeSlot(freeSlots);
}

std::vector<CMVString> CHostInstrument::ListFiles()
{
    std::vector<CMVString> names;
    // Walks a fresh listing from FirstItem until Item_Next answers null.
    for (const CMVStorageItem* item = FirstItem(); item; item = m_storage.Item_Next(item))
        names.push_back(m_storage.GetMetaText(item, L"fileName"));
    return names;
}

const CMVStorageItem& CHostInstrument::Find(const CMVString& fileName)
{
    // Names are compared exactly, and the first item in the listing that matches is answered.
    for (const CMVStorageItem* item = FirstItem(); item; item = m_storage.Item_Next(item))
    {
        if (m_storage.GetMetaText(item, L"fileName") == fileName)
            return *item;
    }
    // The asked name passes through CHostText::Shown, so a control character in it does not reach
    // the terminal.
    throw CHostError(CHostText::Format(
        HostString::NoSuchFile,
        CHostText::Shown(QString::fromStdWString(fileName)).toStdWString().c_str(), m_number,
        NameOf(m_storage, m_numberOfItsKind).c_str()));
}

CMVString CHostInstrument::ComposeName(const CMVMetaValueList& metas)
{
    // An item of no listing, which the storage names as it would a new file.
    CMVStorageItem item;
    // Each meta is set on the scratch item as text, as a new file would carry it, before the
    // storage builds the name.
    for (int i = 0; i < metas.GetSize(); ++i)
        m_storage.SetMetaText(&item, metas.GetAt(i).GetName(), metas.GetAt(i).ToString(false));
    CMVMetaValueList composed;
    m_storage.BuildFileName(&item, composed);
    // The composed name is read back from the item's fileName meta.
    return m_storage.GetMetaText(&item, L"fileName");
}

CMVString CHostInstrument::GetMetaText(const CMVStorageItem& item, const wchar_t* name) const
{
    return m_storage.GetMetaText(&item, name);
}

void CHostInstrument::Get(const CMVStorageItem& item, const QString& localPath)
{
    // Success means the local file was written; otherwise the failure's reason decides the
    // message.
    if (m_storage.Item_Get(nullptr, &item, localPath.toStdWString()) == S_OK)
        return;
    // The instrument's file was read: the local path is to blame.
    if (m_storage.GetFailure().GetReason() == CMVCommunicationFailure::ReasonLocalFile)
        throw CHostError(QString::fromStdWString(m_storage.GetFailure().GetDetail()));
    // Any other failure names the instrument's file and the reason Reason gives.
    throw CHostError(CHostText::Format(HostString::ReadFailed,
                                           GetMetaText(item, L"fileName").c_str(), Reason().c_str()));
}

CMVString CHostInstrument::Put(const QString& localPath, CMVMetaValueList& metas,
                               const std::wstring& shownName)
{
    const CMVStorageItem* created = nullptr;
    // Success needs both S_OK and a created item; the name answered is read from that item.
    if (m_storage.Item_Create(nullptr, localPath.toStdWString(), metas, &created) == S_OK &&
        created)
        return GetMetaText(*created, L"fileName");
    // Another writer took the last slot since it was found free.
    if (m_storage.GetFailure().GetReason() == CMVCommunicationFailure::ReasonNoFreeSlot)
        throw NoFreeSlot(AskFreeSlots(m_storage));
    throw CHostError(
        CHostText::Format(HostString::WriteFailed, shownName.c_str(), Reason().c_str()));
}

void CHostInstrument::Delete(const CMVStorageItem& item)
{
    // The name is read before the delete, so the message can still name the file.
    const CMVString fileName = GetMetaText(item, L"fileName");
    if (m_storage.Item_Delete(nullptr, &item) != S_OK)
        throw CHostError(
            CHostText::Format(HostString::DeleteFailed, fileName.c_str(), Reason().c_str()));
}

const CMVStorageItem* CHostInstrument::FirstItem()
{
    const CMVStorageItem* first = nullptr;
    // A listing that cannot start throws; an instrument without files answers null.
    if (m_storage.Item_Begin(nullptr, first) != S_OK)
        throw CHostError(CHostText::Format(HostString::ListFailed, Reason().c_str()));
    return first;
}

CHostError CHostInstrument::NoFreeSlot(const CMVString& freeSlots) const
{
    // The message carries the instrument's number and the free-slot answer as the storage gave it.
    return CHostError(CHostText::Format(HostString::NoFreeSlot, m_number, freeSlots.c_str()));
}

std::wstring CHostInstrument::Reason() const
{
    const CMVCommunicationFailure& failure = m_storage.GetFailure();
    // A detail text from the storage, when there is one, is answered in place of the reason code's
    // description.
    if (!failure.GetDetail().empty())
        return failure.GetDetail();
    const std::wstring described = CMVCommunicationFailure::Describe(failure.GetReason());
    return described.empty() ? CHostText::Load(HostString::NoReason) : described;
}
