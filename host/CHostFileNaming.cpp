/*
 * Recovers a file's user hierarchy by letting the instrument compose names and comparing them.
 * Compose copies the file's metas, sets a hierarchy, name and extension, and asks the instrument
 * for the device name. HierarchyComposing strips the hierarchy-free composition plus "#%" from a
 * name's end and accepts the prefix only if composing with it reproduces the name exactly.
 * HierarchyIn applies that test to one name; OriginalHierarchy applies it to every file the
 * instrument lists.
 */
#include "CHostFileNaming.h"

#include "CHostConversion.h"
#include "CHostInstrument.h"
#include "CMVMetaValueList.h"
#include "CMVPath.h"

#include <algorithm>
#include <vector>

namespace
{
const wchar_t separator[] = L"#%";

// The extension of the name's last part.
CMVString ExtensionOf(const CMVString& fileName)
{
    // Only the last "#%" part is searched for the extension, so dots in the hierarchy or job
    // strings are ignored.
    return CMVPath::GetExtension(fileName.Split(separator).back());
}
} // namespace

CHostFileNaming::CHostFileNaming(CHostInstrument& instrument, const CMVMetaValueList& metas)
    : m_instrument(instrument), m_metas(metas)
{
}

CMVString CHostFileNaming::HierarchyIn(const CMVString& fileName) const
{
    if (const std::optional<CMVString> hierarchy =
            HierarchyComposing(fileName, CHostConversion::NameOf(fileName), ExtensionOf(fileName)))
        return *hierarchy;
    const std::vector<CMVString> parts = fileName.Split(separator);
    // This is the fallback for names of other job strings: the text before the first "#%", or
    // empty when there is no separator.
    return parts.size() >= 2 ? parts.front() : CMVString();
}

std::optional<CMVString> CHostFileNaming::OriginalHierarchy(const CMVString& preferred) const
{
    const CMVMetaValue* name = CMVMetaValueList::Find(m_metas, L"name");
    const CMVMetaValue* fileName = CMVMetaValueList::Find(m_metas, L"fileName");
    // Without both metas, no composed name can be matched against the listing.
    if (!name || !fileName)
        return std::nullopt;
    std::vector<CMVString> hierarchies;
    for (const CMVString& listed : m_instrument.ListFiles())
    {
        if (const std::optional<CMVString> hierarchy = HierarchyComposing(
                listed, name->ToString(false), CMVPath::GetExtension(fileName->ToString(false))))
            hierarchies.push_back(*hierarchy);
    }
    if (hierarchies.empty())
        return std::nullopt;
    // preferred wins only if it is among the matches; otherwise the first match in listing order
    // is used.
    return std::find(hierarchies.begin(), hierarchies.end(), preferred) != hierarchies.end()
               ? preferred
               : hierarchies.front();
}

CMVString CHostFileNaming::Compose(const CMVString& hierarchy, const CMVString& name,
                                   const CMVString& extension) const
{
    CMVMetaValueList metas;
    // The metas are copied by text into a fresh list, so overriding the three values below leaves
    // m_metas unchanged.
    for (int i = 0; i < m_metas.GetSize(); ++i)
        CMVMetaValueList::GetMetaValue(metas, m_metas.GetAt(i).GetName())
            ->SetText(m_metas.GetAt(i).ToString(false), -1);
    CMVMetaValueList::GetMetaValue(metas, L"userHierarchy")->SetText(hierarchy, -1);
    CMVMetaValueList::GetMetaValue(metas, L"name")->SetText(name, -1);
    CMVMetaValueList::GetMetaValue(metas, L"fileName")
        ->SetText(CMVPath::AppendExtension(name, extension), -1);
    return m_instrument.ComposeName(metas);
}

std::optional<CMVString> CHostFileNaming::HierarchyComposing(const CMVString& fileName,
                                                             const CMVString& name,
                                                             const CMVString& extension) const
{
    const CMVString withoutHierarchy = Compose(CMVString(), name, extension);
    // A name the instrument composes with no hierarchy maps to the empty hierarchy, not to none.
    if (fileName == withoutHierarchy)
        return CMVString();
    const CMVString tail = separator + withoutHierarchy;
    // The name must be strictly longer than the tail, so the hierarchy is never empty. If the
    // composition without a hierarchy is "W", then "H#%W" gives the tail "#%W" and the hierarchy
    // "H".
    if (fileName.size() <= tail.size() || !fileName.ends_with(tail))
        return std::nullopt;
    const CMVString hierarchy = fileName.substr(0, fileName.size() - tail.size());
    // The instrument may leave the user hierarchy out, or write it otherwise.
    if (Compose(hierarchy, name, extension) != fileName)
        return std::nullopt;
    return hierarchy;
}
