/*
 * Keeps a flange's shape settings, its per-axis and per-orientation size values, and its bolt
 * list. The size setters go through SetBoltCircle, which clears the bolts whenever a flange size
 * or bolt distance really changes, so bolts added before the sizes are set can be lost. Dump
 * writes the fixation fields and the settings, then each orientation's size, distance and
 * true-shape flag together, and finally each bolt as a child object.
 */
#include "CAxoFlange.h"

#include "CAxoDump.h"

void CAxoFlange::SetFlangeShape(int shape)
{
    m_shape = shape;
}

int CAxoFlange::GetFlangeShape() const
{
    return m_shape;
}

void CAxoFlange::SetBoltPattern(int pattern)
{
    m_boltPattern = pattern;
}

int CAxoFlange::GetBoltPattern() const
{
    return m_boltPattern;
}

void CAxoFlange::SetBoltArrangement(bool arranged)
{
    m_boltArrangement = arranged;
}

bool CAxoFlange::IsBoltArrangement() const
{
    return m_boltArrangement;
}

void CAxoFlange::SetViewDirection(bool fromFront)
{
    m_viewDirection = fromFront;
}

bool CAxoFlange::GetViewDirection() const
{
    return m_viewDirection;
}

void CAxoFlange::SetShaftPosition(float value, int axis)
{
    // Stores the base value, as the flange size and bolt distance setters also do.
    m_shaftPosition[axis].SetValue(value, true);
}

const CAxoValue& CAxoFlange::GetShaftPosition(int axis) const
{
    return m_shaftPosition[axis];
}

void CAxoFlange::SetFlangeSize(float value, int orientation)
{
    // An orientation outside the array is dropped before it reaches SetBoltCircle, so it cannot
    // clear the bolts.
    if (m_flangeSize.IsIndex(orientation))
        SetBoltCircle(m_flangeSize[orientation], value);
}

const CAxoValue& CAxoFlange::GetFlangeSize(int orientation) const
{
    return m_flangeSize[orientation];
}

float CAxoFlange::GetFlangeSize(int orientation, bool base) const
{
    return m_flangeSize[orientation].GetValue(base);
}

void CAxoFlange::SetBoltDistance(float value, int orientation)
{
    if (m_boltDistance.IsIndex(orientation))
        SetBoltCircle(m_boltDistance[orientation], value);
}

const CAxoValue& CAxoFlange::GetBoltDistance(int orientation) const
{
    return m_boltDistance[orientation];
}

float CAxoFlange::GetBoltDistance(int orientation, bool base) const
{
    return m_boltDistance[orientation].GetValue(base);
}

void CAxoFlange::SetTrueShape(int orientation, bool trueShape)
{
    m_trueShape[orientation] = trueShape;
}

bool CAxoFlange::IsTrueShape(int orientation) const
{
    return m_trueShape[orientation];
}

int CAxoFlange::AddBolt(CAxoBolt* bolt)
{
    return m_bolts.Add(bolt);
}

int CAxoFlange::GetBoltCount() const
{
    return m_bolts.GetCount();
}

CAxoBolt* CAxoFlange::GetBolt(int index) const
{
    return m_bolts.GetAt(index);
}

void CAxoFlange::RemoveAllBolts()
{
    m_bolts.RemoveAll();
}

void CAxoFlange::Dump(CAxoDump& dump) const
{
    CAxoFixation::Dump(dump);
    dump.Integer(L"flangeShape", m_shape);
    dump.Integer(L"boltPattern", m_boltPattern);
    dump.Flag(L"boltArrangement", m_boltArrangement);
    dump.Flag(L"viewDirection", m_viewDirection);
    for (int i = 0; i < m_shaftPosition.Size(); ++i)
        dump.Value(CAxoDump::Indexed(L"shaftPosition", i), m_shaftPosition[i]);
    // One loop serves all three per-orientation arrays, which share the length 2.
    for (int o = 0; o < m_flangeSize.Size(); ++o)
    {
        dump.Value(CAxoDump::Indexed(L"flangeSize", o), m_flangeSize[o]);
        dump.Value(CAxoDump::Indexed(L"boltDistance", o), m_boltDistance[o]);
        dump.Flag(CAxoDump::Indexed(L"trueShape", o), m_trueShape[o]);
    }
    // Bolts are listed without a role, in the list's order.
    for (const CAxoBolt* bolt : m_bolts)
        dump.Object(*bolt);
}

void CAxoFlange::SetBoltCircle(CAxoValue& field, float value)
{
    // The new value is compared exactly with the base value: setting 200 over 200 keeps the bolts,
    // while 210 removes them.
    if (field.GetValue(true) == value)
        return;
    field.SetValue(value, true);
    m_bolts.RemoveAll();
}
