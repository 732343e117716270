/*
 * Gives every bore / centerline item its id, name and type, and builds the plane lookups on top of
 * the virtual GetPlaneCount and GetPlane alone. Here an element has no planes and RemapLinks does
 * nothing. Subclasses that hold planes or pointers override these, and GetPlaneIndex,
 * GetPlaneTypeIndex and IsInGroup then follow them without change.
 */
#include "CAxoHollinElement.h"

#include "CAxoDump.h"
#include "CAxoHollinPlane.h"

void CAxoHollinElement::SetID(int id)
{
    m_id = id;
}

int CAxoHollinElement::GetID() const
{
    return m_id;
}

void CAxoHollinElement::SetName(const std::wstring& name)
{
    m_name.SetName(name);
}

void CAxoHollinElement::SetAutoName(bool autoName)
{
    m_name.SetAutoName(autoName);
}

CAxoNameValue& CAxoHollinElement::GetName()
{
    return m_name;
}

const CAxoNameValue& CAxoHollinElement::GetName() const
{
    return m_name;
}

void CAxoHollinElement::SetType(int type)
{
    m_type = type;
}

int CAxoHollinElement::GetType() const
{
    return m_type;
}

int CAxoHollinElement::GetPlaneCount() const
{
    return 0;
}

CAxoHollinPlane* CAxoHollinElement::GetPlane(int) const
{
    return nullptr;
}

int CAxoHollinElement::GetPlaneIndex(const CAxoHollinPlane* plane) const
{
    // The null check in the loop condition makes a null plane fall straight through to -1 without
    // calling GetPlane.
    for (int i = 0; plane && i < GetPlaneCount(); ++i)
    {
        if (GetPlane(i) == plane)
            return i;
    }
    return -1;
}

int CAxoHollinElement::GetPlaneTypeIndex(const CAxoHollinPlane* plane) const
{
    // Checked first so the loop below is sure to reach plane and stop. With planes of types 1, 2
    // and 1, the third gives 1, because only the first plane of type 1 is counted.
    if (GetPlaneIndex(plane) < 0)
        return -1;
    int index = 0;
    for (int i = 0; GetPlane(i) != plane; ++i)
        index += GetPlane(i)->GetType() == plane->GetType() ? 1 : 0;
    return index;
}

bool CAxoHollinElement::IsInGroup(const CAxoHollinElement* element) const
{
    if (const auto* plane = KindCast<CAxoHollinPlane>(element))
        return GetPlaneIndex(plane) >= 0;
    // An element that is not a plane lies in this one when any of its planes does; the null check
    // in the condition makes a null element give false.
    for (int i = 0; element && i < element->GetPlaneCount(); ++i)
    {
        if (GetPlaneIndex(element->GetPlane(i)) >= 0)
            return true;
    }
    return false;
}

void CAxoHollinElement::RemapLinks(const CAxoHollinLinkMap&)
{
}

const CAxoLifeToken& CAxoHollinElement::GetLifeToken() const
{
    return m_lifeToken;
}

void CAxoHollinElement::Dump(CAxoDump& dump) const
{
    dump.Integer(L"id", m_id);
    dump.Name(L"name", m_name);
    dump.Integer(L"type", m_type);
}
