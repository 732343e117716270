/*
 * Serves a storage's item operations from the instrument's files through the owned filer.
 * Item_Begin lists the files and makes one item per name, holding its "fileName" and what
 * MetaFromFileName derives from it. Item_Get and Item_Delete act on an item of the current list by
 * that name, and Item_Create writes a local file under the name MakeUniqueFileName picks, then
 * keeps the new item. An operation that finds no filer reports it through RequireFiler; a problem
 * with a local file goes to the failure object through NotifyLocalFile. Disconnecting drops the
 * items and the filer together.
 */
#include "CMVStorageDevice.h"

#include "CMVCommOlbrinLinuxFiler.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

IMPLEMENT_DYNAMIC(CMVStorageDevice, CMVStorageBaseImpl)

namespace
{
// Names taken by other writers between the search and the write before a
// create gives up.
constexpr int maximumTakenNames = 100;
} // namespace

CMVStorageDevice::CMVStorageDevice(bool realDevice) : m_bRealDevice(realDevice) {}

CMVStorageDevice::~CMVStorageDevice() = default;

HRESULT CMVStorageDevice::Storage_Create(HWND, const CMVString&, CMVStorage*& out)
{
    out = nullptr;
    return E_NOTIMPL;
}

HRESULT CMVStorageDevice::Storage_Connect(HWND)
{
    return m_pFiler && m_pFiler->IsConnected(false) ? S_OK : E_FAIL;
}

void CMVStorageDevice::Storage_Disconnect(HWND)
{
    // The items go before the filer, and any item pointer handed out earlier no longer names an
    // item.
    GetItems().clear();
    m_pFiler.reset();
}

HRESULT CMVStorageDevice::Item_Begin(HWND, const CMVStorageItem*& first)
{
    first = nullptr;
    // A new listing replaces the items, so pointers from an earlier listing or create are gone,
    // even when this listing fails.
    GetItems().clear();
    CMVCommOlbrinLinuxFiler* filer = RequireFiler(L"CMVStorageDevice::Item_Begin");
    std::vector<CMVString> names;
    if (!filer || !filer->ListFiles(names))
        return E_FAIL;
    for (const CMVString& name : names)
    {
        auto item = std::make_unique<CMVStorageItem>();
        SetMetaText(item.get(), L"fileName", name);
        MetaFromFileName(name, item->GetMetas());
        GetItems().push_back(std::move(item));
    }
    // An instrument without files answers S_OK with a null first item.
    first = GetItems().empty() ? nullptr : GetItems().front().get();
    return S_OK;
}

HRESULT CMVStorageDevice::Item_Get(HWND, const CMVStorageItem* item, const CMVString& localPath)
{
    // Only items this storage holds are read; a foreign or stale pointer gives E_INVALIDARG before
    // the instrument is asked.
    if (FindItem(item) == GetItems().end())
        return E_INVALIDARG;
    CMVCommOlbrinLinuxFiler* filer = RequireFiler(L"CMVStorageDevice::Item_Get");
    QByteArray bytes;
    if (!filer || !filer->ReadFile(GetMetaText(item, L"fileName"), bytes))
        return E_FAIL;
    // QSaveFile writes beside the target and replaces it only on commit, so a failed write leaves
    // any earlier local file as it was.
    QSaveFile file(QString::fromStdWString(localPath));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    {
        NotifyLocalFile(L"CMVStorageDevice::Item_Get", localPath, file.errorString().toStdWString());
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CMVStorageDevice::Item_Create(HWND, const CMVString& localPath, CMVMetaValueList& metas,
                                      const CMVStorageItem** created)
{
    if (created)
        *created = nullptr;
    CMVCommOlbrinLinuxFiler* filer = RequireFiler(L"CMVStorageDevice::Item_Create");
    if (!filer)
        return E_FAIL;
    QFile file(QString::fromStdWString(localPath));
    if (!file.open(QIODevice::ReadOnly))
    {
        NotifyLocalFile(L"CMVStorageDevice::Item_Create", localPath, file.errorString().toStdWString());
        return E_FAIL;
    }
    const QByteArray bytes = file.readAll();
    // readAll answers what it could read; the device error is what tells a failed read from an
    // empty file.
    if (file.error() != QFileDevice::NoError)
    {
        NotifyLocalFile(L"CMVStorageDevice::Item_Create", localPath, file.errorString().toStdWString());
        return E_FAIL;
    }

    auto item = std::make_unique<CMVStorageItem>();
    for (int i = 0; i < metas.GetSize(); ++i)
        SetMetaText(item.get(), metas.GetAt(i).GetName(), metas.GetAt(i).ToString(false));
    CMVString requested = GetMetaText(item.get(), L"fileName");
    if (requested.empty())
        requested = QFileInfo(file).fileName().toStdWString();
    // The instrument creates a file only under a free name: a name another
    // writer took since it was found free sends the search on to the next.
    CMVString deviceName;
    // Each pass starts again from the requested name. Example: the first answer, "a.txt", was
    // taken by another writer meanwhile, so the filer reports ReasonNameTaken and the second pass
    // asks MakeUniqueFileName again. The hundredth taken name (tries 99) ends with E_FAIL, and any
    // other failure ends at once.
    for (int tries = 0;; ++tries)
    {
        CMVString fileName = requested;
        deviceName = MakeUniqueFileName(item.get(), metas, fileName);
        if (deviceName.empty())
            return E_FAIL;
        if (filer->WriteFile(deviceName, bytes))
            break;
        if (m_failure.GetReason() != CMVCommunicationFailure::ReasonNameTaken ||
            tries + 1 == maximumTakenNames)
            return E_FAIL;
    }
    // The item keeps the name actually written, which can differ from the requested one.
    SetMetaText(item.get(), L"fileName", deviceName);
    if (created)
        *created = item.get();
    // The item joins the list only after a successful write; on every failure above, it is
    // destroyed with its metas.
    GetItems().push_back(std::move(item));
    return S_OK;
}

HRESULT CMVStorageDevice::Item_Delete(HWND, const CMVStorageItem* item)
{
    const auto found = FindItem(item);
    if (found == GetItems().end())
        return E_INVALIDARG;
    CMVCommOlbrinLinuxFiler* filer = RequireFiler(L"CMVStorageDevice::Item_Delete");
    if (!filer || !filer->DeleteFile(GetMetaText(item, L"fileName")))
        return E_FAIL;
    // Erased only after the instrument has deleted the file, so a failed delete leaves the item
    // listed.
    GetItems().erase(found);
    return S_OK;
}

void CMVStorageDevice::LoadDefaultMeta(HWND, int reason)
{
    SetMetaText(nullptr, L"deviceName", m_deviceName);
    SetMetaText(nullptr, L"className", m_className);
    SetMetaText(nullptr, L"connectionFailure", std::to_wstring(reason));
}

int CMVStorageDevice::UpdateConnectionFailure(int reason, const CMVString& settings)
{
    const std::wstring description = CMVCommunicationFailure::Describe(reason);
    SetMetaText(nullptr, L"connectionFailureText",
                description.empty() ? description : settings + L": " + description);
    return reason;
}

CMVCommunicationFailure& CMVStorageDevice::GetFailure()
{
    return m_failure;
}

bool CMVStorageDevice::IsRealDevice() const
{
    return m_bRealDevice;
}

void CMVStorageDevice::SetDeviceName(const CMVString& name)
{
    m_deviceName = name;
}

void CMVStorageDevice::SetClassName(const CMVString& name)
{
    m_className = name;
}

CMVCommOlbrinLinuxFiler* CMVStorageDevice::GetFiler() const
{
    return m_pFiler.get();
}

void CMVStorageDevice::SetFiler(std::unique_ptr<CMVCommOlbrinLinuxFiler> filer)
{
    m_pFiler = std::move(filer);
}

CMVCommOlbrinLinuxFiler* CMVStorageDevice::RequireFiler(const wchar_t* source)
{
    // Reports ReasonNotConnected under the caller's name, so each operation need only test the
    // answer for null.
    if (!m_pFiler)
        m_failure.Notify(
            CMVCommunicationFailure::ReasonNotConnected, source,
            CMVCommunicationFailure::Describe(CMVCommunicationFailure::ReasonNotConnected));
    return m_pFiler.get();
}

void CMVStorageDevice::NotifyLocalFile(const wchar_t* source, const CMVString& path,
                                       const std::wstring& error)
{
    // Every local-file problem goes out under ReasonLocalFile, with the path quoted and Qt's error
    // text appended.
    m_failure.Notify(CMVCommunicationFailure::ReasonLocalFile, source,
                     L"The local file \"" + path + L"\" cannot be used: " + error);
}
