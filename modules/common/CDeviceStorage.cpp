/*
 * Maps between device file names and the meta values of storage items. MetaFromFileName reads the
 * user hierarchy and name from a name. BuildFileName composes "fileName" from the item's job
 * strings. MakeUniqueFileName tries numbered names through BuildFileName until the filer reports
 * one as absent, and it notifies failures through the storage's failure object.
 */
#include "CDeviceStorage.h"

#include "CDeviceFileName.h"
#include "CMVCommOlbrinLinuxFiler.h"
#include "CMVMetaValueList.h"
#include "CMVPath.h"

#include <QString>

namespace
{
// Names MakeUniqueFileName tries before it gives up.
constexpr int maximumNameTries = 1000;
} // namespace

bool CDeviceStorage::HasUserHierarchyLevel()
{
    // False without a filer, so a disconnected storage composes names without the user hierarchy.
    return GetFiler() && GetFiler()->HasUserHierarchyLevel();
}

void CDeviceStorage::MetaFromFileName(CMVString deviceFileName, CMVMetaValueList& list)
{
    // "U1#%Works#%Pump.abc" gives userHierarchy "U1" and name "Pump". The first part is taken as
    // the hierarchy whenever there are at least two parts.
    const std::vector<CMVString> parts = deviceFileName.Split(CDeviceFileName::SEPARATOR);
    // A name without "#%" is a name without job strings: the whole name, not
    // an empty one, is the file's own name.
    CMVMetaValueList::GetMetaValue(list, L"userHierarchy")
        ->SetText(parts.size() >= 2 ? parts.front() : CMVString(), -1);
    CMVMetaValueList::GetMetaValue(list, L"name")
        ->SetText(CMVPath::GetFileNameWithoutExtension(parts.back()), -1);
}

CMVString CDeviceStorage::BuildFileName(CMVStorageItem* item, CMVMetaValueList& list)
{
    // Read before it is overwritten, both to keep its extension and to be the answer.
    const CMVString previous = GetMetaText(item, L"fileName");
    std::vector<CMVString> parts;
    if (HasUserHierarchyLevel())
        parts.push_back(GetMetaText(item, L"userHierarchy"));
    for (const wchar_t* job : {L"company", L"plant", L"area", L"train"})
        parts.push_back(GetMetaText(item, job));
    const CMVString name = CDeviceFileName::Compose(
        parts, GetMetaText(item, L"name"),
        CMVPath::GetExtension(CDeviceFileName::GetLastNamePart(previous)));
    SetMetaText(item, L"fileName", name);
    // The list's "fileName" is updated only when the list already holds one; none is added.
    if (CMVMetaValue* value = CMVMetaValueList::Find(list, L"fileName"))
        value->SetText(name, -1);
    return previous;
}

CMVString CDeviceStorage::MakeUniqueFileName(CMVStorageItem* item, CMVMetaValueList& list,
                                             CMVString& fileName)
{
    // Names the runtime class and method in failure notifications.
    const std::wstring source =
        QString::fromLatin1(GetRuntimeClass()->m_lpszClassName).toStdWString() +
        L"::MakeUniqueFileName";
    CMVCommOlbrinLinuxFiler* filer = GetFiler();
    if (!filer)
    {
        GetFailure().Notify(CMVCommunicationFailure::ReasonNotConnected, source,
                            CMVCommunicationFailure::Describe(
                                CMVCommunicationFailure::ReasonNotConnected));
        return {};
    }
    // "U1#%Pump.abc" gives stem "Pump" and extension "abc".
    const CMVString lastPart = CDeviceFileName::GetLastNamePart(fileName);
    const CMVString extension = CMVPath::GetExtension(lastPart);
    const CMVString stem = CDeviceFileName::GetStem(lastPart);
    // The name tested is the whole device name the file will be written
    // under, so that a file already on the instrument is never replaced.
    for (int counter = 0; counter < maximumNameTries; ++counter)
    {
        // Counter 0 tries "Pump", then "Pump (1)", "Pump (2)" and so on.
        CMVString name = stem;
        if (counter > 0)
            name.Format(L"%s (%d)", stem.c_str(), counter);
        // Both meta values are set first, so BuildFileName composes from the new name and keeps
        // the extension of the fileName just set.
        SetMetaText(item, L"name", name);
        SetMetaText(item, L"fileName", CMVPath::AppendExtension(name, extension));
        BuildFileName(item, list);
        const CMVString candidate = GetMetaText(item, L"fileName");
        if (!filer->HasFile(candidate))
        {
            if (CMVMetaValue* value = CMVMetaValueList::Find(list, L"name"))
                value->SetText(name, -1);
            // The caller's fileName and the list's "name" change only when a free name is found.
            fileName = candidate;
            return candidate;
        }
        // A taken name with the instrument no longer connected ends the search empty, with no
        // failure notified; the item keeps the last name tried.
        if (!filer->IsConnected(false))
            return {};
    }
    // Reached after names up to "<stem> (999)" were all taken; the item's meta values keep that
    // last one.
    GetFailure().Notify(CMVCommunicationFailure::ReasonNoFreeName, source,
                        CMVCommunicationFailure::Describe(CMVCommunicationFailure::ReasonNoFreeName));
    return {};
}
