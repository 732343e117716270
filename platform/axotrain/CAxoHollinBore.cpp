/*
 * Stores a bore's gauge orientation, shape, diameter, length and owned planes, and keeps each
 * plane pointing back to its bore. Both adding a plane and copying the bore set that back link.
 * RemapLinks and Dump handle the preset element's part first and then each plane in order.
 */
#include "CAxoHollinBore.h"

#include "CAxoDump.h"

CAxoHollinBore::CAxoHollinBore()
{
    // Every new bore starts as type 3.
    SetType(3);
}

CAxoHollinBore::CAxoHollinBore(const CAxoHollinBore& other)
    : CAxoKindT(other), m_gaugeOrientation(other.m_gaugeOrientation), m_shape(other.m_shape),
      m_diameter(other.m_diameter), m_length(other.m_length), m_planes(other.m_planes)
{
    // The copied planes still name the source bore as theirs, so each is pointed at this one;
    // without this step they would refer to the old bore.
    for (CAxoHollinPlane* plane : m_planes)
        plane->m_bore.Set(this);
}

void CAxoHollinBore::SetGaugeOrientation(int orientation)
{
    m_gaugeOrientation = orientation;
}

int CAxoHollinBore::GetGaugeOrientation() const
{
    return m_gaugeOrientation;
}

void CAxoHollinBore::SetShape(int shape)
{
    m_shape = shape;
}

int CAxoHollinBore::GetShape() const
{
    return m_shape;
}

void CAxoHollinBore::SetDiameter(float value, bool base)
{
    m_diameter.SetValue(value, base);
}

const CAxoValue& CAxoHollinBore::GetDiameter() const
{
    return m_diameter;
}

void CAxoHollinBore::SetLength(float value, bool base)
{
    m_length.SetValue(value, base);
}

const CAxoValue& CAxoHollinBore::GetLength() const
{
    return m_length;
}

int CAxoHollinBore::AddPlane(CAxoHollinPlane* plane)
{
    const int result = m_planes.Add(plane);
    // The back link is set only when the list accepted the plane, so a rejected plane keeps its
    // own bore.
    if (result == CAxoError::ErrorOK)
        plane->m_bore.Set(this);
    return result;
}

void CAxoHollinBore::RemoveAllPlanes()
{
    m_planes.RemoveAll();
}

int CAxoHollinBore::GetPlaneCount() const
{
    return m_planes.GetCount();
}

CAxoHollinPlane* CAxoHollinBore::GetPlane(int index) const
{
    return m_planes.GetAt(index);
}

void CAxoHollinBore::RemapLinks(const CAxoHollinLinkMap& map)
{
    CAxoHollinPresetElement::RemapLinks(map);
    for (CAxoHollinPlane* plane : m_planes)
        plane->RemapLinks(map);
}

void CAxoHollinBore::Dump(CAxoDump& dump) const
{
    CAxoHollinPresetElement::Dump(dump);
    dump.Integer(L"gaugeOrientation", m_gaugeOrientation);
    dump.Integer(L"shape", m_shape);
    dump.Value(L"diameter", m_diameter);
    dump.Value(L"length", m_length);
    for (const CAxoHollinPlane* plane : m_planes)
        dump.Object(*plane);
}
