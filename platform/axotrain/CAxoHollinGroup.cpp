/*
 * Keeps a group's planes as links it does not own, so planes deleted elsewhere drop out of the
 * count, the indexes and the dump on their own. The first and last bores are read from the bores
 * that own those planes.
 */
#include "CAxoHollinGroup.h"

#include "CAxoDump.h"

CAxoHollinGroup::CAxoHollinGroup()
{
    // Each new group starts as an upper group, in place of the element's type 0.
    SetType(GroupTypeUpper);
}

void CAxoHollinGroup::SetPrefix(const std::wstring& prefix)
{
    // Passing false marks the prefix as set by hand, unlike the member's initial empty prefix,
    // which is automatic.
    m_prefix = CAxoNameValue(prefix, false);
}

const CAxoNameValue& CAxoHollinGroup::GetPrefix() const
{
    return m_prefix;
}

int CAxoHollinGroup::AddPlane(CAxoHollinPlane* plane)
{
    return m_planes.Add(plane);
}

void CAxoHollinGroup::RemoveAllPlanes()
{
    m_planes.RemoveAll();
}

int CAxoHollinGroup::GetPlaneCount() const
{
    return m_planes.GetCount();
}

CAxoHollinPlane* CAxoHollinGroup::GetPlane(int index) const
{
    return m_planes.GetAt(index);
}

CAxoHollinBore* CAxoHollinGroup::GetFirstBore() const
{
    const CAxoHollinPlane* plane = GetPlane(0);
    return plane ? plane->GetBore() : nullptr;
}

CAxoHollinBore* CAxoHollinGroup::GetLastBore() const
{
    // With no planes the index is -1, for which GetPlane returns null, so the result is null.
    const CAxoHollinPlane* plane = GetPlane(GetPlaneCount() - 1);
    return plane ? plane->GetBore() : nullptr;
}

void CAxoHollinGroup::RemapLinks(const CAxoHollinLinkMap& map)
{
    // The base remaps first, then each plane link moves to its counterpart in the copy; a link
    // with no counterpart keeps its target.
    CAxoHollinPresetElement::RemapLinks(map);
    m_planes.Remap(map);
}

void CAxoHollinGroup::Dump(CAxoDump& dump) const
{
    CAxoHollinPresetElement::Dump(dump);
    dump.Name(L"prefix", m_prefix);
    for (int i = 0; i < GetPlaneCount(); ++i)
        dump.Link(CAxoDump::Indexed(L"plane", i), GetPlane(i));
}
